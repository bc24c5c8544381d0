// How a surface is shaded: shader kind, colour, an optional texture address and a name.
#pragma once

#include <engine/base/LoadResult.hpp>
#include <engine/core/Object.hpp>

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind : std::uint8_t { Lit, Unlit, Transparent };

class Material final : public Object {
public:
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    glm::vec4 color{1.0f};
    // Asset address of the picture; empty for none.
    std::string texture;

    Material() = default;
    Material(std::string materialName, ShaderKind kind, const glm::vec4& materialColor);

    // {"name": "...", "shader": "lit|unlit|transparent", "color": [r, g, b, a] or "#RRGGBB[AA]", "texture": "..."}
    // Logs an error naming the source and the field and returns nullptr on bad input.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& json, std::string_view sourceName);
    static std::shared_ptr<Material> FromJsonText(std::string_view text, std::string_view sourceName);
    // The same reading without logging: on bad input the error names the file and the field ("/color").
    static LoadResult<Material> Parse(const nlohmann::json& json, std::string file = {});
};

} // namespace engine
