/*
 * Runs the skin and ground shop: it builds one record and one slot per configured item, previews
 * and selects owned ones, and sells locked ones for coins. Skins and grounds go through the same
 * building and random-buy code, switched by a flag. The shared pointers in _models and
 * _groundModels keep the records alive, while slots, buy lists and the clicked pointers refer to
 * them by raw pointer. A purchase changes the game model first, then refreshes the record, whose
 * SetChanged makes the slot redraw.
 */
#include "game/ui/hud/players/PlayersHudMediator.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/config/Lang.hpp"
#include "game/core/Timer.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/PlayerModel.hpp"
#include "game/level/PlayerView.hpp"
#include "game/logger/Log.hpp"
#include "game/managers/GameManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/core/PanelSteps.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/players/PlayerSlotView.hpp"
#include "game/ui/hud/players/SkinPreview.hpp"
#include "game/ui/hud/players/SkinShopVideoCoins.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/Random.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/task/Task.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace Game::UI::Hud {

namespace {

using Level::PlayerModel;
using SlotClick = engine::Delegate<void(PlayerModel*, bool)>;

constexpr std::string_view NotEnoughCashTip = "没有足够的金币购买!";
constexpr std::string_view RandomBuyHintTip = "点击这里可以随机购买一个!";

using HudNodes::SetShown;
using HudNodes::SetText;
using PanelSteps::SaveAndNotify;

} // namespace

void PlayersHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&PlayersHudMediator::_context, &PlayersHudMediator::_config, &PlayersHudMediator::_hudManager,
              &PlayersHudMediator::_gameManager, &PlayersHudMediator::_timer, &PlayersHudMediator::_gameStateManager,
              &PlayersHudMediator::_gameView>();
}

void PlayersHudMediator::Show()
{
    _randomCoin = _config->ShopItemStartBuyCoin;
    _addCoin = _config->ShopItemBuyAddCoin;
    Domain::GameModel& model = *_gameManager->Model;
    _view->SetModel(&model);
    // The clicked indices start at -1 so that the preview made while the slots are built is not
    // mistaken for a repeated press and dropped.
    _clickedModelIndex = -1;
    _clickedGroundModelIndex = -1;

    BuildSlots(false);
    // The height is fitted after the slots are in the container, as it depends on them.
    HudNodes::FitGridHeight(_view->_container);
    BuildSlots(true);
    HudNodes::FitGridHeight(_view->_groundContainer);

    PanelButtons::Listen(Buttons());
    _timer->TICK().Add(engine::Delegate<void()>::Bind<&PlayersHudMediator::OnTick>(this));

    _videoCoins.Begin(*_view, _gameManager->Model, ShowingToken());

    ApplyTabState();
    SetText(_view->_randomCoinText, std::to_string(RandomSkinPrice()));

    ReportManager::Instance().ReportOpenSkinShop(model.Level, model.Cash, model.GetHaveSkinsCount());
}

void PlayersHudMediator::Hide()
{
    using D = engine::Delegate<void()>;
    _timer->TICK().Remove(D::Bind<&PlayersHudMediator::OnTick>(this));

    // The handler comes off before the node is destroyed, since destruction waits for the end of
    // the frame and a slot could otherwise still call this mediator.
    auto drop = [](std::vector<PlayerSlotView*>& slots, SlotClick handler) {
        for (PlayerSlotView* slot : slots) {
            slot->ON_SLOT_CLICK.Remove(handler);
            slot->GetNode().GetWorld().Destroy(&slot->GetNode());
        }
        slots.clear();
    };
    drop(_view->_slotViews, SlotClick::Bind<&PlayersHudMediator::OnPlayerSlotClick>(this));
    drop(_view->_groundSlotViews, SlotClick::Bind<&PlayersHudMediator::OnGroundSlotClick>(this));
    // The slots still observe the records until they are destroyed at the end of the frame; they check lifetimes.
    _models.clear();
    _groundModels.clear();
    // These lists and the clicked pointers hold raw addresses of the records released above, so
    // they must be emptied along with them.
    _needBuyModels.clear();
    _needBuyGroundModels.clear();
    _clickedModel = nullptr;
    _clickedGroundModel = nullptr;
    PanelButtons::Unlisten(Buttons());
}

