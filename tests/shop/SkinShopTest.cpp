// The menu screen and the skin shop over the real game: prices, slot taps, purchases, the video cool-down.
#include "CompleteFixture.hpp"
#include "PlayerRecords.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerModel.hpp"
#include "game/level/PlayerView.hpp"
#include "game/states/GameMenuState.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"
#include "game/ui/hud/players/PlayerSlotView.hpp"
#include "game/ui/hud/players/PlayersHudMediator.hpp"
#include "game/utils/TimeUtil.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/Random.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/RenderTexture.hpp>
#include <engine/ui/AspectRatioFitter.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/GridLayoutGroup.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RawImage.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <string>

namespace {

using Game::UI::Hud::ModelType;
using Game::UI::Hud::PlayersHudMediator;
using Game::UI::Hud::PlayersHudView;

using gs::test::ModelAt;

// Fixture that drives the skin shop through the real game: a test boots a level, opens the menu,
// taps buttons through the event system, runs some frames and then reads the result from the
// model, the saved model, the preferences, the log and the view. Shop() and View() look the open
// shop up afresh on each call, so they follow it across reboots and reopenings. Configuration and
// preferences belong to the booted game, so a test writes them after the boot, and before the menu
// button when the shop must find them on opening.
class SkinShopTest : public gs::test::CompleteFixture {
protected:
    // Level 3 has no tutorial; the shop opens from the in-level panel's menu button.
    void BootAndOpen(const Game::Domain::GameModel& model, int priceStep = 150)
    {
        // A table of cases boots a fresh game for each; the old one must be gone first.
        runtime.reset();
        // Boot first, then set the prices, then open the shop: its price label is filled as it
        // opens, so the start price and step must be in place before the button is pressed.
        BootInPlay(model);
        Config().ShopItemStartBuyCoin = 500;
        Config().ShopItemBuyAddCoin = priceStep;
        Press(engine::EventSystem::FindButton("menuButton"));
        Frames(2);
        ASSERT_NE(Shop(), nullptr);
    }

    // Finds the shop among the additional HUDs by its dynamic type and returns null while none is
    // open, which the tests use to check that it has closed.
    PlayersHudMediator* Shop() const
    {
        for (const auto& mediator : Huds().AdditionalHuds()) {
            if (auto* shop = dynamic_cast<PlayersHudMediator*>(mediator.get())) {
                return shop;
            }
        }
        return nullptr;
    }
    // Needs an open shop, since it dereferences Shop() without a check. Once the shop has closed,
    // reach its view through the world, as SlotNodesLeft does.
    PlayersHudView& View() const { return *Shop()->GetView(); }

    // Clicks through the current event system instead of calling the handler, so the route from
    // button to mediator is tested too. Click must report the tap as taken, even where the shop
    // then ignores it, as during the video cool-down.
    void Press(engine::Button* button) const
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::EventSystem::Current()->Click(&button->GetNode()));
    }
    // The slot is an index into the view's list, in the order of the configured skins; at() throws
    // for a slot that does not exist.
    void TapSkin(int slot) const { Press(View()._slotViews.at(static_cast<std::size_t>(slot))->_button); }
    void TapGround(int slot) const { Press(View()._groundSlotViews.at(static_cast<std::size_t>(slot))->_button); }

    // Counts the log lines that begin with the report of this event. The event text may hold a
    // hyphen itself, because the search for one starts after the product name label; a line with a
    // hyphen further on is not counted.
    int CountShopEvents(const std::string& event) const
    {
        const std::string line = "【商场行为数据上报】：" + event + " 商品名字：";
        const std::vector<std::string> texts = log.Texts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.rfind(line, 0) == 0 && text.find('-', line.size()) == std::string::npos;
        }));
    }
    // Reads the node's own active flag, not that of its parents. A null node counts as hidden, so
    // an EXPECT_FALSE on this also passes when the node is absent.
    bool Shown(const engine::Node* node) const { return node != nullptr && node->ActiveSelf(); }

    // Counts the children of the slot container after the shop has closed, when Shop() is null and
    // the view has to be found in the world. It gives -1 when there is no view, so a 0 proves that
    // the view is there and its container is empty.
    int SlotNodesLeft() const
    {
        auto* view = runtime->World().FindObjectOfType<PlayersHudView>(true);
        return view != nullptr ? static_cast<int>(view->_container->GetNode().Children().size()) : -1;
    }

    // Walks the columns in order and names the prefab of the first figure that has one. The tests
    // compare just the start of the name, such as "Fruit_", which tells the skin whatever the
    // figure is. A board without figures gives an empty name, which matches no skin.
    std::string BoardFirstModel() const
    {
        auto* level = Root()->Get<Game::Level::LevelView>();
        for (Game::Level::ColumnController* column : level->Columns()) {
            for (Game::Level::PlayerView* figure : column->PlayerViews) {
                if (figure != nullptr && figure->Prefab() != nullptr) {
                    return figure->Prefab()->Name();
                }
            }
        }
        return {};
    }
};

