// The logic of the sound and vibration settings panel, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/settings/TraditionalSettingsHudView.hpp"

namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers

namespace Game::UI::Hud {

class TraditionalSettingsHudHudMediator : public Core::UI::Mediator<TraditionalSettingsHudView> {
public:
    // Subscribes first, then sets the toggles from the saved model: a toggle that changes here applies itself.
    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnCloseButtonClick();
    void OnSoundToggleChanged(bool isOn);
    void OnVibrationToggleChanged(bool isOn);
    void OnColourVisionToggleChanged(bool isOn);
    void OnMotionButtonClick();
    void ShowMotion();

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
};

} // namespace Game::UI::Hud
