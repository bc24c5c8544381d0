#include "utils/SceneRef.hpp"

#include <engine/core/World.hpp>

#include <algorithm>

SceneRef::SceneRef(engine::Scene* scene) : _scene(scene)
{
    if (scene != nullptr) {
        _world = engine::World::Current();
        _name = scene->Name();
    }
}

engine::Scene* SceneRef::Get() const
{
    engine::World* world = engine::World::Current();
    if (_scene == nullptr || world == nullptr || world != _world) {
        return nullptr;
    }
    const std::vector<engine::Scene*> loaded = world->LoadedScenes();
    if (std::find(loaded.begin(), loaded.end(), _scene) == loaded.end()) {
        return nullptr;
    }
    // A new scene at a freed scene's address must also carry the same name to pass.
    return _scene->Name() == _name ? _scene : nullptr;
}
