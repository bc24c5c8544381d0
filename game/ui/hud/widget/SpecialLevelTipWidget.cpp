/*
 * Shows one of three challenge panels on a single node: won, abandon or failed. Each Show method
 * binds the buttons if needed, activates the node, asks for the variant's emoji, stores the
 * caller's actions and then lets SelectVariant show that variant's group and hide the others.
 * Emojis are loaded when first needed and kept in a slot per variant, so later showings reuse the
 * copy. The answer to a load may outlive the widget, so it reaches it through a handle.
 */
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include "game/managers/Announcer.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Text.hpp>

#include <string>
#include <utility>

namespace Game::UI::Hud {

// LoadEmoji comes before SelectVariant so that a copy delivered during the call is already in its
// slot when visibility is set. The same count goes to the label and to the announcement.
void SpecialLevelTipWidget::ShowLevelCompleteTip(std::function<void()> normalAction, std::function<void()> adAction,
                                                 int count)
{
    BindButtons();
    GetNode().SetActive(true);
    LoadEmoji(Variant::Won);
    normalBtnClick = std::move(normalAction);
    adBtnClick = std::move(adAction);
    HudNodes::SetText(rewardCount, std::to_string(count));
    SelectVariant(Variant::Won);
    Managers::Announcer::Raise(Managers::Announcer::ChallengeComplete(count));
}

// Follows the same order as the won panel, but raises no announcement.
void SpecialLevelTipWidget::ShowAbandonTip(std::function<void()> cancleAction, std::function<void()> confirmAction)
{
    BindButtons();
    GetNode().SetActive(true);
    LoadEmoji(Variant::Abandon);
    cancelBtnClick = std::move(cancleAction);
    abandonBtnClick = std::move(confirmAction);
    SelectVariant(Variant::Abandon);
}

void SpecialLevelTipWidget::ShowFailTip(std::function<void()> continueAction, std::function<void()> closeFailAction)
{
    // Among the methods here only CloseWidget clears this flag; showing another variant leaves it
    // as it is.
    isShowFailPanel = true;
    BindButtons();
    GetNode().SetActive(true);
    LoadEmoji(Variant::Fail);
    continueBtnClick = std::move(continueAction);
    closeFailBtnClick = std::move(closeFailAction);
    SelectVariant(Variant::Fail);
    Managers::Announcer::Raise(std::string(Managers::Announcer::ChallengeTimeUp()));
}

// Only hides the node: the button bindings, stored actions and emoji copies stay for the next
// showing.
void SpecialLevelTipWidget::CloseWidget()
{
    isShowFailPanel = false;
    GetNode().SetActive(false);
}

// For Won, leaveObj and m_EmojiObj_Start are shown and the other four nodes hidden. An emoji that
// has not arrived yet is passed as null.
void SpecialLevelTipWidget::SelectVariant(Variant variant)
{
    HudNodes::SetShown(leaveObj, variant == Variant::Won);
    HudNodes::SetShown(abandonObj, variant == Variant::Abandon);
    HudNodes::SetShown(failObj, variant == Variant::Fail);
    HudNodes::SetShown(m_EmojiObj_Start.Get(), variant == Variant::Won);
    HudNodes::SetShown(m_EmojiObj_Beg.Get(), variant == Variant::Abandon);
    HudNodes::SetShown(m_EmojiObj_Cry.Get(), variant == Variant::Fail);
}

void SpecialLevelTipWidget::LoadEmoji(Variant variant)
{
    // One load per emoji: a second showing before the first copy arrives must not add a second copy.
    if (EmojiSlot(variant).IsValid() || EmojiLoading(variant)) {
        return;
    }
    // Must be set before the request: an answer given during the call clears the flag, and setting
    // it afterwards would leave it on and block later loads.
    EmojiLoading(variant) = true;
    // The callback holds a handle, not `this`, so an answer that comes after the widget is
    // destroyed finds null and stops.
    const engine::Handle<SpecialLevelTipWidget> self(this);
    Managers::ResManager::Instance().LoadAssetSync<engine::NodeTemplate>(
        Managers::ResType::Prefab, EmojiName(variant),
        [self, variant](bool, std::shared_ptr<const engine::NodeTemplate> emoji) {
            SpecialLevelTipWidget* widget = self.Get();
            if (widget == nullptr || emoji == nullptr) {
                return;
            }
            widget->EmojiLoading(variant) = false;
            // Without an emoji root in the template, the copy hangs directly under the widget's
            // own node.
            engine::Node* parent = widget->emojiRoot != nullptr ? widget->emojiRoot : &widget->GetNode();
            // If no copy is made, the slot stays empty and the loading flag is already off, so the
            // next showing of this variant asks again.
            if (engine::Node* copy = emoji->SpawnOne(widget->GetNode().GetWorld(), parent)) {
                widget->EmojiSlot(variant) = copy->GetHandle();
            }
        });
}

// Returns a reference because the load callback stores the new copy's handle through it. Fail
// shares the final return, so each path returns a slot.
engine::NodeHandle& SpecialLevelTipWidget::EmojiSlot(Variant variant)
{
    switch (variant) {
    case Variant::Won:
        return m_EmojiObj_Start;
    case Variant::Abandon:
        return m_EmojiObj_Beg;
    case Variant::Fail:
        break;
    }
    return m_EmojiObj_Cry;
}

// Has to pair the variants in the same way as EmojiSlot and EmojiLoading, or a copy would land in
// another variant's slot.
const std::string& SpecialLevelTipWidget::EmojiName(Variant variant) const
{
    switch (variant) {
    case Variant::Won:
        return StartEmojiName;
    case Variant::Abandon:
        return BegEmojiName;
    case Variant::Fail:
        break;
    }
    return CryEmojiName;
}

// Returned by reference so that LoadEmoji can both test and set the variant's own flag; a load for
// one variant does not hold up another.
bool& SpecialLevelTipWidget::EmojiLoading(Variant variant)
{
    switch (variant) {
    case Variant::Won:
        return _startLoading;
    case Variant::Abandon:
        return _begLoading;
    case Variant::Fail:
        break;
    }
    return _cryLoading;
}

// Runs its body once per widget. The buttons are tied to methods, not to the callers' functions,
// so a new showing replaces only the stored actions.
void SpecialLevelTipWidget::BindButtons()
{
    if (_buttonsBound) {
        return;
    }
    _buttonsBound = true;
    using D = engine::Delegate<void()>;
    PanelButtons::ListenOnly(normalGetRewardBtn, D::Bind<&SpecialLevelTipWidget::OnNormalClick>(this));
    PanelButtons::ListenOnly(adGetRewardBtn, D::Bind<&SpecialLevelTipWidget::OnAdClick>(this));
    PanelButtons::ListenOnly(cancelBtn, D::Bind<&SpecialLevelTipWidget::OnCancelClick>(this));
    // The close button stays, like cancel.
    PanelButtons::ListenOnly(closeBtn, D::Bind<&SpecialLevelTipWidget::OnCancelClick>(this));
    PanelButtons::ListenOnly(abandonBtn, D::Bind<&SpecialLevelTipWidget::OnAbandonClick>(this));
    PanelButtons::ListenOnly(continueBtn, D::Bind<&SpecialLevelTipWidget::OnContinueClick>(this));
    PanelButtons::ListenOnly(closeFailBtn, D::Bind<&SpecialLevelTipWidget::OnCloseFailClick>(this));
}

} // namespace Game::UI::Hud