// A price is the start price plus the step times the number held in that tab's factor. Skins use
// SkipFactor and grounds use BackGroundFactor, and neither may move the other.
TEST_F(SkinShopTest, PricesFollowTheirOwnFactorFromTheConfiguredStartAndStep)
{
    struct Case {
        int skipFactor;
        int groundFactor;
        int skinPrice;
        int groundPrice;
    };
    // With start 500 and step 150, the last case gives 500 + 3 * 150 = 950 for a skin and 500 + 1
    // * 150 = 650 for a ground. The cases with one factor at zero would show a price that reads
    // the wrong factor.
    const Case cases[] = {{0, 0, 500, 500}, {1, 0, 650, 500}, {2, 0, 800, 500}, {0, 2, 500, 800}, {3, 1, 950, 650}};
    for (const Case& c : cases) {
        Game::Domain::GameModel model = ModelAt(3, 0);
        model.SkipFactor = c.skipFactor;
        model.BackGroundFactor = c.groundFactor;
        BootAndOpen(model);
        EXPECT_EQ(Shop()->RandomSkinPrice(), c.skinPrice) << c.skipFactor;
        EXPECT_EQ(Shop()->RandomGroundPrice(), c.groundPrice) << c.groundFactor;
        EXPECT_EQ(View()._randomCoinText->GetText(), std::to_string(c.skinPrice)) << "the skin tab opens first";
        // Both tabs share one price label, so it has to be rewritten on each switch, including the
        // way back.
        Press(View()._playerGroundButton);
        EXPECT_EQ(View()._randomCoinText->GetText(), std::to_string(c.groundPrice));
        Press(View()._playerModelButton);
        EXPECT_EQ(View()._randomCoinText->GetText(), std::to_string(c.skinPrice));
    }
}

