// The view of the in-level panel with the play aids and navigation; it observes the saved model.
#pragma once

#include "game/domain/GameModel.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"
#include "game/ui/hud/gameplay/GamePlayAids.hpp"
#include "game/ui/hud/gameplay/GamePlayChallenge.hpp"
#include "game/ui/hud/gameplay/GamePlayGifts.hpp"
#include "game/ui/hud/gameplay/GamePlayHudServices.hpp"
#include "game/ui/hud/gameplay/GamePlayTips.hpp"
#include "game/ui/hud/gameplay/GamePlayTutorialHint.hpp"
#include "game/ui/hud/gameplay/HintFlow.hpp"
#include "game/ui/hud/gameplay/NoWayForwardFlow.hpp"

#include <engine/reflect/AssetAddress.hpp>

#include <memory>
#include <string_view>

namespace engine {
// Forward declarations are enough here because the header only stores and passes pointers to these
// types. A source file that calls into one must include its header, as GamePlayTips.cpp does for
// Button and RectTransform.
class Animator;
class Button;
class Node;
class NodeTemplate;
class RectTransform;
class Slider;
class Text;
} // namespace engine

namespace Game::Components {
class NoticeTip;
}

namespace Game::UI::Hud {

// The setters and slots below need only the names of these three. Code that spawns or closes a
// widget includes the widget's own header.
class CashEnoughTipWidget;
class SpecialLevelOpenTipWidget;
class SpecialLevelTipWidget;

// Every element is set in the scene; the three widgets arrive from their templates while the panel is shown.
// The view owns the panel's flows, so work that outlives a showing (widget loads, card and coin flights, video
// answers) reaches them through a handle to the view, never through the showing's mediator.
class GamePlayHudView : public BaseHudWithModel<Domain::GameModel> {
public:
    // A showing begins with its services and fresh per-showing state, and ends when the panel is hidden.
    void BeginShowing(GamePlayHudServices services);
    // Lowers the flag and nothing else: services, widget slots and reward flags keep their values,
    // so work that finishes after the hide can still read them through the view.
    void EndShowing() { _showing = false; }
    // A live handle proves that the view exists, not that the panel is up. Late callbacks that
    // care about the difference have to ask here.
    bool IsShowing() const { return _showing; }
    // GamePlayTips dereferences the model and config from here without a test, so its methods may
    // run only once a showing has supplied them. HintFlow checks both for null and can be asked
    // earlier.
    const GamePlayHudServices& Services() const { return _services; }

    // The flow accessors hand out references to members of this view, valid only as long as the
    // view itself. A late callback therefore resolves its view handle first and then calls, for
    // example, view->Tips().GotoShop().
    GamePlayAids& Aids() { return _aids; }
    GamePlayGifts& Gifts() { return _gifts; }
    GamePlayChallenge& Challenge() { return _challenge; }
    // Lets code that holds a const view query the challenge without being able to change it.
    const GamePlayChallenge& Challenge() const { return _challenge; }
    GamePlayTips& Tips() { return _tips; }
    GamePlayTutorialHint& Hint() { return _hint; }
    // The hint aid and the "no way forward" notice, both on the board solver's verdict.
    HintFlow& HintAid() { return _hintAid; }
    NoWayForwardFlow& NoWayForward() { return _noWayForward; }

