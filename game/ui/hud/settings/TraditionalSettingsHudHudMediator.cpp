/*
 * Connects the sound, vibration, colour-vision and motion controls of the settings panel to the
 * game model and the accessibility settings. Show subscribes the handlers and then copies the
 * stored values into the toggles; from then on a change runs a handler that stores the new value
 * and applies it where something has to react at once. Hide takes the same handlers off again, so
 * a control added to one list must be added to the other. Motion has no toggle: its button steps
 * the stored speed and the label is rewritten from it.
 */
#include "game/ui/hud/settings/TraditionalSettingsHudHudMediator.hpp"

#include "game/config/Lang.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/ui/Button.hpp>
#include <engine/ui/Toggle.hpp>

namespace Game::UI::Hud {

namespace {

using Click = engine::Delegate<void()>;
using Switch = engine::Delegate<void(bool)>;

// A toggle left unset in the scene is skipped, so the panel works without it.
void ListenToggle(engine::Toggle* toggle, Switch handler)
{
    if (toggle != nullptr) {
        toggle->onValueChanged.AddListener(handler);
    }
}

// Hide passes a newly bound delegate, so removal relies on two delegates with the same object and
// method comparing equal.
void UnlistenToggle(engine::Toggle* toggle, Switch handler)
{
    if (toggle != nullptr) {
        toggle->onValueChanged.RemoveListener(handler);
    }
}

} // namespace

void TraditionalSettingsHudHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&TraditionalSettingsHudHudMediator::_hudManager, &TraditionalSettingsHudHudMediator::_gameManager>();
}

void TraditionalSettingsHudHudMediator::Show()
{
    PanelButtons::Listen(_view->_closeButton,
                         Click::Bind<&TraditionalSettingsHudHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Listen(_view->_randomCloseButton,
                         Click::Bind<&TraditionalSettingsHudHudMediator::OnCloseButtonClick>(this));
    ListenToggle(_view->_soundToggle, Switch::Bind<&TraditionalSettingsHudHudMediator::OnSoundToggleChanged>(this));
    ListenToggle(_view->_vibrationToggle,
                 Switch::Bind<&TraditionalSettingsHudHudMediator::OnVibrationToggleChanged>(this));
    ListenToggle(_view->_colourVisionToggle,
                 Switch::Bind<&TraditionalSettingsHudHudMediator::OnColourVisionToggleChanged>(this));
    PanelButtons::Listen(_view->_motionButton,
                         Click::Bind<&TraditionalSettingsHudHudMediator::OnMotionButtonClick>(this));

    // Example: a toggle standing on while model.isSound is false switches off here, and its
    // handler stops "BGM" and saves the same false again.
    const Domain::GameModel& model = *_gameManager->Model;
    if (_view->_soundToggle != nullptr) {
        _view->_soundToggle->SetIsOn(model.isSound);
    }
    if (_view->_vibrationToggle != nullptr) {
        _view->_vibrationToggle->SetIsOn(model.isVibration);
    }
    // This choice lives in AccessibilitySettings, not in the model. The toggle receives the stored
    // value, so the handler sees no difference and returns early.
    if (_view->_colourVisionToggle != nullptr) {
        _view->_colourVisionToggle->SetIsOn(Domain::AccessibilitySettings::ColourVisionPalette());
    }
    // No toggle event writes the motion label, so it needs its first text here.
    ShowMotion();
}

// Mirrors Show entry by entry. The delegates hold this mediator, which is made for one showing, so
// a subscription left behind would still call it after the panel has closed.
void TraditionalSettingsHudHudMediator::Hide()
{
    PanelButtons::Unlisten(_view->_closeButton,
                           Click::Bind<&TraditionalSettingsHudHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Unlisten(_view->_randomCloseButton,
                           Click::Bind<&TraditionalSettingsHudHudMediator::OnCloseButtonClick>(this));
    UnlistenToggle(_view->_soundToggle, Switch::Bind<&TraditionalSettingsHudHudMediator::OnSoundToggleChanged>(this));
    UnlistenToggle(_view->_vibrationToggle,
                   Switch::Bind<&TraditionalSettingsHudHudMediator::OnVibrationToggleChanged>(this));
    UnlistenToggle(_view->_colourVisionToggle,
                   Switch::Bind<&TraditionalSettingsHudHudMediator::OnColourVisionToggleChanged>(this));
    PanelButtons::Unlisten(_view->_motionButton,
                           Click::Bind<&TraditionalSettingsHudHudMediator::OnMotionButtonClick>(this));
}

void TraditionalSettingsHudHudMediator::OnCloseButtonClick()
{
    _hudManager->HideAdditional<TraditionalSettingsHudHudMediator>();
}

// The model takes the choice before the music is touched. Without an audio manager only the
// playback step is skipped; the flag is still stored and saved.
void TraditionalSettingsHudHudMediator::OnSoundToggleChanged(bool isOn)
{
    Domain::GameModel& model = *_gameManager->Model;
    model.isSound = isOn;
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance()) {
        if (isOn) {
            audio->PlayAudio("BGM", true, true);
        } else {
            audio->StopAudio("BGM");
        }
    }
    model.Save();
}

// Only records the choice; nothing vibrates or stops here.
void TraditionalSettingsHudHudMediator::OnVibrationToggleChanged(bool isOn)
{
    Domain::GameModel& model = *_gameManager->Model;
    model.isVibration = isOn;
    model.Save();
}

void TraditionalSettingsHudHudMediator::OnColourVisionToggleChanged(bool isOn)
{
    // Setting the toggle in Show can call this with the value already stored. Without the return,
    // opening the panel could make the board's figures reload for no change.
    if (isOn == Domain::AccessibilitySettings::ColourVisionPalette()) {
        return;
    }
    Domain::AccessibilitySettings::SetColourVisionPalette(isOn);
    // The board's figures take their models again, and with them the colours of the choice.
    _gameManager->FireSelectedPlayerChanged();
}

void TraditionalSettingsHudHudMediator::OnMotionButtonClick()
{
    using Domain::AccessibilitySettings;
    // Reads the stored speed, steps it and stores it; ShowMotion has to follow, because it reads
    // the stored value back.
    AccessibilitySettings::SetMotion(AccessibilitySettings::Next(AccessibilitySettings::Motion()));
    ShowMotion();
}

void TraditionalSettingsHudHudMediator::ShowMotion()
{
    // The enumerator's number selects the text, so reordering the motion values changes which
    // description appears unless MotionSpeedDesc changes with them.
    const int speed = static_cast<int>(Domain::AccessibilitySettings::Motion());
    HudNodes::SetText(_view->_motionLabel, std::string(Config::Lang::MotionSpeedDesc(speed)));
}

} // namespace Game::UI::Hud
