// Behaviour attached to a node; the world calls its virtual call-ins as the node lives.
#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Object.hpp"

#include <cstdint>

namespace engine {

class Node;
class World;

class Component : public Object {
public:
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Valid from Awake on; the node is set right after construction, before any call-in.
    Node& GetNode() const { return *_node; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyPending() const { return _destroyed; }

    Handle<Component> GetHandle() const { return Handle<Component>(this); }
    template <class T> T* GetComponent() const;

    std::uint32_t SlotIndex() const { return _slot; }

protected:
    friend class World;
    friend class Node;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    Node* _node = nullptr;
    std::uint32_t _slot = 0;
    int _liveIndex = -1;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

} // namespace engine

// Node's member templates are needed by Component::GetComponent; Node.hpp defines it.
#include "engine/core/Node.hpp"