    engine::Text* LvlText() const { return _lvlText; }
    engine::Button* SettingsButton() const { return _settingsButton; }
    engine::Button* MenuButton() const { return _menuButton; }
    engine::Button* ShopButton() const { return _shopButton; }
    engine::Button* ResetButton() const { return _resetButton; }
    engine::Button* StepBackButton() const { return _stepBackButton; }
    engine::Button* AddPillarButton() const { return _addPillarButton; }
    engine::Button* TraditionalSetupButton() const { return _traditionalSetupButton; }
    engine::Text* SpecialTipText() const { return _specialTipText; }
    engine::Text* BottomTipText() const { return _bottomTipText; }
    engine::Node* GuideObj1() const { return _guideObj1; }
    engine::Node* GuideObj2() const { return _guideObj2; }
    engine::Text* GuideTipText1() const { return _guideTipText1; }
    engine::Text* GuideTipText2() const { return _guideTipText2; }
    engine::RectTransform* BtnRoot() const { return _btnRoot; }
    // Where the panel's pop-ups (the challenge's start, leave, fail and reward dialogs, the "no way forward"
    // notice) stand: a full-screen node made on first use after every element of the panel, so a widget loaded
    // later into the button root is still drawn under them and never takes a tap meant for them.
    engine::Node& ModalLayer();
    static constexpr std::string_view ModalLayerName = "modalLayer";
    engine::Node* StepBackAdObj() const { return _stepBackAdObj; }
    engine::Node* AddPillarAdObj() const { return _addPillarAdObj; }
    engine::Text* StepBackCountText() const { return _stepBackCountText; }
    engine::Text* AddPillarCountText() const { return _addPillarCountText; }
    engine::Button* LeaderBoardButton() const { return _leaderBoardButton; }
    engine::Button* ShareButton() const { return _shareButton; }
    engine::Button* SpecialModelBtn() const { return _specialModelBtn; }
    engine::Button* BackModelBtn() const { return _backModelBtn; }
    engine::Text* SpecialLevelProgress() const { return _specialLevelProgress; }
    engine::Node* SpecialLevelProgressObj() const { return _specialLevelProgressObj; }
    engine::Slider* SpecialLevelProgressSlider() const { return _specialLevelProgressSlider; }
    engine::Node* SpecialLevelChallengeTipObj() const { return _specialLevelChallengeTipObj; }
    engine::RectTransform* CoinMoveEndTran() const { return _coinMoveEnd; }
    engine::Slider* GiftSlider() const { return _giftSlider; }
    engine::Text* NowGiftSchedule() const { return _nowGiftSchedule; }
    engine::Node* Gift() const { return _gift; }
    engine::Node* CloseGift() const { return _closeGift; }
    engine::Node* OpenGift() const { return _openGift; }
    engine::Button* GiftBtn() const { return _giftBtn; }
    engine::Animator* GiftReadyAnimator() const { return _giftReadyAnimator; }
    engine::Node* CenterTarget() const { return _centerTarget; }
    engine::Node* OpenGiftObjectParent() const { return _openGiftObjectParent; }
    engine::Node* CashIcon() const { return _cashIcon; }
    const engine::AssetAddress& RewardItem() const { return _rewardItem; }
    engine::Node* StepBackInitPos() const { return _stepBackInitPos; }
    engine::Node* AddPillarInitPos() const { return _addPillarInitPos; }
    engine::Node* CoinInitPos() const { return _coinInitPos; }
    engine::Node* BoxTipRoot() const { return _boxTipRoot; }
    engine::Node* GiftTrans() const { return _giftTrans; }
    engine::Button* SubscriptionBtn() const { return _subscriptionBtn; }
    engine::Node* SubscriptionTipObj() const { return _subscriptionTipObj; }
    engine::Button* SubscriptionGetRewardBtn() const { return _subscriptionGetRewardBtn; }
    engine::Node* ShopRedDotObj() const { return _shopRedDotObj; }
    engine::Node* SubscriptionRedDotObj() const { return _subscriptionRedDotObj; }

    // Null until the load has finished, and still null after a failed one, so callers must test
    // the result. The same holds for the two widget getters below.
    SpecialLevelTipWidget* GetSpecialLevelTipWidget() const { return _specialLevelTipWidget; }
    // Stores the pointer and does not destroy a widget already in the slot. A non-null slot also
    // makes the loaders in GamePlayTips return early.
    void SetSpecialLevelTipWidget(SpecialLevelTipWidget* widget) { _specialLevelTipWidget = widget; }
    SpecialLevelOpenTipWidget* GetSpecialLevelOpenTipWidget() const { return _specialLevelOpenTipWidget; }
    void SetSpecialLevelOpenTipWidget(SpecialLevelOpenTipWidget* widget) { _specialLevelOpenTipWidget = widget; }
    CashEnoughTipWidget* GetCashEnoughTipWidget() const { return _cashEnoughTipWidget; }
    void SetCashEnoughTipWidget(CashEnoughTipWidget* widget) { _cashEnoughTipWidget = widget; }

    // The reward card template once loaded from RewardItem(); kept for the whole run.
    std::shared_ptr<const engine::NodeTemplate> RewardItemTemplate;
    // Taps accepted while the box flies or a subscription flight is on its way; each extra tap would pay again.
    bool GiftOpening = false;
    bool SubscriptionRewarding = false;

