/*
 * Holds the run's player model, loaded from the configuration or handed in ready-made, passes
 * player changes on to listeners and answers whether a network is reachable.
 */
#include "game/managers/GameManager.hpp"

#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"

#include <engine/base/Application.hpp>

#include <utility>

namespace Game::Managers {

GameManager::GameManager(std::shared_ptr<Config::GameConfig> config) : Model(Domain::GameModel::Load(std::move(config)))
{
}

GameManager::GameManager(std::shared_ptr<Domain::GameModel> model) : Model(std::move(model))
{
}

GameManager::~GameManager() = default;

void GameManager::Dispose()
{
    // Model and Player stay set.
    PreColumn = {};
}

void GameManager::FireSelectedPlayerChanged()
{
    _onSelectedPlayerChanged.Invoke();
}

bool GameManager::IsInternet() const
{
    if (engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable) {
        return true;
    }
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (ON_NO_INTERNET) {
        ON_NO_INTERNET();
    }
    return false;
}

} // namespace Game::Managers
