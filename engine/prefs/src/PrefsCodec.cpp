/*
 * Turns the entries into JSON text and back, with one object per value type so that an int and a
 * float of equal value stay distinct. Encode sorts the entries into those objects and adds the
 * format version. Decode checks the version first, then reads the sections in turn and stops at
 * the first fault, with the reason filled in. The float helpers form a pair: what EncodeFloat
 * writes, DecodeFloat must accept.
 */
#include "PrefsCodec.hpp"

#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::json;

// JSON has no numbers for NaN and the infinities, so they are written as strings.
Json EncodeFloat(float value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // A float widened to double is written with enough digits to come back as the same float.
    return static_cast<double>(value);
}

// Accepts whole numbers too, so a hand-written 3 reads as 3.0f; of strings, just the three that
// EncodeFloat writes.
bool DecodeFloat(const Json& json, float& value)
{
    if (json.is_number()) {
        const double wide = json.get<double>();
        // Converting a double beyond the float range is undefined, so 1e39 is refused here. The
        // largest float widens exactly and still passes.
        if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
            return false;
        }
        value = static_cast<float>(wide);
        return true;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "nan") {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (text == "inf") {
            value = std::numeric_limits<float>::infinity();
        } else if (text == "-inf") {
            value = -std::numeric_limits<float>::infinity();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

// Refuses fractions, even 1.0, which the parser stores as a floating-point number.
bool DecodeInt(const Json& json, std::int32_t& value)
{
    // Tested first because is_number_integer is also true for unsigned values. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        const auto wide = json.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        value = static_cast<std::int32_t>(wide);
        return true;
    }
    if (json.is_number_integer()) {
        const auto wide = json.get<std::int64_t>();
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(wide);
        return true;
    }
    return false;
}

} // namespace

// The three sections are written even when empty, so a store without entries still has its full
// shape.
std::string PrefsCodec::Encode(const PrefsEntries& entries)
{
    Json ints = Json::object();
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            ints[key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            floats[key] = EncodeFloat(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    Json root = Json::object();
    root["version"] = FormatVersion;
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    // The store admits only valid UTF-8, so the replacing handler never fires; it keeps dump from throwing.
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

bool PrefsCodec::Decode(std::string_view text, PrefsEntries& entries, std::string& reason)
{
    Json root;
    try {
        root = JsonReader::Parse<Json>(text);
    } catch (const Json::exception& error) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        reason = error.what();
        return false;
    }
    if (!root.is_object()) {
        reason = "the top level is not an object";
        return false;
    }
    const auto version = root.find("version");
    if (version == root.end()) {
        reason = "no \"version\" member";
        return false;
    }
    // The type test comes first because get would convert a version of 1.5 to 1.
    if (!version->is_number_integer() || version->get<std::int64_t>() != FormatVersion) {
        reason = "unsupported format version " + JsonReader::Describe(*version);
        return false;
    }
    // Cleared only once the header is accepted; a fault found later leaves the entries read so
    // far.
    entries.clear();
    // Reads one section into entries through decode, which checks and converts a single value. A
    // missing section counts as empty; one of another type fails.
    const auto section = [&](const char* name, auto&& decode) {
        const auto found = root.find(name);
        if (found == root.end()) {
            return true;
        }
        if (!found->is_object()) {
            reason = std::string("\"") + name + "\" is not an object";
            return false;
        }
        for (const auto& [key, json] : found->items()) {
            PrefsValue value;
            if (!decode(json, value)) {
                reason = "value of \"" + key + "\" in \"" + name + "\" is not " +
                         (name == std::string_view("ints")     ? "a 32-bit integer"
                          : name == std::string_view("floats") ? "a 32-bit float"
                                                               : "a string");
                return false;
            }
            // A key holds one value of one type. If "score" is under "ints" and again under
            // "floats", emplace finds it taken and the whole text is refused.
            if (!entries.emplace(key, std::move(value)).second) {
                reason = "key \"" + key + "\" appears with two types";
                return false;
            }
        }
        return true;
    };
    // && stops at the first section that fails, so reason still describes that fault when Decode
    // returns.
    return section("ints",
                   [](const Json& json, PrefsValue& value) {
                       std::int32_t i = 0;
                       if (!DecodeInt(json, i)) {
                           return false;
                       }
                       value = i;
                       return true;
                   }) &&
           section("floats",
                   [](const Json& json, PrefsValue& value) {
                       float f = 0.0f;
                       if (!DecodeFloat(json, f)) {
                           return false;
                       }
                       value = f;
                       return true;
                   }) &&
           section("strings", [](const Json& json, PrefsValue& value) {
               if (!json.is_string()) {
                   return false;
               }
               value = json.get<std::string>();
               return true;
           });
}

} // namespace engine
