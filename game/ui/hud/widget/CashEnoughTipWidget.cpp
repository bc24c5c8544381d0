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
    if (gotoShopAction) {
        // A copy: the action may close the panel that owns this tip.
        std::function<void()> action = gotoShopAction;
        action();
    }
}

void CashEnoughTipWidget::BindButtons()
{
    if (_buttonsBound) {
        return;
    }
    _buttonsBound = true;
    PanelButtons::ListenOnly(closeBtn, engine::Delegate<void()>::Bind<&CashEnoughTipWidget::CloseWidget>(this));
    PanelButtons::ListenOnly(gotoShopBtn, engine::Delegate<void()>::Bind<&CashEnoughTipWidget::OnGotoShopClick>(this));
}

} // namespace Game::UI::Hud