    engine::Text* _lvlText = nullptr;
    engine::Text* _cashText = nullptr;
    engine::Button* _settingsButton = nullptr;
    engine::Button* _menuButton = nullptr;
    engine::Button* _shopButton = nullptr;
    engine::Button* _resetButton = nullptr;
    engine::Button* _stepBackButton = nullptr;
    engine::Button* _addPillarButton = nullptr;
    engine::Button* _traditionalSetupButton = nullptr;
    engine::Text* _specialTipText = nullptr;
    engine::Text* _bottomTipText = nullptr;
    engine::Node* _guideObj1 = nullptr;
    engine::Node* _guideObj2 = nullptr;
    engine::Text* _guideTipText1 = nullptr;
    engine::Text* _guideTipText2 = nullptr;
    engine::RectTransform* _btnRoot = nullptr;
    engine::Node* _modalLayer = nullptr;
    engine::Node* _stepBackAdObj = nullptr;
    engine::Node* _addPillarAdObj = nullptr;
    engine::Text* _stepBackCountText = nullptr;
    engine::Text* _addPillarCountText = nullptr;
    engine::Button* _leaderBoardButton = nullptr;
    engine::Button* _shareButton = nullptr;
    engine::Button* _specialModelBtn = nullptr;
    engine::Button* _backModelBtn = nullptr;
    engine::Text* _specialLevelProgress = nullptr;
    engine::Node* _specialLevelProgressObj = nullptr;
    engine::Slider* _specialLevelProgressSlider = nullptr;
    engine::Node* _specialLevelChallengeTipObj = nullptr;
    engine::RectTransform* _coinMoveEnd = nullptr;
    engine::Slider* _giftSlider = nullptr;
    engine::Text* _nowGiftSchedule = nullptr;
    engine::Node* _gift = nullptr;
    engine::Node* _closeGift = nullptr;
    engine::Node* _openGift = nullptr;
    engine::Button* _giftBtn = nullptr;
    engine::Animator* _giftReadyAnimator = nullptr;
    engine::Node* _centerTarget = nullptr;
    engine::Node* _openGiftObjectParent = nullptr;
    engine::Node* _cashIcon = nullptr;
    engine::AssetAddress _rewardItem;
    engine::Node* _stepBackInitPos = nullptr;
    engine::Node* _addPillarInitPos = nullptr;
    engine::Node* _coinInitPos = nullptr;
    engine::Node* _boxTipRoot = nullptr;
    engine::Node* _giftTrans = nullptr;
    engine::Button* _subscriptionBtn = nullptr;
    engine::Node* _subscriptionTipObj = nullptr;
    engine::Button* _subscriptionGetRewardBtn = nullptr;
    // Follows the same condition as the go-to-shop tip, but without the once-per-level limit: it
    // stays lit on later checks while the coins still suffice.
    engine::Node* _shopRedDotObj = nullptr;
    // Answers a tap that does nothing else (share, step back with nothing to undo).
    Components::NoticeTip* _noticeTip = nullptr;
    engine::Node* _subscriptionRedDotObj = nullptr;
    // Filled by a coroutine. If two loads overlap, the one that finishes second destroys the
    // widget it spawned and leaves this slot alone.
    SpecialLevelTipWidget* _specialLevelTipWidget = nullptr;
    // Doubles as the sign that the special level button may appear, so the load must fill it
    // before calling ShowSpecialModelBtn.
    SpecialLevelOpenTipWidget* _specialLevelOpenTipWidget = nullptr;
    // ShowShopTip does nothing while this is null, so the load runs that check again once the slot
    // is filled.
    CashEnoughTipWidget* _cashEnoughTipWidget = nullptr;

protected:
    // The subscription button opens its tip and a tap on the challenge invitation closes it.
    void Awake() override;
    // An empty override also keeps a base version from running. Switching the node on or off
    // therefore does nothing here; BeginShowing and EndShowing mark the bounds of a showing.
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Domain::GameModel* model) override;

private:
    void OpenSubscriptionTip();
    void CloseChallengeTip();

    // Declared ahead of the flows, so it is built before them and destroyed after them. A flow's
    // destructor can still reach the services through the view.
    GamePlayHudServices _services;
    bool _showing = false;
    // Each flow receives the view while it is still being constructed, so a flow's constructor may
    // keep the reference but must not rely on members declared after it. The stored reference also
    // ties the flow to this one object: the view has to stay at its address.
    GamePlayAids _aids{*this};
    GamePlayGifts _gifts{*this};
    GamePlayChallenge _challenge{*this};
    GamePlayTips _tips{*this};
    GamePlayTutorialHint _hint{*this};
    // Its destructor removes its click listener from the hint button. It looks the widget up
    // through a handle, so the widget may already be gone by then.
    HintFlow _hintAid{*this};
    NoWayForwardFlow _noWayForward{*this};
};

} // namespace Game::UI::Hud