// Show and Hide both take their bindings from this one table, so a button added here is subscribed
// and unsubscribed alike. The array size has to match the number of entries.
std::array<PanelButtons::Binding, 7> PlayersHudMediator::Buttons()
{
    using D = engine::Delegate<void()>;
    return {{
        {_view->_buyButton, D::Bind<&PlayersHudMediator::OnBuyButtonClick>(this)},
        {_view->_selectButton, D::Bind<&PlayersHudMediator::OnSelectButtonClick>(this)},
        {_view->_randomBuyButton, D::Bind<&PlayersHudMediator::OnRandomBuyButtonClick>(this)},
        {_view->_adGetCashButton, D::Bind<&PlayersHudMediator::OnAdGetCashButtonClick>(this)},
        {_view->_playerModelButton, D::Bind<&PlayersHudMediator::OnPlayerModelButtonClick>(this)},
        {_view->_playerGroundButton, D::Bind<&PlayersHudMediator::OnPlayerGroundButtonClick>(this)},
        {_view->_backBtn, D::Bind<&PlayersHudMediator::OnBackButtonClick>(this)},
    }};
}

// Builds one tab. The flag picks the container, lists and handler once, and the loop then works on
// those references. For each item it makes the record, spawns a slot, previews the item if it is
// the current choice, and notes it as buyable if it is not owned. A missing template leaves the
// tab without slots, but the records are still made.
void PlayersHudMediator::BuildSlots(bool grounds)
{
    Domain::GameModel& model = *_gameManager->Model;
    engine::RectTransform* container = grounds ? _view->_groundContainer : _view->_container;
    std::vector<PlayerSlotView*>& slots = grounds ? _view->_groundSlotViews : _view->_slotViews;
    std::vector<std::shared_ptr<PlayerModel>>& models = grounds ? _groundModels : _models;
    std::vector<PlayerModel*>& needBuy = grounds ? _needBuyGroundModels : _needBuyModels;
    const SlotClick tap = grounds ? SlotClick::Bind<&PlayersHudMediator::OnGroundSlotClick>(this)
                                  : SlotClick::Bind<&PlayersHudMediator::OnPlayerSlotClick>(this);
    const std::size_t count = grounds ? _config->Grounds.size() : _config->Players.size();
    if (!_view->_playerSlotPrefab) {
        engine::EngineLog::Error("PlayersHudView: no slot template is set; the shop shows no slots");
    }

    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<PlayerModel> item;
        if (grounds) {
            // The list gives the order and the index, the map gives the data. An index without
            // data is logged and skipped, so with items 0, 1 and 2 and no data for 1, the slots
            // are numbered 0 and 2.
            const int index = _config->Grounds[i].Index;
            auto found = _config->GroundMap.find(index);
            if (found == _config->GroundMap.end() || found->second == nullptr) {
                engine::EngineLog::Error("PlayersHudMediator: ground style " + std::to_string(index) +
                                         " is missing from the ground map");
                continue;
            }
            item = std::make_shared<PlayerModel>(*found->second, model);
        } else {
            const int index = _config->Players[i].Index;
            auto found = _config->PlayersMap.find(index);
            if (found == _config->PlayersMap.end() || found->second == nullptr) {
                engine::EngineLog::Error("PlayersHudMediator: skin " + std::to_string(index) +
                                         " is missing from the skin map");
                continue;
            }
            item = std::make_shared<PlayerModel>(*found->second, model);
        }

        PlayerSlotView* slot = nullptr;
        if (_view->_playerSlotPrefab) {
            engine::Node* node = _view->_playerSlotPrefab.Spawn(_view->GetNode().GetWorld(),
                                                                container != nullptr ? &container->GetNode() : nullptr);
            slot = node != nullptr ? node->GetComponent<PlayerSlotView>() : nullptr;
            if (node != nullptr && slot == nullptr) {
                engine::EngineLog::Error("PlayersHudView: slot template " + _view->_playerSlotPrefab.Address +
                                         " has no PlayerSlotView; the copy is removed");
                node->GetWorld().Destroy(node);
            }
        }
        // The record is stored even when no slot could be made, so the item can still be the
        // current choice or be bought at random.
        models.push_back(item);
        if (slot != nullptr) {
            // Numbered, so a script or a test can press one slot by its path.
            slot->GetNode().SetName((grounds ? "GroundSlot" : "PlayerSlot") + std::to_string(i));
            slot->GetNode().SetActive(true);
            slot->SetModel(item.get());
            slots.push_back(slot);
        }

        // The saved choice is compared by Index, not by position in the list, while the position i
        // is what is remembered for the slot.
        const int selected = grounds ? model.SelectedGroundID : model.SelectedPlayer;
        if (item->Index == selected) {
            (grounds ? _selectedGroundSlotIndex : _selectedSlotIndex) = static_cast<int>(i);
            // This runs inside the loop, so it reaches the records made up to this point, not the
            // ones that follow.
            MarkSelected(models, *item);
            if (grounds) {
                // The handler is called with false, so opening the shop is not reported as a
                // switch made by the player.
                OnGroundSlotClick(item.get(), false);
            } else {
                OnPlayerSlotClick(item.get(), false);
            }
        }
        if (slot != nullptr) {
            slot->ON_SLOT_CLICK.Add(tap);
        }
        if (!item->IsBeenBought) {
            // Items are added in configuration order, which RandomBuy relies on when it takes the
            // first entry for the first skin.
            needBuy.push_back(item.get());
        }
    }
}

