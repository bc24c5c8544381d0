// A parsed template or scene file: node trees with components and fields, ready to be spawned any number of times.
#pragma once

#include "engine/reflect/ComponentRegistry.hpp"
#include <engine/base/LoadResult.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;
class World;

// File layout:
// {"nodes": [{"id": 1, "name": "Root", "layer": 0, "active": true, "position": [x, y, z],
//             "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [x, y, z],
//             "components": [{"id": 2, "type": "Mover", "enabled": true, "fields": {"speed": 2}}],
//             "children": [...]}]}
// Ids are optional and shared by nodes and components of the file; references name them.
class NodeTemplate {
public:
    // Levels of "nodes"/"children"; deeper files are refused.
    static constexpr int MaxDepth = 64;

    struct ComponentData {
        const ComponentTypeInfo* type = nullptr;
        int id = 0;
        bool hasId = false;
        bool enabled = true;
        std::vector<FieldSetter> fields;
    };

    struct NodeData {
        std::string name;
        int id = 0;
        bool hasId = false;
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentData> components;
        std::vector<NodeData> children;
    };

    // Never throws on bad input: the error names the file and the JSON path ("nodes[2].components[0].fields.speed")
    // and is also written to the engine log.
    static LoadResult<NodeTemplate> Parse(std::string_view text, std::string file, const ComponentRegistry& registry);
    static LoadResult<NodeTemplate> LoadFile(const std::string& path, const ComponentRegistry& registry);

    const std::string& File() const { return _file; }
    const std::vector<NodeData>& Roots() const { return _roots; }

    // A fresh copy of every root under parent (or as roots of the scene, the active scene by default), with
    // references pointing into the copy. Awake/OnEnable run once the whole copy is built; Start comes before
    // the first Update as for any new node. Returns the new roots in file order.
    std::vector<Node*> Spawn(World& world, Node* parent = nullptr, Scene* scene = nullptr) const;
    // The copy's first root; nullptr for a file without nodes.
    Node* SpawnOne(World& world, Node* parent = nullptr) const;
    std::vector<Node*> SpawnInto(World& world, Scene& scene) const { return Spawn(world, nullptr, &scene); }

private:
    std::string _file;
    std::vector<NodeData> _roots;
};

} // namespace engine
