/*
 * Resolves asset addresses to files and turns their bytes into JSON documents, node templates,
 * pictures or scenes. Queued requests wait in _pending until RunResume, hooked into the frame
 * loop's Resume phase, takes them up in a later frame and runs them. The Decode specialisations,
 * ReadBytes and RunSceneLoad begin with ReadEntry, which finds the catalog entry, reads the file
 * and builds the name used in messages; they then check the entry's kind before they use the
 * bytes. Failed lookups, reads and parses come back as values with an error text.
 */
#include "engine/asset/AssetLoader.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include "AssetFiles.hpp"

#include "engine/asset/NodeTemplate.hpp"
#include "engine/asset/Picture.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/JsonReader.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A view, not a copy: the bytes must stay alive and unchanged while the text is in use.
std::string_view TextOf(const std::vector<std::byte>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Pass log = false when the code that found the error has logged it, or it shows up twice.
template <class T> AssetOperation<T> Failed(std::string name, std::string error, bool log = true)
{
    if (log) {
        EngineLog::Error(name + ": " + error);
    }
    AssetOperation<T> operation;
    operation.Name = std::move(name);
    operation.Error = std::move(error);
    return operation;
}

template <class T> AssetOperation<T> Succeeded(std::string name, std::shared_ptr<const T> result)
{
    AssetOperation<T> operation;
    operation.Succeeded = true;
    operation.Result = std::move(result);
    operation.Name = std::move(name);
    return operation;
}

bool KindServes(AssetKind kind, std::initializer_list<AssetKind> accepted)
{
    for (AssetKind ok : accepted) {
        if (kind == ok) {
            return true;
        }
    }
    return false;
}

// Takes the last part of the address and drops its last extension: "levels/cave.v2.json" gives
// "cave.v2". A dot in first place does not count, so ".cave" stays whole.
std::string SceneNameOf(std::string_view address)
{
    const std::size_t slash = address.rfind('/');
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

} // namespace

// The hook captures this, so the loader must stay at one address until the destructor removes the
// hook.
AssetLoader::AssetLoader(FrameLoop& loop, World& world, AssetCatalog catalog, const ComponentRegistry& registry)
    : _loop(loop), _world(world), _catalog(std::move(catalog)), _registry(registry)
{
    _hook = _loop.AddHook(FramePhase::Resume, [this] { RunResume(); });
}

AssetLoader::~AssetLoader()
{
    _loop.RemoveHook(_hook);
    EngineContext::Withdraw(this);
}

AssetLoader* AssetLoader::Current()
{
    return EngineContext::Current().Service<AssetLoader>();
}

AssetLoader& AssetLoader::Require()
{
    return RequireService(Current(), "AssetLoader", "asset loader");
}

// Stamps the request with the current frame, which RunResume compares with its own, and keeps the
// loop awake so that a later frame comes to run it.
void AssetLoader::Enqueue(std::string address, std::function<void(const std::string&)> run)
{
    _pending.push_back(Request{std::move(address), _loop.FrameCount(), std::move(run)});
    _loop.KeepAwake();
}

// Works in two steps: it first splits the due requests from those that wait, then runs the due
// ones. Callbacks may call Enqueue, which grows _pending, so they must not run while the loop is
// still walking it.
void AssetLoader::RunResume()
{
    // Only loads asked for in an earlier frame; those asked for by a callback wait for the next frame.
    const std::int64_t frame = _loop.FrameCount();
    _running.clear();
    // Closes the gaps in place and keeps the order. With A, B and C pending from an earlier frame
    // and only B still coming, A and C go to _running, B moves from slot 1 to slot 0, and
    // resize(1) drops the rest.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (_pending[i].frame < frame && !StillComing(_pending[i].address)) {
            _running.push_back(std::move(_pending[i]));
        } else {
            // Never move a request onto itself: that empties its address.
            if (kept != i) {
                _pending[kept] = std::move(_pending[i]);
            }
            ++kept;
        }
    }
    _pending.resize(kept);
    for (Request& request : _running) {
        // A request that throws is logged and does not stop the ones after it.
        try {
            request.run(request.address);
        } catch (...) {
            EngineLog::CallbackException(std::current_exception());
        }
    }
    _running.clear();
    // Loads still waiting are taken up in a later frame.
    if (!_pending.empty()) {
        _loop.KeepAwake();
    }
}

