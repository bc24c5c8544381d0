/*
 * Converts asset kinds to their text names and back through one shared table, so both directions
 * agree.
 */
#include "engine/asset/AssetKind.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

// A kind without a row here prints as "unknown" and can't be parsed; a new row also needs the
// array size raised.
constexpr std::array<std::pair<AssetKind, std::string_view>, 7> kNames{{
    {AssetKind::Scene, "scene"},
    {AssetKind::Template, "template"},
    {AssetKind::Json, "json"},
    {AssetKind::Image, "image"},
    {AssetKind::Audio, "audio"},
    {AssetKind::Material, "material"},
    {AssetKind::Mesh, "mesh"},
}};

} // namespace

std::string_view ToString(AssetKind kind)
{
    for (const auto& [value, name] : kNames) {
        if (value == kind) {
            return name;
        }
    }
    return "unknown";
}

// Matching is exact, so "Scene" with a capital gives nullopt.
std::optional<AssetKind> ParseAssetKind(std::string_view text)
{
    for (const auto& [value, name] : kNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace engine
