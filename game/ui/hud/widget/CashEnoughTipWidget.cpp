/*
 * Shows a tip that offers the way to the shop, with the caller supplying what the shop button
 * does. Each showing replaces the action of the one before.
 */
#include "game/ui/hud/widget/CashEnoughTipWidget.hpp"

#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>

#include <utility>

namespace Game::UI::Hud {

void CashEnoughTipWidget::ShowGotoShopTip(std::function<void()> action)
{
    BindButtons();
    GetNode().SetActive(true);
    gotoShopAction = std::move(action);
}

void CashEnoughTipWidget::CloseWidget()
{
    GetNode().SetActive(false);
}

void CashEnoughTipWidget::OnGotoShopClick()
{
    // The click neither hides the tip nor clears the action.
    PanelButtons::RunCopy(gotoShopAction);
}

void CashEnoughTipWidget::BindButtons()
{
    // Later showings stop here, so the buttons are subscribed once per widget.
    if (_buttonsBound) {
        return;
    }
    _buttonsBound = true;
    PanelButtons::ListenOnly(closeBtn, engine::Delegate<void()>::Bind<&CashEnoughTipWidget::CloseWidget>(this));
    PanelButtons::ListenOnly(gotoShopBtn, engine::Delegate<void()>::Bind<&CashEnoughTipWidget::OnGotoShopClick>(this));
}

} // namespace Game::UI::Hud
