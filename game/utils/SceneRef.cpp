/*
 * Copies a scene's id and name, then answers each Get by searching the current world's loaded
 * scenes for that id; id 0 means empty.
 */
#include "game/utils/SceneRef.hpp"

#include <engine/core/World.hpp>

SceneRef::SceneRef(engine::Scene* scene)
{
    if (scene != nullptr) {
        _id = scene->Id();
        _name = scene->Name();
    }
}

engine::Scene* SceneRef::Get() const
{
    engine::World* world = engine::World::Current();
    if (_id == 0 || world == nullptr) {
        return nullptr;
    }
    for (engine::Scene* scene : world->LoadedScenes()) {
        if (scene->Id() == _id) {
            return scene;
        }
    }
    return nullptr;
}
