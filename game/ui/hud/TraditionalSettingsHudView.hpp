// The view of the classic settings panel.
#pragma once

#include "ui/hud/BaseHud.hpp"

namespace Game::UI::Hud {

// Widgets come with the panel's own work; for now it only shows and hides.
class TraditionalSettingsHudView : public BaseHud {
protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace Game::UI::Hud
