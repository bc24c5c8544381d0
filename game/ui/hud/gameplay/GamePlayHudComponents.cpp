/*
 * Registers the panel's components with the engine's component registry, pairing each class and
 * its listed members with string names. Every Register call opens a chain for one class, and each
 * Field call on that chain adds a string and a pointer to a member. No component is created or
 * changed here, and no chain depends on another. The compiler checks the member pointers but not
 * the strings: renaming a member breaks the build here, while a misspelt string compiles.
 */
#include "game/ui/hud/gameplay/GamePlayHudComponents.hpp"

#include "game/components/NoticeTip.hpp"
#include "game/ui/hud/common/CoinItem.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/HintWidget.hpp"
#include "game/ui/hud/gameplay/NoWayForwardWidget.hpp"
#include "game/ui/hud/gameplay/RewardItem.hpp"
#include "game/ui/hud/widget/CashEnoughTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Animator.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

// This is a free function, so the members named below have to be accessible from outside their
// classes, the view's underscored ones included. The registry is filled in place, and a new widget
// needs a chain of its own here.
void RegisterGamePlayHudComponents(engine::ComponentRegistry& registry)
{
    // The strings match the members letter for letter except `_GiftReadyAnimator`, which has a
    // capital G where the member has a small one, so a search for one spelling can miss the other.
    // State that GamePlayGifts sets while running, such as GiftOpening, SubscriptionRewarding and
    // RewardItemTemplate, has no entry. `_rewardItem` is the reference to the card template, and
    // the loaded template itself goes into RewardItemTemplate. GamePlayGifts tests several of
    // these members for null; without `_gift`, for example, a click on the box does nothing.
    registry.Register<GamePlayHudView>("GamePlayHudView")
        .Field("_lvlText", &GamePlayHudView::_lvlText)
        .Field("_cashText", &GamePlayHudView::_cashText)
        .Field("_settingsButton", &GamePlayHudView::_settingsButton)
        .Field("_menuButton", &GamePlayHudView::_menuButton)
        .Field("_shopButton", &GamePlayHudView::_shopButton)
        .Field("_resetButton", &GamePlayHudView::_resetButton)
        .Field("_stepBackButton", &GamePlayHudView::_stepBackButton)
        .Field("_addPillarButton", &GamePlayHudView::_addPillarButton)
        .Field("_traditionalSetupButton", &GamePlayHudView::_traditionalSetupButton)
        .Field("_specialTipText", &GamePlayHudView::_specialTipText)
        .Field("_bottomTipText", &GamePlayHudView::_bottomTipText)
        .Field("_guideObj1", &GamePlayHudView::_guideObj1)
        .Field("_guideObj2", &GamePlayHudView::_guideObj2)
        .Field("_guideTipText1", &GamePlayHudView::_guideTipText1)
        .Field("_guideTipText2", &GamePlayHudView::_guideTipText2)
        .Field("_btnRoot", &GamePlayHudView::_btnRoot)
        .Field("_stepBackAdObj", &GamePlayHudView::_stepBackAdObj)
        .Field("_addPillarAdObj", &GamePlayHudView::_addPillarAdObj)
        .Field("_stepBackCountText", &GamePlayHudView::_stepBackCountText)
        .Field("_addPillarCountText", &GamePlayHudView::_addPillarCountText)
        .Field("_leaderBoardButton", &GamePlayHudView::_leaderBoardButton)
        .Field("_shareButton", &GamePlayHudView::_shareButton)
        .Field("_specialModelBtn", &GamePlayHudView::_specialModelBtn)
        .Field("_backModelBtn", &GamePlayHudView::_backModelBtn)
        .Field("_specialLevelProgress", &GamePlayHudView::_specialLevelProgress)
        .Field("_specialLevelProgressObj", &GamePlayHudView::_specialLevelProgressObj)
        .Field("_specialLevelProgressSlider", &GamePlayHudView::_specialLevelProgressSlider)
        .Field("_specialLevelChallengeTipObj", &GamePlayHudView::_specialLevelChallengeTipObj)
        .Field("_coinMoveEnd", &GamePlayHudView::_coinMoveEnd)
        .Field("_giftSlider", &GamePlayHudView::_giftSlider)
        .Field("_nowGiftSchedule", &GamePlayHudView::_nowGiftSchedule)
        .Field("_gift", &GamePlayHudView::_gift)
        .Field("_closeGift", &GamePlayHudView::_closeGift)
        .Field("_openGift", &GamePlayHudView::_openGift)
        .Field("_giftBtn", &GamePlayHudView::_giftBtn)
        .Field("_GiftReadyAnimator", &GamePlayHudView::_giftReadyAnimator)
        .Field("_centerTarget", &GamePlayHudView::_centerTarget)
        .Field("_openGiftObjectParent", &GamePlayHudView::_openGiftObjectParent)
        .Field("_cashIcon", &GamePlayHudView::_cashIcon)
        .Field("_rewardItem", &GamePlayHudView::_rewardItem)
        .Field("_stepBackInitPos", &GamePlayHudView::_stepBackInitPos)
        .Field("_addPillarInitPos", &GamePlayHudView::_addPillarInitPos)
        .Field("_coinInitPos", &GamePlayHudView::_coinInitPos)
        .Field("_boxTipRoot", &GamePlayHudView::_boxTipRoot)
        .Field("_giftTrans", &GamePlayHudView::_giftTrans)
        .Field("_subscriptionBtn", &GamePlayHudView::_subscriptionBtn)
        .Field("_subscriptionTipObj", &GamePlayHudView::_subscriptionTipObj)
        .Field("_subscriptionGetRewardBtn", &GamePlayHudView::_subscriptionGetRewardBtn)
        .Field("_shopRedDotObj", &GamePlayHudView::_shopRedDotObj)
        .Field("_noticeTip", &GamePlayHudView::_noticeTip)
        .Field("_subscriptionRedDotObj", &GamePlayHudView::_subscriptionRedDotObj);
    // GamePlayHudLayout finds this widget's button by the node path "HintWidget/hintButton" and
    // not through the field hintBtn. Renaming the field leaves the layout alone, while renaming
    // the node would lose the button its landscape place.
    registry.Register<HintWidget>("HintWidget")
        .Field("hintBtn", &HintWidget::hintBtn)
        .Field("countText", &HintWidget::countText)
        .Field("adObj", &HintWidget::adObj)
        .Field("sourceHand", &HintWidget::sourceHand)
        .Field("targetHand", &HintWidget::targetHand)
        .Field("messageObj", &HintWidget::messageObj)
        .Field("messageText", &HintWidget::messageText);
    // The step-back and add-pillar names repeat those of the view without the leading underscore:
    // stepBackCountText here, `_stepBackCountText` there. They are separate members of separate
    // classes, so a change to one set does not carry over to the other.
    registry.Register<NoWayForwardWidget>("NoWayForwardWidget")
        .Field("closeBtn", &NoWayForwardWidget::closeBtn)
        .Field("messageText", &NoWayForwardWidget::messageText)
        .Field("stepBackBtn", &NoWayForwardWidget::stepBackBtn)
        .Field("stepBackCountText", &NoWayForwardWidget::stepBackCountText)
        .Field("stepBackAdObj", &NoWayForwardWidget::stepBackAdObj)
        .Field("addPillarBtn", &NoWayForwardWidget::addPillarBtn)
        .Field("addPillarCountText", &NoWayForwardWidget::addPillarCountText)
        .Field("addPillarAdObj", &NoWayForwardWidget::addPillarAdObj)
        .Field("resetBtn", &NoWayForwardWidget::resetBtn);
    // closeBtn is also registered for the widgets before and after this one. Each chain points to
    // its own class's member, so the shared string does not tie them together.
    registry.Register<CashEnoughTipWidget>("CashEnoughTipWidget")
        .Field("gotoShopBtn", &CashEnoughTipWidget::gotoShopBtn)
        .Field("closeBtn", &CashEnoughTipWidget::closeBtn);
    // SpecialOpenBtn begins with a capital in both the string and the member, unlike the fields
    // around it.
    registry.Register<SpecialLevelOpenTipWidget>("SpecialLevelOpenTipWidget")
        .Field("closeBtn", &SpecialLevelOpenTipWidget::closeBtn)
        .Field("SpecialOpenBtn", &SpecialLevelOpenTipWidget::SpecialOpenBtn)
        .Field("challengeNumText", &SpecialLevelOpenTipWidget::challengeNumText)
        .Field("adTip", &SpecialLevelOpenTipWidget::adTip)
        .Field("normalNumTip", &SpecialLevelOpenTipWidget::normalNumTip);
    // Several names here are close to each other, such as closeBtn and closeFailBtn, or cancelBtn
    // and abandonBtn. Where two members have the same type, swapping them compiles without
    // complaint, so compare each string with its member when editing.
    registry.Register<SpecialLevelTipWidget>("SpecialLevelTipWidget")
        .Field("emojiRoot", &SpecialLevelTipWidget::emojiRoot)
        .Field("abandonObj", &SpecialLevelTipWidget::abandonObj)
        .Field("leaveObj", &SpecialLevelTipWidget::leaveObj)
        .Field("failObj", &SpecialLevelTipWidget::failObj)
        .Field("normalGetRewardBtn", &SpecialLevelTipWidget::normalGetRewardBtn)
        .Field("adGetRewardBtn", &SpecialLevelTipWidget::adGetRewardBtn)
        .Field("rewardCount", &SpecialLevelTipWidget::rewardCount)
        .Field("cancelBtn", &SpecialLevelTipWidget::cancelBtn)
        .Field("closeBtn", &SpecialLevelTipWidget::closeBtn)
        .Field("abandonBtn", &SpecialLevelTipWidget::abandonBtn)
        .Field("continueBtn", &SpecialLevelTipWidget::continueBtn)
        .Field("closeFailBtn", &SpecialLevelTipWidget::closeFailBtn)
        .Field("coinStartRoot", &SpecialLevelTipWidget::coinStartRoot);
    // GamePlayGifts looks for this component on each card it spawns and hands it the background,
    // icon, count and type to show. DotObj and LongDotObj are capitalised in the class as well.
    registry.Register<RewardItem>("RewardItem")
        .Field("countText", &RewardItem::countText)
        .Field("coinCountText", &RewardItem::coinCountText)
        .Field("rewardBg", &RewardItem::rewardBg)
        .Field("rewardImg", &RewardItem::rewardImg)
        .Field("DotObj", &RewardItem::DotObj)
        .Field("LongDotObj", &RewardItem::LongDotObj);
    // Only the class name is registered, with no fields; a member of CoinItem that is to be known
    // by name needs a Field call added here.
    registry.Register<CoinItem>("CoinItem");
}

} // namespace Game::UI::Hud
