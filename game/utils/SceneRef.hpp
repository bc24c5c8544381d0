// Weak reference to a loaded scene: reads nullptr once the scene has been unloaded.
#pragma once

#include <engine/core/Scene.hpp>

#include <cstdint>
#include <string>

namespace engine {
class World;
}

// Scenes carry no handle slot, so the reference remembers the scene's process-unique id and hands out
// only a loaded scene of the current world with that id; it never dereferences a scene that has gone.
class SceneRef {
public:
    SceneRef() = default;
    explicit SceneRef(engine::Scene* scene);

    // nullptr when empty, unloaded, or no world is current.
    engine::Scene* Get() const;
    bool IsLoaded() const { return Get() != nullptr; }
    explicit operator bool() const { return IsLoaded(); }
    const std::string& Name() const { return _name; }

    bool operator==(const SceneRef&) const = default;

private:
    std::uint64_t _id = 0;
    std::string _name;
};
