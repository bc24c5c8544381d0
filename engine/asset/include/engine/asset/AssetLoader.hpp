// Loads assets and scenes by catalog address; every load completes in a later frame's Resume phase.
#pragma once

#include "engine/asset/AssetCatalog.hpp"
#include "engine/asset/AssetDecoder.hpp"
#include "engine/asset/AssetKind.hpp"
#include "engine/asset/AssetOperation.hpp"
#include "engine/asset/LoadSceneMode.hpp"

#include <engine/task/TaskCompletionSource.hpp>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class FrameLoop;
class NodeTemplate;
class Picture;
class World;

// Typed loads: nlohmann::json (json, material and mesh entries), NodeTemplate (template), Picture (image), and any
// type with an AssetDecoder, which gets the entry's bytes (AudioClip for audio entries). A failure is an error line
// naming the address or file; the callback still runs, with Succeeded false. Addresses are looked up in the catalog
// only, never opened as paths.
class AssetLoader {
public:
    template <class T> using Callback = std::function<void(const AssetOperation<T>&)>;
    using SceneCallback = std::function<void(const SceneOperation&)>;

    // Attaches to the loop's Resume phase ; the registry and world must outlive it. The run installs it
    // (EngineContext::Install) as Current(); destroying it withdraws it.
    AssetLoader(FrameLoop& loop, World& world, AssetCatalog catalog, const ComponentRegistry& registry);
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;
    // Loads still waiting are dropped without calling back.
    ~AssetLoader();

    static AssetLoader* Current();
    // The running one, or a std::logic_error naming what is missing.
    static AssetLoader& Require();

    template <class T> void LoadAsset(std::string address, Callback<T> done)
    {
        Enqueue(std::move(address), [this, done = std::move(done)](const std::string& address) {
            const AssetOperation<T> operation = Decode<T>(address);
            if (done) {
                done(operation);
            }
        });
    }

    // For tasks: the awaiting task resumes with the operation in a Resume phase.
    template <class T> Completion<AssetOperation<T>> LoadAssetAsync(std::string address)
    {
        TaskCompletionSource<AssetOperation<T>> source;
        Completion<AssetOperation<T>> completion = source.GetCompletion();
        LoadAsset<T>(std::move(address),
                     [source](const AssetOperation<T>& operation) mutable { source.SetResult(operation); });
        return completion;
    }

    // The scene is named after the address's last segment without its extension ("Gameplay"). Single makes it the
    // active scene and unloads the others except the keep-alive scene; Additive leaves the active scene alone.
    void LoadScene(std::string address, LoadSceneMode mode, SceneCallback done);

    // Runs on a template's text before it is parsed; a non-empty answer refuses it as a failed load with that
    // error (it should name the file and the field). The game checks its level files this way.
    using TemplateCheck =
        std::function<std::string(const std::string& address, std::string_view text, const std::string& file)>;
    void SetTemplateCheck(TemplateCheck check) { _templateCheck = std::move(check); }

    // Says whether a content file is still on its way (the web page's later download): a load of such a file waits
    // in the queue, in its order, until the answer turns false, then reads the file like any other.
    using ArrivalCheck = std::function<bool(const std::string& path)>;
    void SetArrivalCheck(ArrivalCheck stillComing) { _stillComing = std::move(stillComing); }

    const AssetCatalog& Catalog() const { return _catalog; }
    const ComponentRegistry& Registry() const { return _registry; }
    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Request {
        std::string address;
        std::int64_t frame;
        std::function<void(const std::string&)> run;
    };

    void Enqueue(std::string address, std::function<void(const std::string&)> run);
    void RunResume();
    bool StillComing(const std::string& address) const;
    // The bytes-to-type path for types with an AssetDecoder; json, templates and pictures are specialised below.
    template <class T> AssetOperation<T> Decode(const std::string& address)
    {
        AssetOperation<T> operation;
        std::vector<std::byte> bytes;
        if (ReadBytes(address, AssetDecoder<T>::Kind, AssetDecoder<T>::What, bytes, operation.Name, operation.Error)) {
            operation.Result = AssetDecoder<T>::Decode(address, bytes, operation.Error);
            operation.Succeeded = operation.Result != nullptr;
        }
        if (!operation.Succeeded) {
            LogFailure(operation.Name, operation.Error);
        }
        return operation;
    }
    // ReadEntry, then a check that the entry is of `kind`.
    bool ReadBytes(const std::string& address, AssetKind kind, const char* what, std::vector<std::byte>& bytes,
                   std::string& name, std::string& error) const;
    static void LogFailure(const std::string& name, const std::string& error);

    // Finds the entry and reads its file; on failure fills `name` and `error` and returns false.
    bool ReadEntry(const std::string& address, const char* operation, const AssetCatalog::Entry*& entry,
                   std::vector<std::byte>& bytes, std::string& name, std::string& error) const;
    SceneOperation RunSceneLoad(const std::string& address, LoadSceneMode mode);

    FrameLoop& _loop;
    World& _world;
    AssetCatalog _catalog;
    const ComponentRegistry& _registry;
    std::vector<Request> _pending;
    std::vector<Request> _running;
    int _hook = 0;
    TemplateCheck _templateCheck;
    ArrivalCheck _stillComing;
};

template <> AssetOperation<nlohmann::json> AssetLoader::Decode<nlohmann::json>(const std::string& address);
template <> AssetOperation<NodeTemplate> AssetLoader::Decode<NodeTemplate>(const std::string& address);
template <> AssetOperation<Picture> AssetLoader::Decode<Picture>(const std::string& address);

} // namespace engine
