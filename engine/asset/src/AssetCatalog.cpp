/*
 * Turns a JSON list of assets into a lookup table from address to file and kind. Load reads the
 * list from the content root and hands its text to Parse, which calls Add for each well-formed
 * entry; Add in turn checks the path with IsSafeRelativePath. A list that cannot be read or parsed
 * fails as a whole, while a bad entry is only reported, and the result then carries both the
 * catalog and the problems.
 */
#include "engine/asset/AssetCatalog.hpp"

#include "AssetFiles.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

namespace engine {

// A check of the text alone that never touches the disk, so it does not follow links. On false,
// error is a phrase that Add puts after the quoted file name.
bool AssetCatalog::IsSafeRelativePath(std::string_view file, std::string& error)
{
    if (file.empty()) {
        error = "is empty";
        return false;
    }
    // The colon test catches drive prefixes: "C:/a.png" has ':' at index 1.
    if (file.front() == '/' || file.front() == '\\' || (file.size() >= 2 && file[1] == ':')) {
        error = "is an absolute path";
        return false;
    }
    if (file.find('\\') != std::string_view::npos || file.find('\0') != std::string_view::npos) {
        error = "must use '/' separators only";
        return false;
    }
    // Walks the parts between slashes. "a/../b" gives "a", then "..", and is refused; "a..b" is
    // one part and passes. The <= lets the loop see the empty part after a final slash: "a/" has
    // size 2, start becomes 2, and that part is refused as a folder.
    std::size_t start = 0;
    while (start <= file.size()) {
        std::size_t end = file.find('/', start);
        if (end == std::string_view::npos) {
            end = file.size();
        }
        const std::string_view part = file.substr(start, end - start);
        if (part == "..") {
            error = "leaves the content folder (\"..\")";
            return false;
        }
        if (part.empty() && end == file.size()) {
            error = "names a folder, not a file";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool AssetCatalog::Add(Entry entry, std::string& error)
{
    std::string why;
    if (!IsSafeRelativePath(entry.file, why)) {
        error = "file \"" + entry.file + "\" " + why;
        return false;
    }
    if (_entries.contains(entry.address)) {
        error = "address \"" + entry.address + "\" is listed twice";
        return false;
    }
    // Copied first, because the entry that holds the address is itself moved in the same call.
    std::string address = entry.address;
    _entries.emplace(std::move(address), std::move(entry));
    return true;
}

// The result points into the catalog, so it is valid only while the catalog lives; null means an
// unknown address.
const AssetCatalog::Entry* AssetCatalog::Find(std::string_view address) const
{
    auto found = _entries.find(std::string(address));
    return found == _entries.end() ? nullptr : &found->second;
}

LoadResult<AssetCatalog> AssetCatalog::Load(const std::filesystem::path& root)
{
    const std::filesystem::path path = root / FileName;
    std::vector<std::byte> bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, error)) {
        LoadError failure{path.string(), {}, error};
        EngineLog::Error(failure.Text());
        return LoadResult<AssetCatalog>::Failure(std::move(failure));
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Parse(text, path.string(), root);
}

LoadResult<AssetCatalog> AssetCatalog::Parse(std::string_view text, std::string file, std::filesystem::path root)
{
    auto fail = [&file](const std::string& what) {
        LoadError error{file, {}, what};
        EngineLog::Error(error.Text());
        return LoadResult<AssetCatalog>::Failure(std::move(error));
    };
    // A refused entry is left out and the others load.
    std::vector<LoadError> problems;
    auto refuse = [&file, &problems](std::size_t index, std::string what) {
        problems.push_back({file, "assets[" + std::to_string(index) + "]", std::move(what)});
        EngineLog::Error(problems.back().Text());
    };
    nlohmann::json document;
    try {
        document = JsonReader::Parse<nlohmann::json>(text);
    } catch (const nlohmann::json::exception& parseError) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        return fail(std::string("not a JSON document: ") + parseError.what());
    }
    if (!document.is_object() || !document.contains("assets") || !document["assets"].is_array()) {
        return fail("\"assets\" must be an array of entries");
    }

    auto catalog = std::make_shared<AssetCatalog>(std::move(root));
    const nlohmann::json& assets = document["assets"];
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const nlohmann::json& item = assets[i];
        // The contains tests must come first: operator[] on a const nlohmann object requires the
        // key to exist.
        if (!item.is_object() || !item.contains("address") || !item["address"].is_string() || !item.contains("file") ||
            !item["file"].is_string() || !item.contains("kind") || !item["kind"].is_string()) {
            refuse(i, "an entry needs string fields \"address\", \"file\" and \"kind\"");
            continue;
        }
        const auto kind = ParseAssetKind(item["kind"].get<std::string>());
        if (!kind) {
            refuse(i, "unknown kind \"" + item["kind"].get<std::string>() + "\"");
            continue;
        }
        std::string error;
        // A repeated address keeps the first entry, and the later one is refused.
        if (!catalog->Add(Entry{item["address"].get<std::string>(), item["file"].get<std::string>(), *kind}, error)) {
            refuse(i, error + "; entry refused");
        }
    }
    return LoadResult<AssetCatalog>::Success(std::move(catalog), std::move(problems));
}

} // namespace engine