// Compares addresses, so the record passed in must be one held in the list; a copy with the same
// Index would clear the mark everywhere. All records are notified, which lets the previous choice
// redraw without its mark.
void PlayersHudMediator::MarkSelected(std::vector<std::shared_ptr<PlayerModel>>& models, const PlayerModel& selected)
{
    for (const std::shared_ptr<PlayerModel>& item : models) {
        item->IsSelected = item.get() == &selected;
        item->SetChanged();
    }
}

// The price grows by a fixed step per random skin purchase, as RandomBuy raises SkipFactor by one
// each time. With a base of 100, a step of 50 and a factor of 3 it is 250.
int PlayersHudMediator::RandomSkinPrice() const
{
    return _randomCoin + _gameManager->Model->SkipFactor * _addCoin;
}

// Grounds share the base and step with skins but have a counter of their own, so buying a skin
// leaves this price as it was.
int PlayersHudMediator::RandomGroundPrice() const
{
    return _randomCoin + _gameManager->Model->BackGroundFactor * _addCoin;
}

void PlayersHudMediator::ReportShop(std::string_view event, int id, std::string_view name) const
{
    const Domain::GameModel& model = *_gameManager->Model;
    ReportManager::Instance().ReportShopBehavior(model.Level, model.IsFirstDayUser(), event, id, name);
}

void PlayersHudMediator::ShowTip(std::string_view text)
{
    SetText(_view->_tipText, std::string(text));
    SetShown(_view->_noEnoughMoneyTipObj, true);
}

// Handles both presses and the first preview. A press on the item already previewed does nothing.
// A locked item leaves the preview and selection alone and only shows a tip, which depends on
// whether the random price can be paid. An owned item is previewed, and reported only for a real
// press.
void PlayersHudMediator::OnPlayerSlotClick(PlayerModel* model, bool trigger)
{
    if (model == nullptr || model->Index == _clickedModelIndex) {
        return;
    }
    if (!model->IsBeenBought) {
        // Having exactly the price counts as enough: 250 coins against a price of 250 give the
        // hint to buy, 249 the shortage tip. RandomBuy compares the same way.
        ShowTip(_gameManager->Model->Cash < RandomSkinPrice() ? NotEnoughCashTip : RandomBuyHintTip);
        ReportShop("切换其他皮肤-但是皮肤还没有解锁", -1, "");
        return;
    }
    PreviewPlayer(*model);
    if (trigger) {
        ReportShop("切换其他皮肤", model->Index, model->Label);
    }
}

