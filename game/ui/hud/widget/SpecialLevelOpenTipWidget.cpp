/*
 * Fills and shows a panel with a count, one of two markers and a start button. Each showing stores
 * a new action and activates the node; the start button runs whatever action is stored at the
 * click. Closing just deactivates the node, so the action stays stored.
 */
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"

#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

#include <string>
#include <utility>

namespace Game::UI::Hud {

void SpecialLevelOpenTipWidget::ShowSpecialLevelOpenTip(std::function<void()> action, int count, bool isAdMode)
{
    BindButtons();
    SpecialOpenBtnAction = std::move(action);
    HudNodes::SetText(challengeNumText, std::to_string(count));
    HudNodes::SetShown(adTip, isAdMode);
    HudNodes::SetShown(normalNumTip, !isAdMode);
    GetNode().SetActive(true);
}

void SpecialLevelOpenTipWidget::CloseWidget()
{
    GetNode().SetActive(false);
}

void SpecialLevelOpenTipWidget::OnSpecialOpenClick()
{
    // The action switches the game flow, which may show this panel again with a new action.
    PanelButtons::RunCopy(SpecialOpenBtnAction);
}

// Repeated showings bind once: the handlers read SpecialOpenBtnAction at the click, so a replaced
// action needs no new binding.
void SpecialLevelOpenTipWidget::BindButtons()
{
    if (_buttonsBound) {
        return;
    }
    _buttonsBound = true;
    using D = engine::Delegate<void()>;
    PanelButtons::ListenOnly(closeBtn, D::Bind<&SpecialLevelOpenTipWidget::CloseWidget>(this));
    PanelButtons::ListenOnly(SpecialOpenBtn, D::Bind<&SpecialLevelOpenTipWidget::OnSpecialOpenClick>(this));
}

} // namespace Game::UI::Hud