TEST_F(SkinShopTest, OpeningDrawsThePreviewIntoTheMenuTargetAndReportsTheShopAndTheSelectedSkin)
{
    Game::Domain::GameModel model = ModelAt(3, 120);
    model.SelectedPlayer = 1;
    BootInPlay(model);
    // Ownership lives in the preferences under the skin's index. It is written between the boot
    // and the menu button so that the shop counts skin 1 as owned when it opens; with skin 0 that
    // makes the 2 in both reports.
    runtime->Prefs().SetInt("1PlayerBeenBought", 1);
    Press(engine::EventSystem::FindButton("menuButton"));
    Frames(3);
    ASSERT_NE(Shop(), nullptr);

    EXPECT_EQ(LastReport("openskinshop"), R"({"_level":3,"_havecash":120,"_haveskinnum":2})");
    EXPECT_EQ(LastReport("checkskin"), R"({"_level":3,"_havecash":120,"_skinindex":1,"_haveskinnum":2})");
    EXPECT_EQ(Shop()->ClickedModelIndex(), 1);
    EXPECT_EQ(Shop()->SelectedSlotIndex(), 1);
    EXPECT_EQ(Shop()->ClickedGroundModelIndex(), 0);
    EXPECT_EQ(Shop()->GetModelType(), ModelType::PlayerMode);

    PlayersHudView& view = View();
    ASSERT_EQ(view._slotViews.size(), Config().Players.size());
    ASSERT_EQ(view._groundSlotViews.size(), Config().Grounds.size());
    // Slot 1 alone is highlighted and selected, while the locks start at slot 2, because skins 0
    // and 1 are owned. Slot 0 therefore shows neither mark.
    for (std::size_t i = 0; i < view._slotViews.size(); ++i) {
        EXPECT_EQ(Shown(view._slotViews[i]->_highlightedImage), i == 1) << i;
        EXPECT_EQ(Shown(view._slotViews[i]->_lockedObj), i > 1) << i;
        EXPECT_EQ(Shop()->Models()[i]->IsSelected, i == 1) << i;
    }
    EXPECT_EQ(Shop()->NeedBuyModels().size(), Config().Players.size() - 2);
    EXPECT_TRUE(Shown(view._slotViews[0]->_icon ? &view._slotViews[0]->_icon->GetNode() : nullptr))
        << "the icon shows once its picture arrived";
    EXPECT_EQ(view._coinText->GetText(), "120");
    EXPECT_EQ(view._selectedText->GetText(), "选择");
    EXPECT_TRUE(Shown(view._playerRoot));
    EXPECT_FALSE(Shown(view._playerGroundRoot));
    EXPECT_TRUE(Shown(view._playerModelOnImage));
    EXPECT_FALSE(Shown(view._playerModelOffImage));

    // Eight skins in four columns: two rows of cell plus spacing, and the top padding twice.
    const engine::GridLayoutGroup* grid = view._container->GetNode().GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(view._container->Size().y, 2 * grid->padding.z + 2 * (grid->cellSize.y + grid->spacing.y));

    Game::Level::PlayerView* preview = view._playerView;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetNode().LocalScale(), glm::vec3(PlayersHudView::kUnitScale));
    ASSERT_NE(preview->Prefab(), nullptr);
    // The preview uses entry 3 of the skin's prefab list, so a change in the order of that list
    // changes what the shop shows.
    EXPECT_EQ(preview->Prefab()->Name(), Config().Players[1].PrefabInfos[3].PrefabName) << "its presentation model";
    EXPECT_EQ(preview->Prefab()->Layer(), engine::Node::UiLayer) << "the menu camera sees only the interface layer";

    // The menu camera draws into a texture of the screen's size and the raw image shows that same
    // texture. The camera's size is half the screen height, 960 on a screen 1920 high, and the
    // fitter keeps the screen's ratio, so the preview is not stretched.
    auto* menu = dynamic_cast<Game::UI::Hud::MenuHudMediator*>(Huds().OpenedHud());
    ASSERT_NE(menu, nullptr);
    Game::UI::Hud::MenuHudView& menuView = *menu->GetView();
    ASSERT_NE(menu->Texture(), nullptr);
    EXPECT_EQ(menu->Texture()->Width(), engine::Screen::Width());
    EXPECT_EQ(menu->Texture()->Height(), engine::Screen::Height());
    EXPECT_EQ(menuView._camera->TargetTexture(), menu->Texture().get());
    EXPECT_FLOAT_EQ(menuView._camera->orthographicSize, engine::Screen::Height() * 0.5f);
    EXPECT_EQ(menuView._rawImage->Texture(), menu->Texture());
    EXPECT_TRUE(menuView._rawImage->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(menuView._rawImage->GetNode().GetComponent<engine::AspectRatioFitter>()->aspectRatio,
                    static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
}

TEST_F(SkinShopTest, SkinTapsIgnoreThePreviewTipEveryUnownedTapAndSelectAnOwnedOneOnTheBoard)
{
    BootAndOpen(ModelAt(3, 100));
    runtime->Prefs().SetInt("2PlayerBeenBought", 1);
    // The preference was written after the shop had opened, so this skin's model has to be
    // refreshed by hand; the tap on slot 2 further down relies on it being owned.
    Shop()->Models()[2]->UpdateModel(Model());

    // The number of log lines serves as the baseline: a tap that reports anything at all would
    // raise it.
    const int checks = static_cast<int>(log.Texts().size());
    TapSkin(0);
    EXPECT_EQ(static_cast<int>(log.Texts().size()), checks) << "the skin on preview: nothing happens";

    // Three taps on the same locked slot must each be refused and reported. If the first one moved
    // the preview to slot 1, the next would count as a tap on the previewed skin and report
    // nothing.
    for (int tap = 1; tap <= 3; ++tap) {
        TapSkin(1);
        EXPECT_EQ(CountShopEvents("切换其他皮肤-但是皮肤还没有解锁"), tap);
        EXPECT_TRUE(Shown(View()._noEnoughMoneyTipObj));
        EXPECT_EQ(View()._tipText->GetText(), "没有足够的金币购买!");
    }
    EXPECT_EQ(Shop()->ClickedModelIndex(), 0) << "an unowned skin is never previewed";
    // Exactly the price of the first random buy, 500 + 0 * 150, so this also checks that having
    // just enough counts as enough. The tap is still refused; what changes is the tip.
    Model().Cash = 500;
    TapSkin(1);
    EXPECT_EQ(View()._tipText->GetText(), "点击这里可以随机购买一个!") << "enough coins for a random buy";

    // Taken before the switch, so that the later check for "Fruit_" proves a change on the board
    // and not a skin that was there from the start.
    EXPECT_EQ(BoardFirstModel().rfind("Classic_", 0), 0u);
    TapSkin(2);
    EXPECT_EQ(Shop()->ClickedModelIndex(), 2);
    EXPECT_EQ(Model().SelectedPlayer, 2);
    EXPECT_EQ(SavedModel().SelectedPlayer, 2);
    EXPECT_TRUE(log.ContainsText("【商场行为数据上报】：切换其他皮肤 商品名字：水果"));
    // IsClicked marks the skin on preview and IsSelected the one in play. Tapping an owned skin
    // moves both together, and the old skin must lose both.
    EXPECT_TRUE(Shop()->Models()[2]->IsClicked && Shop()->Models()[2]->IsSelected);
    EXPECT_FALSE(Shop()->Models()[0]->IsClicked || Shop()->Models()[0]->IsSelected);
    Frames(3);
    EXPECT_EQ(BoardFirstModel().rfind("Fruit_", 0), 0u) << "the board wears the new skin at once";
}

TEST_F(SkinShopTest, ASlotWhosePictureIsMissingLogsItAndStillWorks)
{
    BootInPlay(ModelAt(3, 0));
    runtime->Prefs().SetInt("1PlayerBeenBought", 1);
    // The name is spoilt before the shop opens, because the slots load their pictures then. The
    // skin is owned, so the tap below can go through to a selection.
    Config().Players[1].Icon = "no_such_icon";
    Press(engine::EventSystem::FindButton("menuButton"));
    Frames(3);
    ASSERT_NE(Shop(), nullptr);

    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    const bool named = std::any_of(errors.begin(), errors.end(), [](const std::string& text) {
        return text.rfind("Failed to load res: ", 0) == 0 && text.find("Img/no_such_icon.png") != std::string::npos;
    });
    EXPECT_TRUE(named) << "the error names the picture";
    EXPECT_FALSE(View()._slotViews[1]->_icon->GetNode().ActiveSelf()) << "no plain block in place of the icon";
    TapSkin(1);
    EXPECT_EQ(Shop()->ClickedModelIndex(), 1);
    EXPECT_EQ(Model().SelectedPlayer, 1);
}

TEST_F(SkinShopTest, RandomSkinBuysTakeTheFirstUnownedFirstThenAnyAndRefuseWhenShortOrSoldOut)
{
    BootAndOpen(ModelAt(3, 100));
    Press(View()._randomBuyButton);
    EXPECT_EQ(CountShopEvents("点击随机购买皮肤-但是钱不够"), 1);
    EXPECT_EQ(View()._tipText->GetText(), "没有足够的金币购买!");
    EXPECT_EQ(Model().Cash, 100);

    // Several seeds show that the first purchase does not depend on the draw: with skin 0 alone
    // owned, it gives skin 1. Each pass boots a fresh game, and the checks after the loop look at
    // the one booted last.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::Seed(seed);
        BootAndOpen(ModelAt(3, 100000));
        Press(View()._randomBuyButton);
        EXPECT_EQ(Shop()->ClickedModelIndex(), 1) << "first purchase with one skin owned, seed " << seed;
    }
    EXPECT_EQ(Model().Cash, 100000 - 500);
    EXPECT_EQ(Model().SkipFactor, 1);
    EXPECT_EQ(SavedModel().SkipFactor, 1);
    EXPECT_EQ(Model().SelectedPlayer, 1);
    EXPECT_EQ(runtime->Prefs().GetInt("1PlayerBeenBought"), 1);
    EXPECT_TRUE(log.ContainsText("【商场行为数据上报】：点击随机购买皮肤-购买皮肤成功 商品名字：宝石"));
    // The label already shows the next price, 500 + 1 * 150, because the purchase raised the
    // factor to 1.
    EXPECT_EQ(View()._randomCoinText->GetText(), "650");
    EXPECT_FALSE(Shown(View()._slotViews[1]->_lockedObj));

    const std::size_t skins = Config().Players.size();
    std::vector<int> bought;
    // Starts at 2 because skins 0 and 1 are owned by now, which leaves one press for each
    // remaining skin.
    for (std::size_t i = 2; i < skins; ++i) {
        Press(View()._randomBuyButton);
        bought.push_back(Shop()->ClickedModelIndex());
    }
    // The order of these purchases is random, so the indices are sorted first. The list must then
    // read 2, 3, 4 and so on, which rules out both a repeat and a gap.
    std::sort(bought.begin(), bought.end());
    for (std::size_t i = 0; i < bought.size(); ++i) {
        EXPECT_EQ(bought[i], static_cast<int>(i) + 2) << "every other skin once";
    }
    // With eight skins there are seven purchases at 500, 650, up to 1400: 7 * 500 = 3500 plus 150
    // * (0 + 1 + ... + 6) = 150 * 21 = 3150. That leaves 100000 - 6650 = 93350.
    EXPECT_EQ(Model().Cash,
              100000 - 500 * static_cast<int>(skins - 1) - 150 * static_cast<int>((skins - 1) * (skins - 2) / 2));
    Press(View()._randomBuyButton);
    EXPECT_EQ(CountShopEvents("点击随机购买皮肤-皮肤已全部买下"), 1);
}

