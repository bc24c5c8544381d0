/*
 * Registers the scene fields of the level-complete view and places its coin popup for the
 * mediator. Model changes are let pass without touching a widget.
 */
#include "game/ui/hud/complete/LevelCompleteHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

void LevelCompleteHudView::Register(engine::ComponentRegistry& registry)
{
    // Some strings differ from their members in case, such as "_LevelCompleteText" for
    // _levelCompleteText, so neither can be derived from the other.
    registry.Register<LevelCompleteHudView>("LevelCompleteHudView")
        .Field("_cashText", &LevelCompleteHudView::_cashText)
        .Field("_closeButton", &LevelCompleteHudView::_closeButton)
        .Field("_cashLvlPopup", &LevelCompleteHudView::_cashLvlPopup)
        .Field("_nextText", &LevelCompleteHudView::_nextText)
        .Field("_earnedText", &LevelCompleteHudView::_earnedText)
        .Field("_LevelCompleteText", &LevelCompleteHudView::_levelCompleteText)
        .Field("_LevelCompleteRoot", &LevelCompleteHudView::_levelCompleteRoot)
        .Field("_coinTargetTran", &LevelCompleteHudView::_coinTargetTran)
        .Field("_coinStartTran", &LevelCompleteHudView::_coinStartTran)
        .Field("_emojiParentRoot", &LevelCompleteHudView::_emojiParentRoot)
        .Field("emojiObjs", &LevelCompleteHudView::emojiObjs);
}

void LevelCompleteHudView::SetCashLvlPopupAnchor(const glm::vec2& anchor)
{
    if (_cashLvlPopup != nullptr) {
        // Equal minimum and maximum anchors pin the popup to one point instead of stretching it:
        // (0.5, 0.4) is half the parent's width and 0.4 of its height.
        _cashLvlPopup->SetAnchorMin(anchor);
        _cashLvlPopup->SetAnchorMax(anchor);
    }
}

// Writing model cash here would overwrite the reward while it is counting up.
void LevelCompleteHudView::OnModelChanged(Domain::GameModel*)
{
    // The coin line shows the level's reward, which the mediator counts up; the total is the HUD counter's.
}

} // namespace Game::UI::Hud
