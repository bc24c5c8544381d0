/*
 * Replaces the level entries of an asset catalog and carries its other entries over in their
 * order. The address test decides which entries count as levels: those are dropped, the given list
 * goes in where the first of them stood, and the text is laid out again with one entry per line.
 */
#include "levelgen/CatalogLevels.hpp"

#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

std::string EntryLine(const Json& entry)
{
    std::string line = "    {";
    bool first = true;
    for (const auto& [key, value] : entry.items()) {
        line += first ? "" : ", ";
        // The key is dumped as JSON too, so it comes out quoted and escaped; ordered_json keeps
        // the members in the order they were read.
        line += Json(key).dump() + ": " + value.dump();
        first = false;
    }
    return line + "}";
}

} // namespace

// Wants decimal digits without a leading zero after the prefix: "Level12" passes, while "Level",
// "Level07" and "Level1a" fail.
bool CatalogLevels::IsLevelAddress(std::string_view address)
{
    constexpr std::string_view prefix = "Level";
    if (!address.starts_with(prefix) || address.size() == prefix.size()) {
        return false;
    }
    const std::string_view digits = address.substr(prefix.size());
    return digits.front() != '0' && std::all_of(digits.begin(), digits.end(),
                                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::optional<std::string> CatalogLevels::Rewrite(std::string_view catalog,
                                                  const std::vector<std::pair<std::string, std::string>>& levels)
{
    const Json root = engine::JsonReader::ParseOrDiscarded<Json>(catalog);
    if (!root.is_object() || !root.contains("assets") || !root["assets"].is_array()) {
        return std::nullopt;
    }
    std::vector<Json> entries;
    std::optional<std::size_t> at;
    for (const Json& entry : root["assets"]) {
        if (!entry.is_object()) {
            return std::nullopt;
        }
        const auto address = entry.find("address");
        if (address != entry.end() && address->is_string() && IsLevelAddress(address->get<std::string>())) {
            // Fixed at the first level entry as the number of entries kept so far. For A, Level1,
            // Level2, B it is 1, so the new levels land between A and B; with no level entry they
            // go at the end.
            at = at.value_or(entries.size());
            continue;
        }
        entries.push_back(entry);
    }
    std::vector<Json> added;
    for (const auto& [address, file] : levels) {
        added.push_back(Json{{"address", address}, {"file", file}, {"kind", "template"}});
    }
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at.value_or(entries.size())), added.begin(),
                   added.end());
    std::string text = "{\n  \"assets\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += EntryLine(entries[i]) + (i + 1 < entries.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

} // namespace levelgen
