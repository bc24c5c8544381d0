/*
 * Loads tip widgets from templates into slots of the panel's view and decides when the shop and
 * challenge invitations show. Two of the loads end in a callback that puts the widget in its
 * starting state and runs its check again through view.Tips(), because that check can show nothing
 * until the widget is there. The third is a coroutine, so a caller can wait for it. The view may
 * go away while a load runs, so it is reached through a handle afterwards.
 */
#include "game/ui/hud/gameplay/GamePlayTips.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"
#include "game/ui/hud/widget/CashEnoughTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelOpenTipWidget.hpp"
#include "game/ui/hud/widget/SpecialLevelTipWidget.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>

#include <string>
#include <type_traits>

namespace Game::UI::Hud {

namespace {

using GamePlaySteps::IsSpecialMode;
using GamePlaySteps::Loader;
using HudNodes::SetShown;

// Spawns a loaded widget template hidden, a dialog in the panel's modal layer and a tip under _btnRoot; nullptr
// when the template lacks W.
template <class W> W* SpawnWidget(GamePlayHudView& view, const engine::NodeTemplate& widgetTemplate)
{
    // Decided at compile time from W: the two SpecialLevel widgets are the dialogs. Any other W
    // goes under _btnRoot, or under the view's own node when there is no _btnRoot.
    constexpr bool dialog = std::is_same_v<W, SpecialLevelOpenTipWidget> || std::is_same_v<W, SpecialLevelTipWidget>;
    engine::Node* parent = dialog                     ? &view.ModalLayer()
                           : view._btnRoot != nullptr ? &view._btnRoot->GetNode()
                                                      : &view.GetNode();
    engine::Node* node = widgetTemplate.SpawnOne(view.GetNode().GetWorld(), parent);
    if (node == nullptr) {
        return nullptr;
    }
    node->SetActive(false);
    W* widget = node->GetComponent<W>();
    if (widget == nullptr) {
        engine::EngineLog::Error("GamePlayHudMediator: the widget template " + widgetTemplate.File() +
                                 " has no widget component");
    }
    return widget;
}

// Loads a tip widget once per view into its slot, then runs the widget's own first step on it.
template <class W, class OnLoaded>
void LoadTipWidget(GamePlayHudView& view, std::string_view address, W* GamePlayHudView::*slot, OnLoaded onLoaded)
{
    if (view.*slot != nullptr) {
        return;
    }
    const engine::Handle<GamePlayHudView> handle(&view);
    Loader().LoadAsset<engine::NodeTemplate>(
        std::string(address), [handle, slot, onLoaded](const engine::AssetOperation<engine::NodeTemplate>& operation) {
            GamePlayHudView* current = handle.Get();
            // The slot is tested a second time because two calls can both start before either load
            // ends; the later one then spawns nothing.
            if (!operation.Succeeded || current == nullptr || current->*slot != nullptr) {
                return;
            }
            if (W* widget = SpawnWidget<W>(*current, *operation.Result)) {
                current->*slot = widget;
                onLoaded(*current, *widget);
            }
        });
}

} // namespace

void GamePlayTips::LoadCashEnoughTipWidget()
{
    LoadTipWidget(_view, CashEnoughTipName, &GamePlayHudView::_cashEnoughTipWidget,
                  [](GamePlayHudView& view, CashEnoughTipWidget& widget) {
                      // Closed first, so a tip that is not due stays out of sight.
                      widget.CloseWidget();
                      view.Tips().ShowShopTip();
                  });
}

void GamePlayTips::LoadSpecialLevelOpenTipWidget()
{
    LoadTipWidget(_view, SpecialLevelOpenTipName, &GamePlayHudView::_specialLevelOpenTipWidget,
                  [](GamePlayHudView& view, SpecialLevelOpenTipWidget& widget) {
                      widget.GetNode().SetActive(false);
                      view.Tips().ShowSpecialModelBtn();
                  });
}

engine::Task<void> GamePlayTips::LoadSpecialLevelTipWidget()
{
    if (_view._specialLevelTipWidget != nullptr) {
        co_return;
    }
    // Read before the first suspension: the view may be gone when the load completes.
    const engine::Handle<GamePlayHudView> viewHandle(&_view);
    engine::AssetOperation<engine::NodeTemplate> operation =
        co_await Loader().LoadAssetAsync<engine::NodeTemplate>(std::string(SpecialLevelTipName));
    // From here on only `view` is used: neither _view nor this can be relied on after the wait.
    GamePlayHudView* view = viewHandle.Get();
    if (!operation.Succeeded || view == nullptr) {
        co_return;
    }
    if (auto* widget = SpawnWidget<SpecialLevelTipWidget>(*view, *operation.Result)) {
        // Two overlapping calls can both get this far. The first keeps the slot, and the second
        // destroys the copy it has just spawned.
        if (view->_specialLevelTipWidget == nullptr) {
            view->_specialLevelTipWidget = widget;
        } else {
            view->GetNode().GetWorld().Destroy(&widget->GetNode());
        }
    }
}

// True while at least one of the two lists is not used up. With 10 Players and 6 Grounds, a
// SkipCount of 10 and a BackgroundCount of 5 still pass.
bool GamePlayTips::CanBuyShopItem(const Domain::GameModel& model, const Config::GameConfig& config)
{
    return model.SkipCount < static_cast<int>(config.Players.size()) ||
           model.BackgroundCount < static_cast<int>(config.Grounds.size());
}

void GamePlayTips::ShowShopTip()
{
    const GamePlayHudServices& services = _view.Services();
    // Leaves before the red dot is touched, so in these cases the dot keeps its earlier state.
    if (IsSpecialMode() || services.model->Level <= 2 || _view._cashEnoughTipWidget == nullptr) {
        return;
    }
    const Domain::GameModel& model = *services.model;
    // The shop's own random-buy prices: a step of 150 here promised buys the shop then refused.
    const int start = services.config->ShopItemStartBuyCoin;
    const int step = services.config->ShopItemBuyAddCoin;
    // Both prices must be met, so the dearer one decides. With a start of 200, a step of 100,
    // SkipFactor 2 and BackGroundFactor 3 the prices are 400 and 500: 450 coins are not enough,
    // 500 are.
    const bool due = model.Cash >= start + model.SkipFactor * step &&
                     model.Cash >= start + model.BackGroundFactor * step && CanBuyShopItem(model, *services.config);
    // _shopTipLevel starts at 0 and levels up to 2 have already returned above, so the first due
    // call of a view passes this test.
    if (due && _shopTipLevel != model.Level) {
        _shopTipLevel = model.Level;
        const engine::Handle<GamePlayHudView> handle(&_view);
        _view._cashEnoughTipWidget->ShowGotoShopTip([handle] {
            if (GamePlayHudView* view = handle.Get()) {
                view->Tips().GotoShop();
            }
        });
    }
    // Unlike the tip, the dot follows `due` on each call that gets here, so it goes off again at
    // the next call after the coins are spent.
    SetShown(_view._shopRedDotObj, due);
}

void GamePlayTips::ShowSpecialModelBtn()
{
    // The button waits for the widget as well as for level 5. A call made before the load ends
    // hides it, and the load's callback then calls again.
    const bool shown =
        _view.Services().model->Level >= 5 && !IsSpecialMode() && _view._specialLevelOpenTipWidget != nullptr;
    SetShown(_view._specialModelBtn, shown);
}

void GamePlayTips::GotoShop()
{
    if (_view._cashEnoughTipWidget != nullptr) {
        _view._cashEnoughTipWidget->CloseWidget();
    }
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    // The manager is read up front and the menu goes up before this panel is hidden, so nothing of
    // _view is needed after the hide.
    Managers::HudManager* huds = _view.Services().hudManager;
    huds->ShowSingle<MenuHudMediator>();
    huds->HideAdditional<GamePlayHudMediator>();
}

} // namespace Game::UI::Hud
