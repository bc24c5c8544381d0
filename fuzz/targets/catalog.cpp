// The asset catalog: every entry it keeps must name a file inside the content folder.
#include "FuzzInput.hpp"

#include <engine/asset/AssetCatalog.hpp>
#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

// Compares path text only, without touching the disk or resolving links. Normalizing first
// matters: "/content/a/../../x" becomes "/x", whose relative form "../x" starts with ".." and
// fails, while "/content/a/b.png" gives "a/b.png" and passes. An empty result means no relative
// path exists.
bool InsideRoot(const std::filesystem::path& root, const std::filesystem::path& path)
{
    const auto relative = path.lexically_normal().lexically_relative(root);
    return !relative.empty() && !relative.is_absolute() && *relative.begin() != "..";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path root = "/content";
    const auto text = gs::fuzz::AsText(data, size);
    const auto catalog = engine::AssetCatalog::Parse(text, "catalog.json", root);
    if (!catalog) {
        if (catalog.Error().empty()) {
            gs::fuzz::Fail("a refused catalog gives no reason");
        }
        return 0;
    }
    // The catalog has no iteration, so its addresses come from the same text.
    const auto json = engine::JsonReader::ParseOrDiscarded<nlohmann::json>(text);
    // Each test guards the next: on a const json object, operator[] with a missing key is
    // undefined, so contains has to come first.
    if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array()) {
        return 0;
    }
    for (const auto& asset : json["assets"]) {
        if (!asset.is_object() || !asset.contains("address") || !asset["address"].is_string()) {
            continue;
        }
        // A null entry is no finding, since the catalog need not keep every address in the text.
        const auto* entry = catalog->Find(asset["address"].get<std::string>());
        if (entry != nullptr && !InsideRoot(root, catalog->PathOf(*entry))) {
            gs::fuzz::Fail("a kept entry's file leaves the content folder");
        }
    }
    return 0;
}