TEST_F(SkinShopTest, GroundsAreBoughtOnTheirOwnFactorAndPutOnTheGameGround)
{
    BootAndOpen(ModelAt(3, 2000));
    Press(View()._playerGroundButton);
    EXPECT_TRUE(Shown(View()._playerGroundRoot));
    EXPECT_FALSE(Shown(View()._playerRoot));
    EXPECT_TRUE(Shown(View()._playerGroundOnImage) && Shown(View()._playerModelOffImage));
    EXPECT_FALSE(Shown(View()._playerGroundOffImage) || Shown(View()._playerModelOnImage));

    TapGround(3);
    // The 2000 coins cover the price of 500, so the refusal of a locked ground points at the
    // random buy and not at missing money.
    EXPECT_EQ(CountShopEvents("切换其他背景-但是背景还没有解锁"), 1);
    EXPECT_EQ(View()._tipText->GetText(), "点击这里可以随机购买一个!");

    Press(View()._randomBuyButton);
    // Which ground comes up is left open, unlike the first skin. The test asks just for an index
    // above 0, the ground in use from the start, and checks the rest against whatever was bought.
    const int bought = Shop()->ClickedGroundModelIndex();
    EXPECT_GT(bought, 0);
    EXPECT_EQ(Model().Cash, 1500);
    EXPECT_EQ(Model().BackGroundFactor, 1);
    EXPECT_EQ(Model().SkipFactor, 0) << "skins keep their own price";
    EXPECT_EQ(Model().SelectedGroundID, bought);
    EXPECT_EQ(runtime->Prefs().GetInt(std::to_string(bought) + "PlayerGroundBeenBought"), 1);
    EXPECT_EQ(View()._randomCoinText->GetText(), "650");
    EXPECT_EQ(CountShopEvents("点击随机购买背景-购买背景"), 1);

    Frames(3);
    // The purchase has to reach two renderers, the ground of the running level and the plate in
    // the shop. Both are compared by material name with the configured one.
    Game::Level::GroundController* ground = Root()->Get<Game::UI::GameView>()->Ground;
    const std::string expected = Config().Grounds[static_cast<std::size_t>(bought)].MaterialName;
    ASSERT_NE(ground->mr->GetMaterial(), nullptr);
    EXPECT_EQ(ground->mr->GetMaterial()->name, expected);
    EXPECT_EQ(View()._groundMaterial->GetMaterial()->name, expected);
}

