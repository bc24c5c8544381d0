// The view of the developer settings panel.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class ComponentRegistry;
} // namespace engine

namespace Game::UI::Hud {

class SettingsHudView : public BaseHud {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene.
    engine::Button* _closeButton = nullptr;
    engine::Button* _restoreButton = nullptr;
    engine::Button* _addCashButton = nullptr;
    engine::Button* _resetButton = nullptr;
    engine::Button* _discordButton = nullptr;
    engine::Button* _storefrontButton = nullptr;

protected:
    // The mediator sets the visibility and subscribes the buttons itself.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
