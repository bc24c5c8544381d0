// A loaded set of root nodes; owns its roots (and through them every node below).
#pragma once

#include "engine/core/Object.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;
class World;

class Scene final : public Object {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    const std::string& Name() const { return _name; }
    // Unique for the life of the process: a later scene at a freed scene's address gets another id.
    std::uint64_t Id() const { return _id; }
    // False from UnloadScene on; the scene and its nodes are freed at the end of the frame.
    bool IsLoaded() const { return _loaded; }
    const std::vector<Node*>& RootNodes() const { return _roots; }
    int RootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class World;
    friend class Node;

    Scene(World& world, std::string name);

    World* _world;
    std::string _name;
    std::uint64_t _id;
    std::vector<Node*> _roots;
    bool _loaded = true;
};

} // namespace engine