TEST_F(SkinShopTest, EachTappedGroundShowsUnderThePreviewFigureInTheShopAndOnTheBoard)
{
    BootInPlay(ModelAt(3, 0));
    runtime->Prefs().SetInt("2PlayerGroundBeenBought", 1);
    runtime->Prefs().SetInt("5PlayerGroundBeenBought", 1);
    Press(engine::EventSystem::FindButton("menuButton"));
    Frames(3);
    ASSERT_NE(Shop(), nullptr);
    Press(View()._playerGroundButton);

    // The null backend records what each camera drew in the last frame, so the test can check what
    // was drawn as well as what was assigned. The cast to a reference throws if another backend is
    // running.
    auto& drawn = dynamic_cast<engine::NullRenderBackend&>(runtime->Render().Backend());
    const auto textureOf = [](const engine::MeshRenderer* renderer) {
        return renderer != nullptr && renderer->GetMaterial() != nullptr ? renderer->GetMaterial()->texture : "";
    };
    // The plate under the figure, as the menu camera draws it into the preview.
    const auto plateDrawn = [&] {
        for (const engine::NullRenderBackend::CameraRecord& pass : drawn.LastFrame()) {
            // The plate counts as drawn only in a pass that goes to a texture, as the preview
            // does; a pass to the screen would not prove that the preview shows it.
            if (pass.toTexture && std::count(pass.renderers.begin(), pass.renderers.end(), View()._groundMaterial)) {
                return textureOf(View()._groundMaterial);
            }
        }
        // Equal to no picture path, so the comparison fails with a message that says why.
        return std::string("not drawn by the preview camera");
    };
    Game::Level::GroundController* board = Root()->Get<Game::UI::GameView>()->Ground;
    ASSERT_NE(View()._groundMaterial->GetMesh(), nullptr);
    EXPECT_EQ(View()._groundMaterial->GetMesh()->Name(), "GroundSurface") << "the plate is tiled with the picture";
    EXPECT_EQ(board->mr->GetMesh()->Name(), "GroundSurface");

    // Owned slots 2 and 5 and back to 0; an unowned slot changes nothing.
    for (int slot : {2, 5, 3, 0}) {
        // Slot 3 is not owned, so tapping it must leave ground 5 from the tap before it. This ties
        // the expected value to the order of the slots in the loop.
        const int shown = slot == 3 ? 5 : slot;
        const Game::Config::GroundConfig& ground = Config().Grounds[static_cast<std::size_t>(shown)];
        // A style's picture is both its shop icon and what its material lays over the ground.
        const std::string picture = "Assets/Vantrell/Tumblewick/Res/Img/" + ground.Icon + ".png";
        TapGround(slot);
        Frames(3);
        EXPECT_EQ(plateDrawn(), picture) << "slot " << slot;
        EXPECT_EQ(textureOf(board->mr), picture) << "slot " << slot;
        EXPECT_EQ(View()._groundImage->sprite, picture) << "slot " << slot;
        EXPECT_EQ(View()._groundNameText->GetText(), ground.Label) << "slot " << slot;
        EXPECT_EQ(Model().SelectedGroundID, shown) << "slot " << slot;
    }

    Press(View()._backBtn);
    Frames(3);
    EXPECT_EQ(Shop(), nullptr);
    // The board's controller came from the game view and not from the shop, so it can still be
    // read here, when View() no longer can.
    EXPECT_EQ(textureOf(board->mr), "Assets/Vantrell/Tumblewick/Res/Img/" + Config().Grounds[0].Icon + ".png")
        << "the board keeps the ground last chosen";
    EXPECT_EQ(SavedModel().SelectedGroundID, 0);
}

