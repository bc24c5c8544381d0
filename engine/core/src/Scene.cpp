#include "engine/core/Scene.hpp"

#include "engine/core/Node.hpp"

namespace engine {

Scene::Scene(World& world, std::string name) : _world(&world), _name(std::move(name))
{
}

Scene::~Scene()
{
    for (Node* root : _roots) {
        delete root;
    }
}

} // namespace engine
