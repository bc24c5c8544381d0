// Whether a loaded scene joins the loaded ones or replaces them.
#pragma once

#include <cstdint>

namespace engine {

// Single unloads every other scene except the keep-alive one once the new scene is in place.
enum class LoadSceneMode : std::uint8_t { Single, Additive };

} // namespace engine
