// The contents of a preference store: each key holds exactly one int, float or string.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

// Transparent comparison so lookups by std::string_view do not allocate.
using PrefsEntries = std::map<std::string, PrefsValue, std::less<>>;

} // namespace engine
