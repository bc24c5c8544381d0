#include "managers/GameManager.hpp"

#include "domain/GameModel.hpp"

#include <utility>

namespace Game::Managers {

GameManager::GameManager(std::shared_ptr<Domain::GameModel> model) : Model(std::move(model))
{
}

void GameManager::Dispose()
{
}

} // namespace Game::Managers
