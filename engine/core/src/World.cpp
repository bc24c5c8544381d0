/*
 * Owns the scenes and drives the life of their components. SyncComponent compares a component's
 * flags and node with the call-ins it has had, and issues Awake, OnEnable or OnDisable to close
 * the gap. Enabled components sit in _live, which the update passes walk; those not yet started
 * also enter _startQueue and are passed over until RunStarts reaches them. Destroy only flags and
 * queues, and FlushDestroys later runs the last callbacks and frees. Call-ins may change the world
 * at any point, so _live keeps holes during a pass and queued targets are held as handles.
 */
#include "engine/core/World.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/base/EngineLog.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

World::World()
{
}

World::~World()
{
    _tearingDown = true;
    // Indexed: an OnDestroy may create a scene. Roots leave the list as they go, so take the last one.
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        Scene& scene = *_scenes[i];
        while (!scene._roots.empty()) {
            DestroyNodeNow(*scene._roots.back());
        }
    }
    _scenes.clear();
    // Withdrawn last, so an OnDestroy run above can still find this world through Current() if it
    // is the installed one.
    EngineContext::Withdraw(this);
}

World* World::Current()
{
    return EngineContext::Current().Service<World>();
}

World& World::Require()
{
    return RequireService(Current(), "World", "world");
}

Scene* World::CreateScene(std::string name)
{
    // Scene's constructor is private and World is its friend, so std::make_unique could not call
    // it.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    Scene* scene = _scenes.back().get();
    if (_activeScene == nullptr) {
        _activeScene = scene;
    }
    return scene;
}

void World::UnloadScene(Scene* scene)
{
    if (scene == nullptr || !scene->_loaded || scene->_world != this) {
        return;
    }
    if (scene == _keepAliveScene) {
        EngineLog::Warning("the scene \"DontDestroyOnLoad\" cannot be unloaded");
        return;
    }
    scene->_loaded = false;
    // Destroy only flags and queues, so _roots does not change under this loop.
    for (Node* root : scene->_roots) {
        Destroy(root);
    }
    _pendingUnloads.push_back(scene);
    if (_activeScene == scene) {
        // The oldest loaded scene takes over, leaving out the keep-alive one. With none left the
        // active scene stays null, and the next CreateNode without parent or scene makes
        // "Untitled".
        _activeScene = nullptr;
        for (const auto& other : _scenes) {
            if (other->_loaded && other.get() != _keepAliveScene) {
                _activeScene = other.get();
                break;
            }
        }
    }
}

void World::SetActiveScene(Scene* scene)
{
    if (scene == nullptr || !scene->_loaded || scene->_world != this) {
        throw std::invalid_argument("only a loaded scene of this world can be the active scene");
    }
    _activeScene = scene;
}