// Works as the skin handler does, but against the ground index and the ground price, so each tab
// remembers its own last preview.
void PlayersHudMediator::OnGroundSlotClick(PlayerModel* model, bool trigger)
{
    if (model == nullptr || model->Index == _clickedGroundModelIndex) {
        return;
    }
    if (!model->IsBeenBought) {
        ShowTip(_gameManager->Model->Cash < RandomGroundPrice() ? NotEnoughCashTip : RandomBuyHintTip);
        ReportShop("切换其他背景-但是背景还没有解锁", -1, "");
        return;
    }
    PreviewGround(*model);
    if (trigger) {
        ReportShop("切换其他背景", model->Index, model->Label);
    }
}

// Goes further than a preview: an item that is not yet the current choice also becomes it and is
// saved at once. Callers must therefore pass an owned skin, as the slot handler and RandomBuy do.
void PlayersHudMediator::PreviewPlayer(PlayerModel& model)
{
    _clickedModel = &model;
    _clickedModelIndex = model.Index;
    for (const std::shared_ptr<PlayerModel>& item : _models) {
        item->IsClicked = item.get() == &model;
        item->SetChanged();
    }
    if (_view->_playerView != nullptr && !model.PrefabInfos.empty()) {
        // The index is forced into the list: with 3 prefabs, 5 shows number 2 and -1 shows number
        // 0. The check for an empty list must stay in front, because clamp is undefined when its
        // upper limit, here -1, lies below 0.
        const auto shown = static_cast<std::size_t>(
            std::clamp(model.MeshesPresentationIndex, 0, static_cast<int>(model.PrefabInfos.size()) - 1));
        SkinPreview::ShowFigure(engine::Handle<Level::PlayerView>(_view->_playerView),
                                model.PrefabInfos[shown].PrefabName);
    }

    Domain::GameModel& game = *_gameManager->Model;
    // Read before the selection is saved and announced, so the report carries the values from the
    // time of the call.
    const int level = game.Level;
    const int cash = game.Cash;
    const int owned = game.GetHaveSkinsCount();
    // On opening, the previewed item is already the chosen one, so nothing is saved or announced
    // then.
    if (model.Index != game.SelectedPlayer) {
        game.SelectedPlayer = model.Index;
        // The new choice is stored before this call, so a listener that reads SelectedPlayer sees
        // the new skin.
        _gameManager->FireSelectedPlayerChanged();
        SaveAndNotify(game);
        MarkSelected(_models, model);
    }
    ReportManager::Instance().ReportCheckSkin(level, cash, _clickedModelIndex, owned);
}

// Shows the ground in the shop and, when it differs from the saved choice, selects and saves it.
// As with skins, the item must be owned.
void PlayersHudMediator::PreviewGround(PlayerModel& model)
{
    _clickedGroundModel = &model;
    _clickedGroundModelIndex = model.Index;
    for (const std::shared_ptr<PlayerModel>& item : _groundModels) {
        item->IsClicked = item.get() == &model;
        item->SetChanged();
    }

    // The shop and the scene's ground may both be gone when the material arrives.
    SkinPreview::ShowGround(model.materialName, engine::Handle<Level::GroundController>(_gameView->Ground),
                            engine::Handle<engine::MeshRenderer>(_view->_groundMaterial),
                            engine::Handle<engine::Image>(_view->_groundImage));
    // The call above asks for the material by name and may finish later; this one shows what the
    // record holds now.
    SkinPreview::ShowMaterialOn(_view->_groundImage, model.material);
    SetText(_view->_groundNameText, model.Label);

    Domain::GameModel& game = *_gameManager->Model;
    if (model.Index != game.SelectedGroundID) {
        game.SelectedGroundID = model.Index;
        SaveAndNotify(game);
        SkinPreview::ShowMaterialOn(_view->_groundImage, model.material);
        // A style whose material never loaded leaves the ground as it is rather than blank.
        if (_gameView->Ground != nullptr && model.material != nullptr) {
            // The level's ground gets the held material here only when the choice has changed.
            _gameView->Ground->ChangeMaterial(model.material);
        }
    }
}

