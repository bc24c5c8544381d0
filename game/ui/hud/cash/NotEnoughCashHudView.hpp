// The view of the not-enough-coins notice.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class NotEnoughCashHudView : public BaseHud {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene.
    engine::Button* _closeButton = nullptr;
    engine::Button* _getCashButton = nullptr;
    engine::Text* _notText = nullptr;
    engine::Text* _okText = nullptr;

protected:
    // Writes the notice and its button label; the mediator subscribes the buttons.
    void OnEnable() override;
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
