/*
 * Reads reference ids and colours out of JSON and describes values for error messages. Both
 * readers check the shape of the JSON before taking a value from it. On a mismatch they report
 * what was found through the context's Fail and return false or an empty FieldApply.
 */
#include "engine/reflect/FieldCodec.hpp"

#include <engine/base/JsonReader.hpp>

namespace engine {

std::string DescribeJson(const nlohmann::json& value)
{
    return JsonReader::Describe(value);
}

// Null counts as success and leaves id unwritten, so look at isNull before using id.
bool ReadReferenceId(const nlohmann::json& json, const char* key, FieldContext& context, int& id, bool& isNull)
{
    isNull = json.is_null();
    if (isNull) {
        return true;
    }
    // The contains test has to precede json[key]: on a const object, operator[] requires the key
    // to exist.
    if (!json.is_object() || json.size() != 1 || !json.contains(key) || !json[key].is_number_integer()) {
        context.Fail(std::string("expected a reference {\"") + key + "\": id}, got " + DescribeJson(json));
        return false;
    }
    id = json[key].get<int>();
    return true;
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

FieldApply<glm::vec4> ColorCodec::Prepare(const nlohmann::json& json, FieldContext& context)
{
    // Alpha starts at 1, so the three-component forms come out opaque.
    glm::vec4 colour(0.0f, 0.0f, 0.0f, 1.0f);
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        // Both accepted lengths are odd, so text[i + 1] below stays inside the string.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(json));
                return {};
            }
            // Here i runs 1, 3, 5, 7 for components 0 to 3; in "#FF8000" the green pair 80 gives
            // 128 / 255, about 0.502.
            colour[static_cast<glm::length_t>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        if (shaped) {
            return Constant(colour);
        }
    } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        bool numbers = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            numbers = numbers && json[i].is_number();
            if (numbers) {
                colour[static_cast<glm::length_t>(i)] = json[i].get<float>();
            }
        }
        if (numbers) {
            return Constant(colour);
        }
    }
    context.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + DescribeJson(json));
    return {};
}

} // namespace engine
