// String settings of the application: loaded from JSON files, overridden one key at a time. A run starts from
// the settings given before it; what it sets stays in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // Merges the file's values over the present ones. A file that cannot be read or parsed is an error line
    // naming the file and the place, and nothing of it is taken.
    static bool LoadFile(const std::string& path);
    // The same for text already in memory; `source` names it in error lines.
    static bool LoadText(std::string_view text, std::string_view source);

    static void Set(std::string key, std::string value);
    static void Remove(std::string_view key);
    static void Clear();

    static bool Has(std::string_view key);
    // Silent lookup.
    static std::optional<std::string> Find(std::string_view key);
    // A missing key is an error line; the result is then empty.
    static std::string Get(std::string_view key);
    // A missing key silently gives the fallback.
    static std::string Get(std::string_view key, std::string_view fallback);
};

} // namespace engine