void PlayersHudMediator::OnPlayerModelButtonClick()
{
    _modelType = ModelType::PlayerMode;
    ApplyTabState();
    ShowRandomPrice();
}

void PlayersHudMediator::OnPlayerGroundButtonClick()
{
    _modelType = ModelType::PlayerGroundMode;
    ApplyTabState();
    ShowRandomPrice();
}

// The on picture of one tab goes with the off picture of the other, so all six nodes follow one
// flag and exactly one tab appears active.
void PlayersHudMediator::ApplyTabState()
{
    const bool ground = _modelType == ModelType::PlayerGroundMode;
    SetShown(_view->_playerGroundOnImage, ground);
    SetShown(_view->_playerModelOffImage, ground);
    SetShown(_view->_playerGroundRoot, ground);
    SetShown(_view->_playerGroundOffImage, !ground);
    SetShown(_view->_playerModelOnImage, !ground);
    SetShown(_view->_playerRoot, !ground);
}

// Has to be called after a tab switch and after a random purchase, as either can change the price.
void PlayersHudMediator::ShowRandomPrice()
{
    const int price = _modelType == ModelType::PlayerGroundMode ? RandomGroundPrice() : RandomSkinPrice();
    SetText(_view->_randomCoinText, std::to_string(price));
}

void PlayersHudMediator::OnRandomBuyButtonClick()
{
    RandomBuy(_modelType == ModelType::PlayerGroundMode);
}

// Buys one locked item of the given kind at the growing random price. The checks for a sold-out
// list, for too few coins and for a clash with the clicked item all return before anything is
// paid. After that come payment, ownership, counters and saving, then the refreshed record and
// preview, and last the buy list and the price label.
void PlayersHudMediator::RandomBuy(bool grounds)
{
    struct Reports {
        std::string_view clicked, soldOut, noCash, bought;
    };
    static constexpr Reports SkinReports{"点击随机购买皮肤", "点击随机购买皮肤-皮肤已全部买下",
                                         "点击随机购买皮肤-但是钱不够", "点击随机购买皮肤-购买皮肤成功"};
    static constexpr Reports GroundReports{"点击随机购买背景", "点击随机购买背景-但是背景已被买完",
                                           "点击随机购买背景-但是钱不够", "点击随机购买背景-购买背景"};
    const Reports& reports = grounds ? GroundReports : SkinReports;
    // This must be a reference, since the bought item is erased from the member list at the end.
    std::vector<PlayerModel*>& needBuy = grounds ? _needBuyGroundModels : _needBuyModels;

    ReportShop(reports.clicked, -1, "");
    if (needBuy.empty()) {
        ReportShop(reports.soldOut, -1, "");
        return;
    }
    Domain::GameModel& game = *_gameManager->Model;
    const int price = grounds ? RandomGroundPrice() : RandomSkinPrice();
    if (game.Cash < price) {
        ShowTip(NotEnoughCashTip);
        ReportShop(reports.noCash, -1, "");
        return;
    }
    const int count = static_cast<int>(needBuy.size());
    // The result serves as an index, so the upper bound has to be exclusive: with 4 items left,
    // only 0 to 3 are valid.
    const int r = engine::Random::Range(0, count);
    // With exactly one skin owned, the first skin bought is the first unowned skin in configuration order.
    const bool firstSkin = !grounds && count == static_cast<int>(_config->PlayersMap.size()) - 1;
    // With 10 skins in the map and 9 still locked, entry 0 is taken; with 8 locked, the drawn
    // index r decides.
    PlayerModel* item = needBuy[static_cast<std::size_t>(firstSkin ? 0 : r)];
    // The clicked item got there by being previewed, which needs an owned one, so finding it in
    // the buy list means the lists disagree and nothing is charged.
    if (item == (grounds ? _clickedGroundModel : _clickedModel)) {
        Log::Error("购买出错");
        return;
    }

    game.Cash -= price;
    if (grounds) {
        Domain::GameModel::SavePlayerGroundBeenBought(item->Index, "InGame");
        game.SetChanged();
        Domain::Counters::Add(game.BackgroundCount, 1);
        // The factor feeds the price: at a step of 50, the next ground costs 50 more.
        Domain::Counters::Add(game.BackGroundFactor, 1);
    } else {
        game.SavePlayerBeenBought(item->Index, "InGame");
        game.SetChanged();
        Domain::Counters::Add(game.SkipCount, 1);
        Domain::Counters::Add(game.SkipFactor, 1);
    }
    // Saving waits until coins and counters have both changed, so that they are stored together.
    game.Save();

    if (grounds) {
        // The record takes its ownership from the game model, so it is updated after the purchase
        // is stored there; the slot then drops its lock when SetChanged redraws it.
        item->UpdateGroundModel(game);
        item->SetChanged();
        PreviewGround(*item);
    } else {
        item->UpdateModel(game);
        item->SetChanged();
        PreviewPlayer(*item);
    }
    // Erasing the result of find without a check needs the item to be present. It was taken from
    // this list above, and no step in between removes it.
    needBuy.erase(std::find(needBuy.begin(), needBuy.end(), item));
    ShowRandomPrice();
    ReportShop(reports.bought, item->Index, item->Label);
}