TEST_F(SkinShopTest, CoinsForAVideoStartACoolDownThatIgnoresTheButtonAndEndsOnATick)
{
    BootAndOpen(ModelAt(3, 10));
    EXPECT_TRUE(Shown(View()._coinRoot));
    EXPECT_FALSE(Shown(View()._timerRoot));
    // Later checks compare with this count, so any video requests made before the first press do
    // not matter.
    const std::size_t requests = runtime->Ads().Requests().size();
    Press(View()._adGetCashButton);
    Frames(10);

    const std::int64_t now = TimeUtil::GetCurrentTime(ETimeUnit::SECONDS);
    ASSERT_EQ(Model().Cash, 510) << "the video played to its end";
    EXPECT_EQ(SavedModel().ADGetCoin_TimeStamp, Model().ADGetCoin_TimeStamp);
    // The stamp holds the moment the cool-down ends, 120 seconds after the video, and not its
    // start. The tolerance of one second covers a clock that ticks over between the two readings.
    EXPECT_NEAR(static_cast<double>(Model().ADGetCoin_TimeStamp), static_cast<double>(now + 120), 1.0);
    EXPECT_TRUE(log.ContainsText("【点击行为数据上报】：商城广告获取金币_广告播放完成"));
    EXPECT_TRUE(Shop()->ShowTimer());
    EXPECT_FALSE(Shown(View()._coinRoot));
    EXPECT_TRUE(Shown(View()._timerRoot));

    Press(View()._adGetCashButton);
    Frames(10);
    // One more request than at the start is the first video; a second press that got through would
    // make it two.
    EXPECT_EQ(runtime->Ads().Requests().size(), requests + 1) << "no video during the cool-down";
    EXPECT_EQ(Model().Cash, 510);
    // A single frame that lasts 60 seconds takes the cool-down about halfway. The expected text is
    // worked out from the same stamp and clock as the time left.
    Frames(1, 60.0);
    EXPECT_EQ(View()._timerText->GetText(),
              TimeUtil::SecondsToMinutes(Model().ADGetCoin_TimeStamp - TimeUtil::GetCurrentTime(ETimeUnit::SECONDS)));
    EXPECT_EQ(View()._timerText->GetText().size(), 5u);

    // The cool-down runs out while the shop is open: the next tick brings the coin group back.
    Frames(1, 61.0);
    Frames(1);
    // 60 + 61 = 121 seconds have passed, just over the 120 of the cool-down, and the extra frame
    // gives the shop a tick in which to notice it.
    EXPECT_FALSE(Shop()->ShowTimer());
    EXPECT_TRUE(Shown(View()._coinRoot));
    EXPECT_FALSE(Shown(View()._timerRoot));

    // Makes the next video close before its end. The setting is global, so it is removed right
    // after use to keep it from reaching later videos.
    engine::Settings::Set("ads.behaviour", "close");
    Press(View()._adGetCashButton);
    Frames(10);
    engine::Settings::Remove("ads.behaviour");
    EXPECT_EQ(runtime->Ads().Requests().size(), requests + 2);
    EXPECT_EQ(Model().Cash, 510) << "a video closed early pays nothing";
    // The coin group still shows, so a video that pays nothing starts no cool-down either and the
    // player can try again at once.
    EXPECT_TRUE(Shown(View()._coinRoot));
}

