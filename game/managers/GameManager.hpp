// Holds what the whole run shares about the player: the saved model, the current move controller and column.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"

#include <engine/core/Handle.hpp>
#include <engine/core/Object.hpp>

#include <functional>
#include <memory>

namespace Game::Config {
class GameConfig;
}
namespace Game::Domain {
class GameModel;
}
namespace Game::Level {
class PlayerController;
class ColumnController;
} // namespace Game::Level

namespace Game::Managers {

class GameManager : public engine::Object, public engine::Disposable {
public:
    // Loads the saved model with the configuration (GameModel::Load).
    explicit GameManager(std::shared_ptr<Config::GameConfig> config);
    // Takes a model made elsewhere (tests, tools).
    explicit GameManager(std::shared_ptr<Domain::GameModel> model);
    ~GameManager() override;

    // Clears PreColumn; called when the play state is left.
    void Dispose() override;

    Core::ListenerEvent<Core::OneListener<>> ON_SELECTED_PLAYER_CHANGED()
    {
        return Core::ListenerEvent<Core::OneListener<>>(_onSelectedPlayerChanged);
    }
    void FireSelectedPlayerChanged();

    // True with any network reachability; otherwise calls ON_NO_INTERNET (when set) and returns false.
    bool IsInternet() const;

    // Called by IsInternet when there is no network; nothing in the game sets it.
    std::function<void()> ON_NO_INTERNET;

    // Loaded once and never replaced.
    std::shared_ptr<Domain::GameModel> Model;
    // The move controller of the current level; the play state makes a new one on every entry.
    std::shared_ptr<Level::PlayerController> Player;
    // The column of the previous tap; empty once the column is destroyed.
    engine::Handle<Level::ColumnController> PreColumn;

private:
    Core::OneListener<> _onSelectedPlayerChanged;
};

} // namespace Game::Managers
