// What a catalog entry holds, and so which typed loads it can serve.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AssetKind : std::uint8_t { Scene, Template, Json, Image, Audio, Material, Mesh };

// "scene", "template", "json", "image", "audio", "material", "mesh".
std::string_view ToString(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view text);

} // namespace engine
