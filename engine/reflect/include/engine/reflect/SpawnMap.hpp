// Local ids of a template file mapped to the nodes and components of one spawned copy.
#pragma once

#include <unordered_map>

namespace engine {

class Node;
class Component;

class SpawnMap {
public:
    void AddNode(int id, Node* node) { _nodes[id] = node; }
    void AddComponent(int id, Component* component) { _components[id] = component; }
    Node* FindNode(int id) const
    {
        const auto it = _nodes.find(id);
        return it == _nodes.end() ? nullptr : it->second;
    }
    Component* FindComponent(int id) const
    {
        const auto it = _components.find(id);
        return it == _components.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, Node*> _nodes;
    std::unordered_map<int, Component*> _components;
};

} // namespace engine
