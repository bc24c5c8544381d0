/*
 * Turns a JSON object into a Material and says which field is wrong when it cannot. Text enters
 * through FromJsonText, goes on to FromJson and ends in Parse, which walks the keys and stops at
 * the first one it refuses. Parse hands a problem back as a value with file, field and message,
 * while the other two log it and return null. Fields absent from the JSON keep the values of a
 * default-made Material.
 */
#include <engine/render/Material.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

namespace {

// Builds one log line such as "Material a.json: /color: ..." and returns null, so a caller can log
// and leave in a single return statement.
std::shared_ptr<Material> Fail(std::string_view sourceName, std::string_view where, std::string_view problem)
{
    std::string line = "Material ";
    line.append(sourceName).append(": ").append(where).append(": ").append(problem);
    EngineLog::Error(line);
    return nullptr;
}

LoadResult<Material> Refuse(std::string file, std::string at, std::string what)
{
    return LoadResult<Material>::Failure({std::move(file), std::move(at), std::move(what)});
}

// Reads two hex digits starting at `at` and scales them to 0..1: "80" becomes 8 * 16 + 0 = 128,
// then 128 / 255 = 0.502. The caller must make sure both characters exist, as the length is not
// checked here. On a bad digit `out` keeps its old value.
bool HexByte(std::string_view text, std::size_t at, float& out)
{
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    out = static_cast<float>(value) / 255.0f;
    return true;
}

// Accepts an array or a hex string. Both branches fill a local first and assign `color` at the
// end, so a refused value leaves the caller's colour as it was.
bool ParseColor(const nlohmann::json& json, glm::vec4& color)
{
    if (json.is_array()) {
        if (json.size() != 3 && json.size() != 4) {
            return false;
        }
        // Starting at one gives an opaque alpha when just three components are supplied.
        glm::vec4 parsed{1.0f};
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) {
                return false;
            }
            // Numbers are taken as they are, without clamping, so components above 1 pass through.
            parsed[static_cast<int>(i)] = json[i].get<float>();
        }
        color = parsed;
        return true;
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // Seven characters are '#' plus three pairs, nine add the alpha pair. This check is what
        // keeps HexByte inside the string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return false;
        }
        glm::vec4 parsed{1.0f};
        // With seven characters the pairs start at 1, 3 and 5, then 7 ends the loop and alpha
        // stays 1.
        for (std::size_t i = 0; (1 + i * 2) < text.size(); ++i) {
            if (!HexByte(text, 1 + i * 2, parsed[static_cast<int>(i)])) {
                return false;
            }
        }
        color = parsed;
        return true;
    }
    return false;
}

} // namespace

Material::Material(std::string materialName, ShaderKind kind, const glm::vec4& materialColor)
    : name(std::move(materialName)), shader(kind), color(materialColor)
{
}

LoadResult<Material> Material::Parse(const nlohmann::json& json, std::string file)
{
    if (!json.is_object()) {
        return Refuse(std::move(file), "/", "expected an object");
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string()) {
                return Refuse(std::move(file), "/name", "expected a string");
            }
            material->name = value.get<std::string>();
        } else if (key == "shader") {
            const std::string kind = value.is_string() ? value.get<std::string>() : std::string();
            if (kind == "lit") {
                material->shader = ShaderKind::Lit;
            } else if (kind == "unlit") {
                material->shader = ShaderKind::Unlit;
            } else if (kind == "transparent") {
                material->shader = ShaderKind::Transparent;
            } else {
                return Refuse(std::move(file), "/shader", "expected \"lit\", \"unlit\" or \"transparent\"");
            }
        } else if (key == "color") {
            if (!ParseColor(value, material->color)) {
                return Refuse(std::move(file), "/color", "expected [r, g, b(, a)] numbers or \"#RRGGBB(AA)\"");
            }
        } else if (key == "texture") {
            if (!value.is_string()) {
                return Refuse(std::move(file), "/texture", "expected a string");
            }
            material->texture = value.get<std::string>();
        } else {
            // An unrecognised key is an error, so a misspelt field such as "colour" is reported
            // instead of being silently ignored.
            return Refuse(std::move(file), "/" + key, "unknown field");
        }
    }
    return LoadResult<Material>::Success(std::move(material));
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, std::string_view sourceName)
{
    const LoadResult<Material> material = Parse(json, std::string(sourceName));
    if (!material) {
        return Fail(sourceName, material.Problem().field, material.Problem().message);
    }
    return material.Value();
}

std::shared_ptr<Material> Material::FromJsonText(std::string_view text, std::string_view sourceName)
{
    nlohmann::json json = JsonReader::ParseOrDiscarded<nlohmann::json>(text);
    // Broken text arrives as a discarded value, which has to be caught here before it is treated
    // as a document.
    if (json.is_discarded()) {
        return Fail(sourceName, "/", "not valid JSON");
    }
    return FromJson(json, sourceName);
}

} // namespace engine