// Without a _stillComing callback nothing is held back. A request for which it returns true stays
// in _pending and is asked about again in a later pass.
bool AssetLoader::StillComing(const std::string& address) const
{
    if (!_stillComing) {
        return false;
    }
    const AssetCatalog::Entry* entry = _catalog.Find(address);
    // An unknown address fails at once, as everywhere else.
    return entry != nullptr && _stillComing(_catalog.PathOf(*entry).string());
}

void AssetLoader::LoadScene(std::string address, LoadSceneMode mode, SceneCallback done)
{
    // The file is read and the scene built only when RunResume runs this. done is called then, on
    // failure as on success, and may be empty.
    Enqueue(std::move(address), [this, mode, done = std::move(done)](const std::string& address) {
        const SceneOperation operation = RunSceneLoad(address, mode);
        if (done) {
            done(operation);
        }
    });
}

// Fills name before the file is read, so a caller can report either failure: "LoadAsset(ui/logo ->
// ui/logo.png)" for a known address, "LoadAsset(ui/logo)" for an unknown one. On success entry
// points into _catalog.
bool AssetLoader::ReadEntry(const std::string& address, const char* operation, const AssetCatalog::Entry*& entry,
                            std::vector<std::byte>& bytes, std::string& name, std::string& error) const
{
    entry = _catalog.Find(address);
    if (entry == nullptr) {
        name = std::string(operation) + "(" + address + ")";
        error = "no asset has this address";
        return false;
    }
    name = std::string(operation) + "(" + address + " -> " + entry->file + ")";
    const std::filesystem::path path = _catalog.PathOf(*entry);
    if (!ReadWholeFile(path, bytes, error)) {
        error = LoadError{path.string(), {}, error}.Text();
        return false;
    }
    return true;
}

template <> AssetOperation<nlohmann::json> AssetLoader::Decode<nlohmann::json>(const std::string& address)
{
    const AssetCatalog::Entry* entry = nullptr;
    std::vector<std::byte> bytes;
    std::string name;
    std::string error;
    if (!ReadEntry(address, "LoadAsset", entry, bytes, name, error)) {
        return Failed<nlohmann::json>(std::move(name), std::move(error));
    }
    if (!KindServes(entry->kind, {AssetKind::Json, AssetKind::Material, AssetKind::Mesh})) {
        return Failed<nlohmann::json>(std::move(name),
                                      "a " + std::string(ToString(entry->kind)) + " asset is not a JSON document");
    }
    try {
        // Parsed before the call: clang moves name into the first argument before a later one throws.
        auto document = std::make_shared<const nlohmann::json>(JsonReader::Parse<nlohmann::json>(TextOf(bytes)));
        return Succeeded(std::move(name), std::move(document));
    } catch (const nlohmann::json::exception& parseError) {
        // Also a number too large for a double, which the parser throws as out_of_range.
        return Failed<nlohmann::json>(std::move(name), std::string("not a JSON document: ") + parseError.what());
    }
}

template <> AssetOperation<NodeTemplate> AssetLoader::Decode<NodeTemplate>(const std::string& address)
{
    const AssetCatalog::Entry* entry = nullptr;
    std::vector<std::byte> bytes;
    std::string name;
    std::string error;
    if (!ReadEntry(address, "LoadAsset", entry, bytes, name, error)) {
        return Failed<NodeTemplate>(std::move(name), std::move(error));
    }
    if (entry->kind != AssetKind::Template) {
        return Failed<NodeTemplate>(std::move(name),
                                    "a " + std::string(ToString(entry->kind)) + " asset is not a template");
    }
    // An optional veto before parsing: an empty string lets the template through, and other text
    // becomes the error.
    if (_templateCheck) {
        if (std::string refusal = _templateCheck(address, TextOf(bytes), entry->file); !refusal.empty()) {
            return Failed<NodeTemplate>(std::move(name), std::move(refusal));
        }
    }
    LoadResult<NodeTemplate> parsed = NodeTemplate::Parse(TextOf(bytes), entry->file, _registry);
    if (!parsed) {
        // The template parser has already logged the file and the place.
        return Failed<NodeTemplate>(std::move(name), parsed.Error(), false);
    }
    return Succeeded<NodeTemplate>(std::move(name), parsed.Value());
}

