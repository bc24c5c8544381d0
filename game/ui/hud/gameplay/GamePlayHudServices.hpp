// The long-lived services the in-level panel's flows work with; each showing hands its own to the view.
#pragma once

#include <engine/core/Handle.hpp>

#include <memory>

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Domain {
class GameModel;
}
namespace Game::Level {
class LevelView;
}
namespace Game::Managers {
class HudManager;
}
namespace Game::States {
class GameStateManager;
}

namespace Game::UI::Hud {

struct GamePlayHudServices {
    std::shared_ptr<Domain::GameModel> model;
    Config::GameConfig* config = nullptr;
    Managers::HudManager* hudManager = nullptr;
    engine::Handle<Level::LevelView> levelView;
    States::GameStateManager* stateManager = nullptr;
    Core::Timer* timer = nullptr;
};

} // namespace Game::UI::Hud
