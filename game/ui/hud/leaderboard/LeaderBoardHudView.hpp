// The view of the host platform's friends leaderboard.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class CanvasScaler;
class ComponentRegistry;
class Image;
class RawImage;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class LeaderBoardHudView : public BaseHud {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene. _rawImage and _scaler belong to the host platform's ranking view, which draws into them.
    engine::Button* _closeLeaderboardButton = nullptr;
    engine::RawImage* _rawImage = nullptr;
    engine::CanvasScaler* _scaler = nullptr;
    engine::Image* _avatarImage = nullptr;
    engine::Text* _nickNameText = nullptr;
    engine::Text* _levelText = nullptr;

protected:
    // The mediator fills the labels and subscribes the button itself.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
