/*
 * Numbers scenes from a process-wide counter; a destroyed scene deletes its roots, whose
 * destructors free their subtrees.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Node.hpp"

namespace engine {

namespace {
std::uint64_t nextSceneId = 1;
}

Scene::Scene(World& world, std::string name) : _world(&world), _name(std::move(name)), _id(nextSceneId++)
{
}

Scene::~Scene()
{
    for (Node* root : _roots) {
        delete root;
    }
}

} // namespace engine
