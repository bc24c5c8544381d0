/*
 * Holds settings as a flat map from dotted key to string in the current engine context. Loaded
 * JSON is parsed, checked for an object at the top and flattened into a temporary list, and only a
 * complete list is merged into the map. Load failures go through Fail, which writes one error
 * line, and the loader then returns false. Lookups and single-key changes work on the same map.
 */
#include "engine/base/Settings.hpp"

#include "engine/base/EngineContext.hpp"
#include "engine/base/EngineLog.hpp"
#include "engine/base/JsonReader.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {
namespace {

// What the front sets before a run (command line, service file) is what the run starts from.
struct SettingValues {
    static constexpr bool InheritedByRuns = true;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;
};

std::map<std::string, std::string, std::less<>>& Values()
{
    return EngineContext::Current().Get<SettingValues>().values;
}

void Fail(std::string_view source, const std::string& what)
{
    std::string line = "Settings: ";
    line += source;
    line += ": ";
    line += what;
    EngineLog::Error(line);
}

std::string LineAndColumn(std::string_view text, std::size_t byte)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Nested objects become dotted keys: {"ads": {"behaviour": "skip"}} is "ads.behaviour".
bool Flatten(const nlohmann::json& json, const std::string& prefix, std::string_view source,
             std::vector<std::pair<std::string, std::string>>& out)
{
    for (const auto& [name, value] : json.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            if (!Flatten(value, key, source, out)) {
                return false;
            }
        } else if (value.is_string()) {
            out.emplace_back(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            out.emplace_back(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number()) {
            // The number's JSON text, so 3 becomes "3" and 1.50 becomes "1.5".
            out.emplace_back(key, value.dump());
        } else {
            // Nulls and arrays end here. The false passes up through the recursion without a
            // second error line.
            Fail(source, "\"" + key + "\" must be a string, number, boolean or object, not " + value.type_name());
            return false;
        }
    }
    return true;
}

} // namespace

bool Settings::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(path, "cannot be opened");
        return false;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of text, not of file, so it goes on to LoadText as empty
    // text.
    text << file.rdbuf();
    if (file.bad()) {
        Fail(path, "cannot be read");
        return false;
    }
    return LoadText(text.str(), path);
}

bool Settings::LoadText(std::string_view text, std::string_view source)
{
    nlohmann::json json;
    try {
        json = JsonReader::Parse<nlohmann::json>(text);
    } catch (const nlohmann::json::parse_error& error) {
        Fail(source, "not valid JSON at " + LineAndColumn(text, error.byte) + JsonReader::TooDeepNote(error));
        return false;
    } catch (const nlohmann::json::out_of_range& error) {
        // A number too large for a double; the parser gives no position for it.
        Fail(source, std::string("not valid JSON: ") + error.what());
        return false;
    }
    if (!json.is_object()) {
        Fail(source, std::string("the top level must be an object, not ") + json.type_name());
        return false;
    }
    std::vector<std::pair<std::string, std::string>> values;
    if (!Flatten(json, "", source, values)) {
        return false;
    }
    // Merging waits until flattening has succeeded, so a bad value leaves the present settings
    // untouched. When two entries flatten to one key, the later in the list wins: {"a.b": 1, "a":
    // {"b": 2}} gives "1", as the parsed object iterates in key order.
    for (auto& [key, value] : values) {
        Values()[std::move(key)] = std::move(value);
    }
    return true;
}

void Settings::Set(std::string key, std::string value)
{
    Values()[std::move(key)] = std::move(value);
}

void Settings::Remove(std::string_view key)
{
    auto& values = Values();
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
    }
}

void Settings::Clear()
{
    Values().clear();
}

bool Settings::Has(std::string_view key)
{
    return Values().find(key) != Values().end();
}

std::optional<std::string> Settings::Find(std::string_view key)
{
    const auto& values = Values();
    if (auto it = values.find(key); it != values.end()) {
        // Returns a copy, so later changes to the map do not affect it.
        return it->second;
    }
    return std::nullopt;
}

std::string Settings::Get(std::string_view key)
{
    if (auto value = Find(key)) {
        return *value;
    }
    std::string line = "Settings: no value for \"";
    line += key;
    line += "\"";
    EngineLog::Error(line);
    return {};
}

std::string Settings::Get(std::string_view key, std::string_view fallback)
{
    // Tests presence, not content: a key set to an empty string gives that empty string, not the
    // fallback.
    if (auto value = Find(key)) {
        return *value;
    }
    return std::string(fallback);
}

} // namespace engine
