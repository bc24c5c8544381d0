#include "ui/hud/SettingsHudMediator.hpp"

#include "GameConstants.hpp"
#include "config/GameConfig.hpp"
#include "domain/GameModel.hpp"
#include "managers/GameManager.hpp"
#include "managers/HudManager.hpp"
#include "managers/res/ResManager.hpp"
#include "states/GameLevelCompleteState.hpp"
#include "states/GameStateManager.hpp"
#include "ui/GameView.hpp"
#include "ui/hud/HudNodes.hpp"
#include "ui/hud/PanelButtons.hpp"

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
    Domain::GameModel& model = *_gameManager->Model;
    model.Cash += _cash;
    model.SetChanged();
    model.Save();
}

void SettingsHudMediator::OnReloadButtonClick()
{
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
    _gameStateManager->SwitchToState<States::GameLevelCompleteState>();
}

} // namespace Game::UI::Hud
