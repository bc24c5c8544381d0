// The view of the host platform's authorisation panel.
#pragma once

#include "game/ui/hud/core/BaseHud.hpp"

namespace engine {
class Button;
class ComponentRegistry;
} // namespace engine

namespace Game::UI::Hud {

class AuthorizationHudView : public BaseHud {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene.
    engine::Button* _closeButton = nullptr;
    engine::Button* _authorization = nullptr;

protected:
    // The mediator subscribes the buttons itself.
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
