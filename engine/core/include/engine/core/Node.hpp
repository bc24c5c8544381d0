// Scene node: name, layer, active flag, transform, ordered children and ordered components.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Object.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

// Links to the parent, children, components, scene and world are raw pointers, so a node's address
// tells nothing about whether it still lives. Code that keeps a node across frames should hold a
// NodeHandle, which reads null after the node is gone.
class Node final : public Object {
public:
    static constexpr int UiLayer = 5;

    // A copy would share the handle slot and list the same children and components as the
    // original.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    // Throws std::invalid_argument outside 0-31.
    void SetLayer(int layer);

    // The node's own flag only; it can be true while an inactive ancestor keeps the node inactive
    // in the hierarchy.
    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable on every component below whose hierarchy activity changes.
    void SetActive(bool active);
    // World::Destroy is deferred, so a node can still be reached with this flag set until
    // FlushDestroys frees it.
    bool IsDestroyPending() const { return _destroyed; }

    Node* Parent() const { return _parent; }
    // nullptr makes the node a root of its scene; throws std::invalid_argument on a cycle.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // This is the live list, not a copy: take a copy before a loop that adds, removes or reparents
    // children.
    const std::vector<Node*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node* Child(int index) const;
    // Relative path of child names, "a/b"; nullptr when any step is missing.
    Node* Find(std::string_view path) const;
    int SiblingIndex() const;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    // The local setters just write the field. The node stores no matrix, so there is no cached
    // value to refresh here or below.
    void SetLocalPosition(const glm::vec3& position) { _localPosition = position; }
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) { _localRotation = rotation; }
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Degrees, XYZ order as glm composes them.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) { _localScale = scale; }
    // Product of the scales up the chain; ignores skew from rotated non-uniform parents.
    glm::vec3 LossyScale() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;

    Scene* GetScene() const { return _scene; }
    World& GetWorld() const { return *_world; }
    NodeHandle GetHandle() const { return NodeHandle(this); }
    std::uint32_t SlotIndex() const { return _slot; }

    // When the node is active, Awake and OnEnable have already run by the time this returns.
    // Whatever they need must be passed as constructor arguments, not set through the returned
    // pointer.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves `owned` empty.
        T* component = owned.get();
        AttachComponent(std::move(owned));
        return component;
    }
    // Takes ownership; Awake/OnEnable run at once when the node is active in the hierarchy.
    Component* AttachComponent(std::unique_ptr<Component> component);

    // Returns the first match in component order, or nullptr. The cast accepts derived types, so
    // asking for a base class finds any component built on it.
    template <class T> T* GetComponent() const
    {
        for (Component* component : _components) {
            if (auto* found = dynamic_cast<T*>(component)) {
                return found;
            }
        }
        return nullptr;
    }

    // The result is a separate vector, so the caller may add components to the node while walking
    // it.
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (Component* component : _components) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Searches this node first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        // An inactive node ends the search of its whole branch, since nothing below it can be
        // active in the hierarchy.
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        // Each child's branch is finished before the next child. With children A and B, and A1
        // below A, the order is this node, A, A1, B, so a match on A1 wins over one on B.
        for (Node* child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<Component*>& Components() const { return _components; }

private:
    friend class World;
    friend class Scene;

    Node(World& world, Scene* scene, std::string name);

    // Appends to `found` and never clears it, so one vector serves the whole recursion, and
    // World::FindObjectsOfType can pass the same one for every root.
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (Component* component : _components) {
            if (auto* typed = dynamic_cast<T*>(component)) {
                found.push_back(typed);
            }
        }
        for (Node* child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void SetSceneRecursive(Scene* scene);
    void DetachFromOwner();

    World* _world;
    Scene* _scene;
    // Null for a root node, which its scene lists instead.
    Node* _parent = nullptr;
    std::string _name;
    std::vector<Node*> _children;
    std::vector<Component*> _components;
    glm::vec3 _localPosition{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // 0 is the index that the handle table never hands out.
    std::uint32_t _slot = 0;
    int _layer = 0;
    bool _active = true;
    bool _destroyed = false;
};

// Returns nullptr while the component has no node yet, as in its constructor.
template <class T> T* Component::GetComponent() const
{
    return _node != nullptr ? _node->GetComponent<T>() : nullptr;
}

} // namespace engine