TEST_F(SkinShopTest, BackAndSelectCloseTheMenuAndTheShopAndReturnToThePlay)
{
    BootAndOpen(ModelAt(3, 0));
    // While the menu is open the game camera draws just the interface layer. Closing it must
    // restore the full mask, or the board would stay invisible.
    EXPECT_EQ(Game::Camera::CameraManager::Instance()->curCamera->cullingMask, engine::Camera::UiOnlyMask);
    Press(View()._backBtn);
    Frames(2);
    EXPECT_EQ(Game::Camera::CameraManager::Instance()->curCamera->cullingMask, engine::Camera::EverythingMask);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(Huds().OpenedHud(), nullptr);
    ASSERT_EQ(Huds().AdditionalHuds().size(), 1u);
    EXPECT_NE(dynamic_cast<Game::UI::Hud::GamePlayHudMediator*>(Huds().AdditionalHuds()[0].get()), nullptr);
    EXPECT_EQ(Root()->Get<Game::UI::GameView>()->Huds.size(), 10u);
    EXPECT_EQ(SlotNodesLeft(), 0) << "the slots are destroyed with the showing";

    Press(engine::EventSystem::FindButton("menuButton"));
    Frames(2);
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(View()._slotViews.size(), Config().Players.size()) << "rebuilt, none left from the first showing";
    // Calls the handler directly. Selecting must close the shop and the menu just as the back
    // button does, and leave the game in its play state.
    Shop()->OnSelectButtonClick();
    Frames(2);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(Huds().OpenedHud(), nullptr);
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
}

