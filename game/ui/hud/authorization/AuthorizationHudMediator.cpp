/*
 * Wires the two buttons of the authorisation panel while it is shown and sends a tap on to the
 * next panel change. Show subscribes the handlers and Hide removes the same pair, so the two lists
 * must stay in step. Panel changes go through the injected HUD manager.
 */
#include "game/ui/hud/authorization/AuthorizationHudMediator.hpp"

#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudMediator.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

namespace {
using Click = engine::Delegate<void()>;
}

void AuthorizationHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&AuthorizationHudMediator::_hudManager, &AuthorizationHudMediator::_gameManager>();
}

void AuthorizationHudMediator::Show()
{
    PanelButtons::Listen(_view->_closeButton, Click::Bind<&AuthorizationHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Listen(_view->_authorization,
                         Click::Bind<&AuthorizationHudMediator::OnAuthorizationButtonClick>(this));
}

void AuthorizationHudMediator::Hide()
{
    // The delegate is bound afresh here, so removal relies on it naming the same method and object
    // as the one given in Show.
    PanelButtons::Unlisten(_view->_closeButton, Click::Bind<&AuthorizationHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Unlisten(_view->_authorization,
                           Click::Bind<&AuthorizationHudMediator::OnAuthorizationButtonClick>(this));
}

void AuthorizationHudMediator::OnCloseButtonClick()
{
    _hudManager->HideAdditional<AuthorizationHudMediator>();
}

void AuthorizationHudMediator::OnAuthorizationButtonClick()
{
    const bool canGetFriend = GameDataManager::Instance().canGetFriend;
    engine::EngineLog::Info(canGetFriend ? "True" : "False");
    // Without access to the friends list the tap only writes "False" to the log and the panel
    // stays open.
    if (!canGetFriend) {
        return;
    }
    // Read before hiding: this mediator is dropped from the manager's list by it.
    Managers::HudManager* huds = _hudManager.Get();
    huds->HideAdditional<AuthorizationHudMediator>();
    huds->ShowAdditional<LeaderBoardHudMediator>();
}

} // namespace Game::UI::Hud
