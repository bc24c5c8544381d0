#include "game/ui/hud/settings/SettingsHudMediator.hpp"

#include "game/GameConstants.hpp"
#include "game/config/GameConfig.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/states/GameLevelCompleteState.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/core/PanelSteps.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

namespace {

using Click = engine::Delegate<void()>;

} // namespace

void SettingsHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&SettingsHudMediator::_hudManager, &SettingsHudMediator::_gameView, &SettingsHudMediator::_gameManager,
              &SettingsHudMediator::_config, &SettingsHudMediator::_gameStateManager>();
}

void SettingsHudMediator::Show()
{
    _isDeveloperDevice = GameConstants::IsDeveloperDevice();
    HudNodes::SetShown(_view->_restoreButton, IsIPhonePlatform);
    HudNodes::SetShown(_view->_addCashButton, _isDeveloperDevice);
    HudNodes::SetShown(_view->_resetButton, _isDeveloperDevice);
    HudNodes::SetShown(_view->_storefrontButton, _isDeveloperDevice);

    PanelButtons::Listen(_view->_closeButton, Click::Bind<&SettingsHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Listen(_view->_restoreButton, Click::Bind<&SettingsHudMediator::OnRestoreButtonClick>(this));
    PanelButtons::Listen(_view->_addCashButton, Click::Bind<&SettingsHudMediator::OnAddCashButtonClick>(this));
    PanelButtons::Listen(_view->_resetButton, Click::Bind<&SettingsHudMediator::OnReloadButtonClick>(this));
    PanelButtons::Listen(_view->_discordButton, Click::Bind<&SettingsHudMediator::OnDiscordButtonClick>(this));
    PanelButtons::Listen(_view->_storefrontButton, Click::Bind<&SettingsHudMediator::OnStorefrontButtonClick>(this));
}

void SettingsHudMediator::Hide()
{
    PanelButtons::Unlisten(_view->_closeButton, Click::Bind<&SettingsHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Unlisten(_view->_restoreButton, Click::Bind<&SettingsHudMediator::OnRestoreButtonClick>(this));
    PanelButtons::Unlisten(_view->_addCashButton, Click::Bind<&SettingsHudMediator::OnAddCashButtonClick>(this));
    PanelButtons::Unlisten(_view->_resetButton, Click::Bind<&SettingsHudMediator::OnReloadButtonClick>(this));
    PanelButtons::Unlisten(_view->_discordButton, Click::Bind<&SettingsHudMediator::OnDiscordButtonClick>(this));
    PanelButtons::Unlisten(_view->_storefrontButton, Click::Bind<&SettingsHudMediator::OnStorefrontButtonClick>(this));
}

void SettingsHudMediator::OnCloseButtonClick()
{
    _hudManager->HideAdditional<SettingsHudMediator>();
}

void SettingsHudMediator::OnAddCashButtonClick()
{
    // The developer tools act only in developer mode, even on a button a script has shown.
    if (!_isDeveloperDevice) {
        return;
    }
    Domain::GameModel& model = *_gameManager->Model;
    Domain::Counters::Add(model.Cash, _cash);
    PanelSteps::SaveAndNotify(model);
}

void SettingsHudMediator::OnReloadButtonClick()
{
    if (!_isDeveloperDevice) {
        return;
    }
    // The game is torn down below while the engine runs on: leaving the current state first is what stops its
    // tweens and timers (the level-complete particles' timer would call into the freed state).
    _gameStateManager->Dispose();
    // This panel outlives the game by a frame or two (until the launch scene replaces it): its buttons must not
    // reach the freed game meanwhile. Hiding it lets go of them; the mediator lives to the end of this frame.
    _hudManager->HideAdditional<SettingsHudMediator>();
    Domain::GameModel::DeleteAll();
    // The start-up node survives scene loads (the ad manager on it keeps it), and with it the running context and
    // the model still in memory, which would be saved again. It goes at the end of this frame.
    if (GameView* view = _gameView.Get()) {
        view->GetNode().GetWorld().Destroy(&view->GetNode());
    }
    // The gameplay scene runs on top of the launch scene, which owns the game's state machine: loaded alone it
    // finds none. Loading the launch scene alone starts the game as on its first start.
    Managers::ResManager::Instance().LoadScene(LaunchSceneName, engine::LoadSceneMode::Single);
}

void SettingsHudMediator::OnStorefrontButtonClick()
{
    // It completes the level being played: a level won already (its panel open over this one) is not won again.
    if (!_isDeveloperDevice || dynamic_cast<States::GamePlayState*>(_gameStateManager->Current()) == nullptr) {
        return;
    }
    _gameStateManager->SwitchToState<States::GameLevelCompleteState>();
}

} // namespace Game::UI::Hud