TEST_F(SkinShopTest, DirectBuyNeverChargesForTheOwnedSkinOnPreview)
{
    BootAndOpen(ModelAt(3, 5000));
    ASSERT_TRUE(Shop()->Models()[0]->IsBeenBought);
    // The 5000 coins would cover the price, so an unchanged balance proves that the owned skin was
    // not charged for, and not that money was short.
    Shop()->OnBuyButtonClick();
    Frames(2);
    EXPECT_EQ(Model().Cash, 5000);
    EXPECT_EQ(Huds().AdditionalHuds().size(), 1u) << "no other panel opened";
}

TEST_F(SkinShopTest, TheGoToShopTipAndTheMenuStateOpenTheMenuWithItsShop)
{
    BootInPlay(ModelAt(4, 2000));
    Frames(5);
    engine::Button* gotoShop = engine::EventSystem::FindButton("gotoShopBtn");
    ASSERT_NE(gotoShop, nullptr);
    ASSERT_TRUE(gotoShop->GetNode().ActiveInHierarchy()) << "enough coins for both random buys";
    Press(gotoShop);
    Frames(2);
    EXPECT_NE(dynamic_cast<Game::UI::Hud::MenuHudMediator*>(Huds().OpenedHud()), nullptr);
    ASSERT_NE(Shop(), nullptr);
    // Shop() was just found, so the single additional HUD is the shop itself.
    ASSERT_EQ(Huds().AdditionalHuds().size(), 1u) << "the in-level panel is closed";
    EXPECT_EQ(Game::Camera::CameraManager::Instance()->curCamera->cullingMask, engine::Camera::UiOnlyMask);

    // The menu is already open from the tip. Entering the menu state on top of that must still end
    // with a menu and its shop on screen.
    States().SwitchToState<Game::States::GameMenuState>();
    Frames(2);
    EXPECT_NE(dynamic_cast<Game::UI::Hud::MenuHudMediator*>(Huds().OpenedHud()), nullptr);
    EXPECT_NE(Shop(), nullptr);
    EXPECT_TRUE(log.ContainsText("数据打点成功,EventName:openskinshop---------------,"
                                 "{\"_level\":4,\"_havecash\":2000,\"_haveskinnum\":1}"));
    States().SwitchToState<Game::States::GamePlayState>();
    Frames(2);
    EXPECT_EQ(Huds().OpenedHud(), nullptr) << "leaving the menu state closes the menu";
    EXPECT_EQ(Shop(), nullptr) << "and the menu closes its shop";
}

} // namespace