// Sells the clicked skin at its own fixed price. Unlike a random purchase it leaves SkipFactor
// alone, so the random price does not rise.
void PlayersHudMediator::OnBuyButtonClick()
{
    PlayerModel* item = _clickedModel;
    // Buying an owned skin again would only take the coins.
    if (item == nullptr || item->IsBeenBought) {
        return;
    }
    Domain::GameModel& game = *_gameManager->Model;
    if (game.Cash < item->Price) {
        _hudManager->ShowAdditional<NotEnoughCashHudMediator>();
        return;
    }
    game.Cash -= item->Price;
    game.SavePlayerBeenBought(item->Index, "InGame");
    SaveAndNotify(game);
    item->UpdateModel(game);
    item->SetChanged();
    // An owned skin must leave the buy list, or RandomBuy could sell it a second time. This form
    // also copes with an item that is not in the list.
    _needBuyModels.erase(std::remove(_needBuyModels.begin(), _needBuyModels.end(), item), _needBuyModels.end());
    RefreshButtons();
}

// Stores the clicked skin as the choice, announces it, then closes the panel and starts play.
void PlayersHudMediator::OnSelectButtonClick()
{
    PlayerModel* item = _clickedModel;
    if (item == nullptr) {
        return;
    }
    Domain::GameModel& game = *_gameManager->Model;
    game.SelectedPlayer = item->Index;
    _gameManager->FireSelectedPlayerChanged();
    SaveAndNotify(game);
    MarkSelected(_models, *item);
    RefreshButtons();
    // The menu would otherwise stay over the level that starts.
    States::GameStateManager* states = _gameStateManager.Get();
    // The state manager was copied to a local first, so the switch below reads no member of this
    // mediator once the panel has closed.
    _hudManager->HideSingle();
    states->SwitchToState<States::GamePlayState>();
}

// The two buttons exclude each other: a locked skin shows buy, an owned one shows select, and the
// skin already selected shows neither.
void PlayersHudMediator::RefreshButtons()
{
    const PlayerModel* item = _clickedModel;
    if (item == nullptr) {
        return;
    }
    SetText(_view->_buyButtonText, std::string(Config::Lang::BuyDesc()) + "\n" + std::to_string(item->Price));
    SetShown(_view->_buyButton, !item->IsBeenBought);
    SetShown(_view->_selectButton, item->IsBeenBought && !item->IsSelected);
}

void PlayersHudMediator::OnAdGetCashButtonClick()
{
    _videoCoins.OnAdGetCashButtonClick();
}

void PlayersHudMediator::OnTick()
{
    _videoCoins.OnTick();
}

void PlayersHudMediator::OnBackButtonClick()
{
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        // The camera's mask is reset before the shop closes, and is skipped when no camera manager
        // exists.
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::Everthing);
    }
    Managers::HudManager* huds = _hudManager.Get();
    huds->HideSingle();
    GamePlayHudMediator::ReturnToPlay(*huds, *_gameStateManager);
}

} // namespace Game::UI::Hud
