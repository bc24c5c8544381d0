// The run's scenes, nodes and components, and the per-frame drivers the frame loop calls.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World : public Object {
public:
    static constexpr const char* DontDestroyOnLoadSceneName = "DontDestroyOnLoad";

    // The run installs it (EngineContext::Install) as Current(); destroying it withdraws it.
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Disables and destroys every node of every scene (OnDisable, OnDestroy).
    ~World() override;

    static World* Current();
    // The running one, or a std::logic_error naming what is missing.
    static World& Require();

    Scene* CreateScene(std::string name);
    // Deferred like Destroy: the scene stops being found at once and is freed by FlushDestroys.
    void UnloadScene(Scene* scene);
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in creation order; the keep-alive scene, once used, is among them.
    std::vector<Scene*> LoadedScenes() const;

    // No parent and no scene: a root of the active scene (created as "Untitled" when there is none).
    Node* CreateNode(std::string name, Node* parent = nullptr, Scene* scene = nullptr);
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Moves the node's whole tree to the keep-alive scene, which is never unloaded.
    void DontDestroyOnLoad(Node* node);

    // First node with that name in the loaded scenes, depth first, scenes in creation order.
    Node* FindNode(std::string_view name, bool includeInactive = false) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& scene : _scenes) {
            if (!scene->IsLoaded()) {
                continue;
            }
            for (Node* root : scene->RootNodes()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (const auto& scene : _scenes) {
            if (!scene->IsLoaded()) {
                continue;
            }
            for (Node* root : scene->RootNodes()) {
                root->CollectInChildren(found, includeInactive);
            }
        }
        return found;
    }

    // Per-frame drivers, in frame order. RunFixedUpdate and RunUpdate first run pending Starts.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Runs OnDisable/OnDestroy of everything destroyed this frame and frees it.
    void FlushDestroys();

    // Number of components between OnEnable and OnDisable.
    int LiveComponentCount() const;

private:
    friend class Node;
    friend class Component;

    struct PendingDestroy {
        NodeHandle node;
        Handle<Component> component;
    };

    // Brings one component's Awake/OnEnable/OnDisable in line with its flags and its node.
    void SyncComponent(Component& component);
    void SyncTree(Node& node);
    void MarkDestroyed(Node& node);
    void RunDestroyCallbacks(Node& node);
    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& component);
    void Invoke(Component& component, void (Component::*callIn)());
    void CompactLive();
    Scene* KeepAliveScene();

    template <void (Component::*CallIn)()> void RunLivePass();

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _keepAliveScene = nullptr;
    std::vector<Component*> _live;
    std::vector<Handle<Component>> _startQueue;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<Scene*> _pendingUnloads;
    int _passDepth = 0;
    bool _liveHoles = false;
    bool _tearingDown = false;
};

} // namespace engine
