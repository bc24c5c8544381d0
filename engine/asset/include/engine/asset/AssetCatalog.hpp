// Maps asset addresses to files inside the content folder; the only way an address becomes a path.
#pragma once

#include "engine/asset/AssetKind.hpp"
#include <engine/base/LoadResult.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// File layout: {"assets": [{"address": "Level7", "file": "levels/Level7.json", "kind": "template"}, ...]}
class AssetCatalog {
public:
    struct Entry {
        std::string address;
        // Relative to the content folder, '/'-separated, never absolute and never with "..".
        std::string file;
        AssetKind kind = AssetKind::Json;
    };

    static constexpr const char* FileName = "catalog.json";

    AssetCatalog() = default;
    explicit AssetCatalog(std::filesystem::path root) : _root(std::move(root)) {}

    // Reads root/catalog.json. A bad entry is an error line naming the file and the entry and is left out;
    // only a catalog file that cannot be read or is not JSON of the layout above fails.
    static LoadResult<AssetCatalog> Load(const std::filesystem::path& root);
    static LoadResult<AssetCatalog> Parse(std::string_view text, std::string file, std::filesystem::path root);

    // False, with the reason in `error`, for a file that would leave the content folder.
    static bool IsSafeRelativePath(std::string_view file, std::string& error);

    // Refuses (returns false, sets `error`) an unsafe file or a second entry for the same address.
    bool Add(Entry entry, std::string& error);
    const Entry* Find(std::string_view address) const;
    std::filesystem::path PathOf(const Entry& entry) const { return _root / entry.file; }
    const std::filesystem::path& Root() const { return _root; }
    std::size_t Size() const { return _entries.size(); }

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, Entry> _entries;
};

} // namespace engine