Scene* World::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : _scenes) {
        if (scene->_loaded && scene->_name == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const
{
    std::vector<Scene*> loaded;
    for (const auto& scene : _scenes) {
        if (scene->_loaded) {
            loaded.push_back(scene.get());
        }
    }
    return loaded;
}

Node* World::CreateNode(std::string name, Node* parent, Scene* scene)
{
    if (parent != nullptr) {
        if (parent->_world != this) {
            throw std::invalid_argument("parent of node " + name + " belongs to another world");
        }
        // The parent's scene wins over the scene argument, so a tree never starts out split
        // between scenes.
        scene = parent->_scene;
    } else if (scene == nullptr) {
        scene = _activeScene != nullptr ? _activeScene : CreateScene("Untitled");
    }
    if (!scene->_loaded) {
        throw std::invalid_argument("node " + name + " cannot be created in the unloaded scene " + scene->_name);
    }
    Node* node = new Node(*this, scene, std::move(name));
    node->_parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(node);
        // Under a parent already flagged, the new node is flagged too: a later Destroy on it
        // queues nothing, and it goes when the parent is freed.
        node->_destroyed = parent->_destroyed;
    } else {
        scene->_roots.push_back(node);
    }
    return node;
}

// Flags this node alone; MarkDestroyed reaches its components and children during the flush. Until
// then its live components stay in _live unless something else disables them. A second call finds
// the flag and queues nothing.
void World::Destroy(Node* node)
{
    if (node == nullptr || node->_destroyed) {
        return;
    }
    node->_destroyed = true;
    _pendingDestroys.push_back({node->GetHandle(), {}});
}

void World::Destroy(Component* component)
{
    if (component == nullptr || component->_destroyed) {
        return;
    }
    component->_destroyed = true;
    _pendingDestroys.push_back({{}, component->GetHandle()});
}

Scene* World::KeepAliveScene()
{
    if (_keepAliveScene == nullptr) {
        // CreateScene makes the new scene active when there is no active one, so the old value is
        // put back even if it was null.
        Scene* previousActive = _activeScene;
        _keepAliveScene = CreateScene(DontDestroyOnLoadSceneName);
        // The keep-alive scene is never where new nodes go by default.
        _activeScene = previousActive;
    }
    return _keepAliveScene;
}

void World::DontDestroyOnLoad(Node* node)
{
    if (node == nullptr) {
        return;
    }
    if (node->_parent != nullptr) {
        node->SetParent(nullptr, true);
    }
    Scene* keepAlive = KeepAliveScene();
    if (node->_scene == keepAlive) {
        return;
    }
    // Leaves the old root list before joining the new one; a node listed in two scenes would be
    // destroyed through both.
    node->DetachFromOwner();
    keepAlive->_roots.push_back(node);
    node->SetSceneRecursive(keepAlive);
}

namespace {

// Tests a node before its children. An inactive node hides its whole subtree, so ActiveSelf at
// each step is enough and no walk back up the parents is needed.
Node* FindInTree(Node* node, std::string_view name, bool includeInactive)
{
    if (!includeInactive && !node->ActiveSelf()) {
        return nullptr;
    }
    if (node->Name() == name) {
        return node;
    }
    for (Node* child : node->Children()) {
        if (Node* found = FindInTree(child, name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Node* World::FindNode(std::string_view name, bool includeInactive) const
{
    for (const auto& scene : _scenes) {
        if (!scene->_loaded) {
            continue;
        }
        for (Node* root : scene->_roots) {
            if (Node* found = FindInTree(root, name, includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

void World::Invoke(Component& component, void (Component::*callIn)())
{
    // A throwing call-in is logged like any engine callback; the pass goes on with the next one.
    try {
        (component.*callIn)();
    } catch (...) {
        EngineLog::CallbackException(std::current_exception());
    }
}

// Does nothing when the state already matches, so repeated calls are harmless. Each flag is set
// before its call-in: a nested sync started from Awake, OnEnable or OnDisable sees the new state
// and does not issue the same call again.
void World::SyncComponent(Component& component)
{
    Node& node = *component._node;
    if (!component._awoken && !component._destroyed && node.ActiveInHierarchy()) {
        component._awoken = true;
        Invoke(component, &Component::Awake);
    }
    // Awake may have changed anything, so decide from the state after it.
    const bool wanted = component._awoken && component._enabled && !component._destroyed && node.ActiveInHierarchy();
    if (wanted && !component._live) {
        component._live = true;
        component._liveIndex = static_cast<int>(_live.size());
        _live.push_back(&component);
        // A component switched off and on again before its Start still has its queue entry, so it
        // is not added twice.
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _startQueue.push_back(component.GetHandle());
        }
        Invoke(component, &Component::OnEnable);
    } else if (!wanted && component._live) {
        component._live = false;
        // Leaves a hole instead of erasing, because a pass may be walking _live by index and the
        // other components' _liveIndex values must stay right.
        _live[static_cast<std::size_t>(component._liveIndex)] = nullptr;
        component._liveIndex = -1;
        _liveHoles = true;
        Invoke(component, &Component::OnDisable);
    }
}

void World::SyncTree(Node& node)
{
    // Indexed loops: call-ins may add components or children while we walk.
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        SyncComponent(*node._components[i]);
    }
    // With children A, B, C and i at 1, a call-in of B that moves A away leaves B, C. Slot 1 now
    // holds C, not B, so i stays at 1 and C is still visited.
    for (std::size_t i = 0; i < node._children.size();) {
        Node* child = node._children[i];
        SyncTree(*child);
        // A call-in that moved this child (or an earlier one) away shifted the next sibling into slot i.
        if (i < node._children.size() && node._children[i] == child) {
            ++i;
        }
    }
}

void World::MarkDestroyed(Node& node)
{
    node._destroyed = true;
    for (Component* component : node._components) {
        component->_destroyed = true;
    }
    for (Node* child : node._children) {
        MarkDestroyed(*child);
    }
}

// Only components that had Awake get OnDestroy. Clearing _awoken first keeps it to one call, and
// _destroyed stops SyncComponent from waking them again.
void World::RunDestroyCallbacks(Node& node)
{
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Component& component = *node._components[i];
        if (component._awoken) {
            component._awoken = false;
            Invoke(component, &Component::OnDestroy);
        }
    }
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        RunDestroyCallbacks(*node._children[i]);
    }
}

// Flagging the tree first makes SyncTree disable everything in it, so OnDisable has run across the
// tree before the first OnDestroy. The node must leave its owner's list before the delete: the
// loops that destroy _roots.back() end only because that list shrinks.
void World::DestroyNodeNow(Node& node)
{
    MarkDestroyed(node);
    SyncTree(node);
    RunDestroyCallbacks(node);
    // A call-in may have created nodes below it; they go too, silently.
    MarkDestroyed(node);
    SyncTree(node);
    node.DetachFromOwner();
    delete &node;
}

void World::DestroyComponentNow(Component& component)
{
    component._destroyed = true;
    SyncComponent(component);
    if (component._awoken) {
        component._awoken = false;
        Invoke(component, &Component::OnDestroy);
    }
    // Taken off the node's list before the delete, so the node is not left with a dangling
    // pointer.
    std::vector<Component*>& list = component._node->_components;
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    delete &component;
}

void World::FlushDestroys()
{
    // Destroys requested by OnDisable/OnDestroy land at the end of the list and are handled in this flush.
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        // Copied, since a call-in may queue another destroy and reallocate the vector. If a parent
        // and then its child were queued, freeing the parent frees the child, whose handle then
        // reads null and is skipped.
        const PendingDestroy pending = _pendingDestroys[i];
        if (Node* node = pending.node.Get()) {
            DestroyNodeNow(*node);
        } else if (Component* component = pending.component.Get()) {
            DestroyComponentNow(*component);
        }
    }
    _pendingDestroys.clear();
    for (Scene* scene : _pendingUnloads) {
        // Roots created in an unloading scene after UnloadScene are already refused; drop any stragglers.
        while (!scene->_roots.empty()) {
            DestroyNodeNow(*scene->_roots.back());
        }
        _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                     [scene](const std::unique_ptr<Scene>& owned) { return owned.get() == scene; }),
                      _scenes.end());
    }
    _pendingUnloads.clear();
    CompactLive();
}

void World::RunStarts()
{
    // The size is read again each round, so a component enabled inside a Start joins the queue and
    // is started in this same call.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i].Get();
        if (component == nullptr) {
            continue;
        }
        component->_startQueued = false;
        // Disabled before its Start: it is queued again on its next OnEnable.
        if (component->_live && !component->_started) {
            component->_started = true;
            Invoke(*component, &Component::Start);
        }
    }
    _startQueue.clear();
}

template <void (Component::*CallIn)()> void World::RunLivePass()
{
    // While the depth is above zero CompactLive returns at once, so _live cannot shrink below
    // count and no entry slides into a slot already visited.
    ++_passDepth;
    // Components enabled during the pass wait for the next one; disabled ones leave a hole.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _live[i];
        if (component != nullptr && component->_started) {
            Invoke(*component, CallIn);
        }
    }
    --_passDepth;
    CompactLive();
}

void World::RunFixedUpdate()
{
    RunStarts();
    RunLivePass<&Component::FixedUpdate>();
}

void World::RunUpdate()
{
    RunStarts();
    RunLivePass<&Component::Update>();
}

// Does not run pending Starts: a component first enabled during Update is not started yet and gets
// no LateUpdate this time.
void World::RunLateUpdate()
{
    RunLivePass<&Component::LateUpdate>();
}

// Closes the holes in place and keeps the order: A, null, C becomes A, C, and C's _liveIndex goes
// from 2 to 1. Writing during the walk works because kept never passes the entry being read.
void World::CompactLive()
{
    if (_passDepth > 0 || !_liveHoles) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : _live) {
        if (component != nullptr) {
            component->_liveIndex = static_cast<int>(kept);
            _live[kept++] = component;
        }
    }
    _live.resize(kept);
    _liveHoles = false;
}

int World::LiveComponentCount() const
{
    return static_cast<int>(std::count_if(_live.begin(), _live.end(), [](Component* c) { return c != nullptr; }));
}

} // namespace engine