template <> AssetOperation<Picture> AssetLoader::Decode<Picture>(const std::string& address)
{
    const AssetCatalog::Entry* entry = nullptr;
    std::vector<std::byte> bytes;
    std::string name;
    std::string error;
    if (!ReadEntry(address, "LoadAsset", entry, bytes, name, error)) {
        return Failed<Picture>(std::move(name), std::move(error));
    }
    if (entry->kind != AssetKind::Image) {
        return Failed<Picture>(std::move(name), "a " + std::string(ToString(entry->kind)) + " asset is not a picture");
    }
    const LoadResult<Picture> picture = Picture::DecodePng(entry->file, bytes);
    if (!picture) {
        return Failed<Picture>(std::move(name), picture.Error());
    }
    return Succeeded(std::move(name), std::shared_ptr<const Picture>(picture.Value()));
}

// Hands out the raw bytes and logs nothing: on false, name and error are the two parts that
// LogFailure joins. The what argument ends the message "a ... asset is not a ...".
bool AssetLoader::ReadBytes(const std::string& address, AssetKind kind, const char* what, std::vector<std::byte>& bytes,
                            std::string& name, std::string& error) const
{
    const AssetCatalog::Entry* entry = nullptr;
    if (!ReadEntry(address, "LoadAsset", entry, bytes, name, error)) {
        return false;
    }
    if (entry->kind != kind) {
        error = "a " + std::string(ToString(entry->kind)) + " asset is not a " + what;
        return false;
    }
    return true;
}

void AssetLoader::LogFailure(const std::string& name, const std::string& error)
{
    EngineLog::Error(name + ": " + error);
}

// The file is read and parsed before the world is touched, so a missing or malformed scene leaves
// the loaded scenes as they were.
SceneOperation AssetLoader::RunSceneLoad(const std::string& address, LoadSceneMode mode)
{
    SceneOperation operation;
    operation.Mode = mode;
    const AssetCatalog::Entry* entry = nullptr;
    std::vector<std::byte> bytes;
    auto fail = [&operation](bool log) {
        if (log) {
            EngineLog::Error(operation.Name + ": " + operation.Error);
        }
        return operation;
    };
    if (!ReadEntry(address, "LoadScene", entry, bytes, operation.Name, operation.Error)) {
        return fail(true);
    }
    if (entry->kind != AssetKind::Scene) {
        operation.Error = "a " + std::string(ToString(entry->kind)) + " asset is not a scene";
        return fail(true);
    }
    LoadResult<NodeTemplate> parsed = NodeTemplate::Parse(TextOf(bytes), entry->file, _registry);
    if (!parsed) {
        operation.Error = parsed.Error();
        return fail(false);
    }

    // Taken before CreateScene, so the new scene is not in the list and is not unloaded with the
    // old ones.
    const std::vector<Scene*> previous = _world.LoadedScenes();
    Scene* scene = _world.CreateScene(SceneNameOf(address));
    if (mode == LoadSceneMode::Single) {
        _world.SetActiveScene(scene);
    }
    parsed->SpawnInto(_world, *scene);
    // Single mode unloads the old scenes only after the new one is spawned, and spares the
    // DontDestroyOnLoad scene. In other modes they stay loaded, and the active scene is not set
    // here.
    if (mode == LoadSceneMode::Single) {
        for (Scene* old : previous) {
            if (old->Name() != World::DontDestroyOnLoadSceneName && old->IsLoaded()) {
                _world.UnloadScene(old);
            }
        }
    }
    operation.Succeeded = true;
    operation.Result = scene;
    return operation;
}

} // namespace engine
