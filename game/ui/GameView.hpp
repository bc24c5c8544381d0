// The scene root of the panel views; also carries the touch input and the ground.
#pragma once

#include <engine/core/Component.hpp>

#include <vector>

namespace engine {
class RenderTexture;
}
namespace Game::Level {
class TouchManager;
class GroundController;
} // namespace Game::Level
namespace Game::UI::Hud {
class BaseHud;
}

namespace Game::UI {

class PlayerNoticeView;

class GameView : public engine::Component {
public:
    // Set in the scene: every panel view of the game, one per view class.
    std::vector<Hud::BaseHud*> Huds;
    Level::TouchManager* TouchManager = nullptr;
    Level::GroundController* Ground = nullptr;
    // The notice strip over every screen (PlayerNotices shows its lines there).
    PlayerNoticeView* Notice = nullptr;
    // A render target the game does not use.
    engine::RenderTexture* RenderTexture = nullptr;

    const std::vector<Hud::BaseHud*>& AllHuds() const { return Huds; }
};

} // namespace Game::UI
