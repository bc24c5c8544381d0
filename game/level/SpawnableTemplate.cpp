/*
 * Turns a template field of a JSON file into a loaded template while that file is being read, so
 * Spawn has nothing left to load. Prepare tells the null, address and inline forms apart;
 * addresses go on to Resolve, which tries the cache before it reads a file. Reading one template
 * can lead back into Prepare for a field nested in it, hence the set of paths in progress.
 * Failures are reported through the FieldContext and end in an empty result.
 */
#include "game/level/SpawnableTemplate.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/base/EngineContext.hpp>
#include <engine/core/World.hpp>

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace Game::Level {

engine::Node* SpawnableTemplate::Spawn(engine::World& world, engine::Node* parent) const
{
    return Template != nullptr ? Template->SpawnOne(world, parent) : nullptr;
}

} // namespace Game::Level

namespace engine {

namespace {

using Game::Level::SpawnableTemplate;

// Columns of one level share their segment templates; the level's own template keeps them alive.
// Both are kept per run, in its engine context: a run never reuses a template another run read.
struct TemplateCache {
    std::map<std::string, std::weak_ptr<const NodeTemplate>, std::less<>> templates;
    // Addresses being read right now: a template that names itself would recurse without end.
    std::set<std::string, std::less<>> inProgress;
};

std::map<std::string, std::weak_ptr<const NodeTemplate>, std::less<>>& Cache()
{
    return EngineContext::Current().Get<TemplateCache>().templates;
}

std::set<std::string, std::less<>>& InProgress()
{
    return EngineContext::Current().Get<TemplateCache>().inProgress;
}

std::shared_ptr<const NodeTemplate> Resolve(const std::string& address, FieldContext& context)
{
    AssetLoader* loader = AssetLoader::Current();
    if (loader == nullptr) {
        context.Fail("template address \"" + address + "\" needs a running asset loader");
        return nullptr;
    }
    const AssetCatalog::Entry* entry = loader->Catalog().Find(address);
    if (entry == nullptr) {
        context.Fail("unknown template address \"" + address + "\"");
        return nullptr;
    }
    if (entry->kind != AssetKind::Template) {
        context.Fail("address \"" + address + "\" is a " + std::string(ToString(entry->kind)) + ", not a template");
        return nullptr;
    }
    // Both the cache and the in-progress set use the file path as key, so two addresses of one
    // file share a template, and a cycle that runs through both is still caught.
    const std::string path = loader->Catalog().PathOf(*entry).string();
    // lock() gives null for a path not seen before and for a template whose last owner has gone;
    // either way the file is read.
    if (auto cached = Cache()[path].lock()) {
        return cached;
    }
    // If A names B and B names A, the paths of A and B go in, then the second insert of A reports
    // false and the nested read fails.
    if (!InProgress().insert(path).second) {
        context.Fail("template \"" + address + "\" refers to itself");
        return nullptr;
    }
    LoadResult<NodeTemplate> loaded = NodeTemplate::LoadFile(path, loader->Registry());
    // Erased before the result is checked: a path left behind by a failed read would make the next
    // attempt look like a self-reference.
    InProgress().erase(path);
    if (!loaded) {
        context.Fail("template \"" + address + "\" could not be read: " + loaded.Error());
        return nullptr;
    }
    // Only a successful read is cached, so a failed one is tried again on the next request.
    Cache()[path] = loaded.Value();
    return loaded.Value();
}

} // namespace

FieldApply<SpawnableTemplate> FieldCodec<SpawnableTemplate>::Prepare(const nlohmann::json& json, FieldContext& context)
{
    if (json.is_null()) {
        // Null is a valid value meaning no template: the field tests false and Spawn returns
        // nullptr.
        return Constant(SpawnableTemplate{});
    }
    std::string address;
    if (json.is_string()) {
        address = json.get<std::string>();
    } else if (json.is_object() && json.size() == 1 && json.contains("asset") && json["asset"].is_string()) {
        // The object form must have exactly one key. An object holding both "asset" and "nodes"
        // has two, so it is parsed as an inline template.
        address = json["asset"].get<std::string>();
    } else if (json.is_object() && json.contains("nodes")) {
        AssetLoader* loader = AssetLoader::Current();
        if (loader == nullptr) {
            context.Fail("an inline template needs a running asset loader");
            return {};
        }
        // Parse takes text, so the JSON is written out again. An inline template has no path and
        // bypasses the cache.
        LoadResult<NodeTemplate> parsed =
            NodeTemplate::Parse(json.dump(), "inline template at " + context.Path(), loader->Registry());
        if (!parsed) {
            context.Fail(parsed.Error());
            return {};
        }
        return Constant(SpawnableTemplate{parsed.Value(), {}});
    } else {
        context.Fail("expected a template address or {\"nodes\": [...]}, got " + DescribeJson(json));
        return {};
    }
    std::shared_ptr<const NodeTemplate> resolved = Resolve(address, context);
    if (resolved == nullptr) {
        // Resolve has already reported the reason.
        return {};
    }
    return Constant(SpawnableTemplate{std::move(resolved), address});
}

} // namespace engine
