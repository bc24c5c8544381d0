// Base of every panel view: a scene component shown and hidden with its node.
#pragma once

#include "game/ui/hud/core/IHud.hpp"

#include <engine/core/Component.hpp>

namespace Game::UI::Hud {

class BaseHud : public engine::Component, public IHud {
public:
    // Activates or deactivates the view's own node and everything under it.
    void SetIsActive(bool active) override;
    bool IsActive() const;

protected:
    // Views subscribe their widget events here and unsubscribe them in OnDisable.
    void OnEnable() override = 0;
    void OnDisable() override = 0;
};

} // namespace Game::UI::Hud
