/*
 * Runs the not-enough-coins notice: Show subscribes its two buttons, Hide removes the same
 * handlers, and either tap ends in hiding the notice through the injected HUD manager.
 */
#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"

#include "game/managers/GameManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI::Hud {

namespace {
using Click = engine::Delegate<void()>;
}

void NotEnoughCashHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&NotEnoughCashHudMediator::_hudManager, &NotEnoughCashHudMediator::_gameManager>();
}

void NotEnoughCashHudMediator::Show()
{
    PanelButtons::Listen(_view->_closeButton, Click::Bind<&NotEnoughCashHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Listen(_view->_getCashButton, Click::Bind<&NotEnoughCashHudMediator::OnGetCashButtonClick>(this));
}

void NotEnoughCashHudMediator::Hide()
{
    PanelButtons::Unlisten(_view->_closeButton, Click::Bind<&NotEnoughCashHudMediator::OnCloseButtonClick>(this));
    PanelButtons::Unlisten(_view->_getCashButton, Click::Bind<&NotEnoughCashHudMediator::OnGetCashButtonClick>(this));
}

void NotEnoughCashHudMediator::OnCloseButtonClick()
{
    engine::EngineLog::Info("OnCloseButtonClick");
    // The manager is dereferenced for the log line already, so its slot must be filled before a
    // tap can arrive.
    engine::EngineLog::Info(PanelButtons::TextForm(*_hudManager));
    _hudManager->HideAdditional<NotEnoughCashHudMediator>();
}

void NotEnoughCashHudMediator::OnGetCashButtonClick()
{
    // Shares the close handler, so this tap writes the same log lines and follows any change made
    // there.
    OnCloseButtonClick();
}

} // namespace Game::UI::Hud
