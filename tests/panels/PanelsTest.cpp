/*
 * Drives the game's panels through their buttons and toggles in a running game, then checks what
 * is open, what the view shows, what the model holds and what reached the store. Tests start with
 * Play, so a saved model or developer setting meant for the start is prepared before it. Model()
 * gives the running game's values and SavedModel() the stored ones, which tells a change that was
 * only made from one that was also saved. Tests that compare the log clear it just before the
 * press, and those that play twice drop the runtime in between.
 */
#include "PanelFixture.hpp"

#include "game/GameConstants.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/config/AccessiblePalette.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/managers/audio/CustomAudioSource.hpp"
#include "game/ui/hud/authorization/AuthorizationHudView.hpp"
#include "game/ui/hud/cash/NotEnoughCashHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudView.hpp"
#include "game/ui/hud/settings/SettingsHudMediator.hpp"
#include "game/ui/hud/settings/TraditionalSettingsHudView.hpp"
#include "game/ui/hud/shop/ShopHudView.hpp"
#include "game/ui/hud/shop/ShopSlotView.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>

#include <algorithm>
#include <functional>

namespace {

using Game::UI::Hud::AuthorizationHudView;
using Game::UI::Hud::GamePlayHudView;
using Game::UI::Hud::LeaderBoardHudView;
using Game::UI::Hud::NotEnoughCashHudView;
using Game::UI::Hud::SettingsHudView;
using Game::UI::Hud::ShopHudView;
using Game::UI::Hud::TraditionalSettingsHudView;
using Strings = std::vector<std::string>;

class PanelsTest : public gs::test::PanelFixture {
protected:
    // Looks at the whole hierarchy, so a component under a hidden parent counts as not shown, and
    // so does a null one. A false result therefore does not prove that the component exists.
    static bool Shown(const engine::Component* component)
    {
        return component != nullptr && component->GetNode().ActiveInHierarchy();
    }
    // A source that is not found counts as silence, so false means either that no such source
    // exists or that it is not playing.
    bool BgmPlaying() const
    {
        const Game::Managers::CustomAudioSource* bgm = Game::Managers::AudioManager::Instance()->FindAudioSource("BGM");
        return bgm != nullptr && bgm->IsPlaying();
    }
};

TEST_F(PanelsTest, NotEnoughCashWritesItsTextsAndBothButtonsCloseIt)
{
    Play(ModelAt(2, 30));
    // The view is only looked up once the panel is open, so the table holds functions that pick
    // the button from it rather than the buttons themselves.
    const std::vector<std::function<engine::Button*(NotEnoughCashHudView&)>> buttons = {
        [](NotEnoughCashHudView& view) { return view._closeButton; },
        [](NotEnoughCashHudView& view) { return view._getCashButton; },
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        Huds().ShowAdditional<Game::UI::Hud::NotEnoughCashHudMediator>();
        NotEnoughCashHudView& view = ViewOf<NotEnoughCashHudView>();
        EXPECT_EQ(view._notText->GetText(), "货币不足");
        EXPECT_EQ(view._okText->GetText(), "确定");
        EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "NotEnoughCashHudView"}));
        // The comparison below is exact, so whatever opening the panel logged has to go first.
        log.Clear();
        Press(buttons[i](view));
        EXPECT_EQ(log.Texts(), (Strings{"OnCloseButtonClick", "Game.Managers.HudManager"}));
        EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
        // The list of open panels and the node are checked separately: a panel could leave the
        // list and still be drawn.
        EXPECT_FALSE(view.GetNode().ActiveSelf());
        Frames(1);
    }
}

TEST_F(PanelsTest, DeveloperSettingsShowTheirToolsAndAddCashIsSavedAndShown)
{
    // The starting cash is neither zero nor round, so the later 10120 can only be an addition to
    // it (120 + 10000) and not a fixed amount being set.
    Play(ModelAt(2, 120));
    Huds().ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
    SettingsHudView& view = ViewOf<SettingsHudView>();
    EXPECT_FALSE(Shown(view._restoreButton)) << "only the iPhone build offers restoring purchases";
    EXPECT_TRUE(Shown(view._addCashButton));
    EXPECT_TRUE(Shown(view._resetButton));

    // This button sits on the same panel but must leave the cash as it was.
    Press(view._discordButton);
    EXPECT_EQ(Model().Cash, 120);
    Press(view._addCashButton);
    EXPECT_EQ(Model().Cash, 10120);
    EXPECT_EQ(SavedModel().Cash, 10120);
    EXPECT_EQ(ViewOf<GamePlayHudView>()._cashText->GetText(), "10120") << "the in-level panel is told of the change";

    Press(view._closeButton);
    EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
}

// Developer mode off (players' builds): the settings panel offers no tools and a shown tool does nothing.
TEST_F(PanelsTest, WithoutDeveloperModeTheSettingsPanelHasNoTools)
{
    // Set before Play boots the game, so the game runs without developer mode from its start.
    engine::Settings::Set(std::string(Game::GameConstants::DeveloperSetting), "off");
    Play(ModelAt(2, 120));
    Huds().ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
    SettingsHudView& view = ViewOf<SettingsHudView>();
    for (engine::Button* tool : {view._addCashButton, view._resetButton, view._storefrontButton}) {
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(Shown(tool));
        // A hidden button refuses a press and Press would fail the test, so the tool is forced
        // visible to reach what its click does.
        tool->GetNode().SetActive(true);
        Press(tool);
    }
    // Gives a reset or a level change set off by one of the presses time to show before the state
    // is checked.
    Frames(30);
    EXPECT_EQ(Model().Cash, 120);
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
    EXPECT_TRUE(prefs->Stored().contains("model")) << "nothing was reset";
    // The setting lives outside the fixture's runtime and would otherwise carry over into later
    // tests.
    engine::Settings::Remove(Game::GameConstants::DeveloperSetting);
}

// Four fingers held for the check interval hide or show the in-level panel, in developer mode only, and what is
// open decides: over the menu, or after the menu closed the panel, it never opens a second one.
TEST_F(PanelsTest, FourFingerToggleIsADeveloperToolThatNeverOpensTheHudTwice)
{
    // Counts instead of only searching, because a panel opened twice would give 2 and has to fail.
    auto hudCount = [this] {
        const auto views = OpenViews();
        return std::count(views.begin(), views.end(), "GamePlayHudView");
    };
    // Puts down pointers 10 to 13 at x 100, 160, 220 and 280, holds them for the given time at 60
    // frames a second and lifts them at the same places. 3.5 seconds are 210 frames.
    auto holdFourFingers = [this](double seconds) {
        for (int finger = 0; finger < 4; ++finger) {
            runtime->Input().PointerDown(10 + finger, glm::vec2(100.0f + 60.0f * finger, 900.0f));
        }
        Frames(static_cast<int>(seconds * 60.0));
        for (int finger = 0; finger < 4; ++finger) {
            runtime->Input().PointerUp(10 + finger, glm::vec2(100.0f + 60.0f * finger, 900.0f));
        }
        // Lets the game see the fingers lifted before the count is read or the next hold begins.
        Frames(2);
    };
    // With "off" the count stays at 1 through both holds; with "on" it goes from 1 to 0 and back
    // to 1, and then the menu part follows.
    for (const char* mode : {"off", "on"}) {
        SCOPED_TRACE(mode);
        engine::Settings::Set(std::string(Game::GameConstants::DeveloperSetting), mode);
        Play(ModelAt(2, 0));
        ASSERT_EQ(hudCount(), 1);
        holdFourFingers(3.5);
        const bool developer = std::string(mode) == "on";
        EXPECT_EQ(hudCount(), developer ? 0 : 1);
        holdFourFingers(3.5);
        EXPECT_EQ(hudCount(), 1);
        if (developer) {
            Press(ViewOf<GamePlayHudView>().MenuButton());
            Frames(2);
            ASSERT_EQ(hudCount(), 0) << "the menu closes the in-level panel";
            holdFourFingers(3.5);
            EXPECT_EQ(hudCount(), 0) << "not over the menu";
        }
        // Ends this game so that the next pass boots a new one under the other mode.
        runtime.reset();
    }
    engine::Settings::Remove(Game::GameConstants::DeveloperSetting);
}

// No move is made on the board, so the completed state can only come from the button.
TEST_F(PanelsTest, StorefrontButtonCompletesTheUnsolvedLevel)
{
    Play(ModelAt(2, 0));
    Huds().ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
    Press(ViewOf<SettingsHudView>()._storefrontButton);
    Frames(60);
    EXPECT_EQ(CurrentState(), "Game.States.GameLevelCompleteState");
}

TEST_F(PanelsTest, ResetWipesTheStoreAndTheGameStartsAsOnAFirstStart)
{
    Game::Domain::GameModel model = ModelAt(5, 900);
    Play(model);
    // Leaves a key of the test's own in the store, beside the model, so that the wipe can be seen
    // to reach more than the player's record.
    runtime->Prefs().SetInt("guide", 1);
    runtime->Prefs().Save();
    Huds().ShowAdditional<Game::UI::Hud::SettingsHudMediator>();
    Press(ViewOf<SettingsHudView>()._resetButton);
    // Read before any frame runs, so the wipe has to happen within the press itself; the restart
    // is given its frames afterwards.
    EXPECT_FALSE(prefs->Stored().contains("guide"));
    EXPECT_FALSE(prefs->Stored().contains("NumberOfHudOpenings"));

    Frames(20);
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState");
    // The game began at level 5 with 900 cash, so 1 and 0 show that the running model was replaced
    // too, not just the store.
    EXPECT_EQ(Model().Level, 1);
    EXPECT_EQ(Model().Cash, 0);
    // Pressed directly because Play would boot again over a model of its own and hide what the
    // reset left behind.
    ASSERT_TRUE(engine::EventSystem::FindButton("startBtn")->Press());
    Frames(10);
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
    EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
    engine::Node* guide = runtime->World().FindNode("GuideCanvas", true);
    EXPECT_TRUE(guide != nullptr && guide->ActiveInHierarchy()) << "the tutorial runs again";
}

TEST_F(PanelsTest, SoundPanelAppliesTheSavedSettingThroughItsToggle)
{
    struct Case {
        bool savedSound;
        bool bgmAfterOpening;
        int savesWhenOpening;
    };
    // The toggle is on in the scene. A saved "off" makes opening the panel flip it, which costs
    // one store; a saved "on" already matches, so nothing changes and nothing is stored.
    for (const Case& c : {Case{false, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(c.savedSound);
        Game::Domain::GameModel model = ModelAt(2, 0);
        model.isSound = c.savedSound;
        Play(model);
        EXPECT_EQ(BgmPlaying(), c.savedSound) << "the level's music honours the saved setting";
        // The view can be found before its panel is opened, which allows the toggle's default to
        // be read before the saved setting is applied.
        TraditionalSettingsHudView& view = ViewOf<TraditionalSettingsHudView>();
        ASSERT_TRUE(view._soundToggle->IsOn()) << "the scene's default";

        // Only the difference is checked, so stores made while the game started do not count.
        const int saves = prefs->StoreCount();
        Press(ViewOf<GamePlayHudView>()._traditionalSetupButton);
        Frames(5);
        EXPECT_EQ(view._soundToggle->IsOn(), c.savedSound);
        EXPECT_EQ(BgmPlaying(), c.bgmAfterOpening);
        EXPECT_EQ(prefs->StoreCount() - saves, c.savesWhenOpening);
        EXPECT_EQ(SavedModel().isSound, c.savedSound);
        Press(view._closeButton);
        runtime.reset();
    }
}

TEST_F(PanelsTest, SoundAndVibrationTogglesSaveAndDriveTheMusic)
{
    Game::Domain::GameModel model = ModelAt(2, 0);
    // Starts with sound off, so that switching the toggle on below is a real change.
    model.isSound = false;
    Play(model);
    Press(ViewOf<GamePlayHudView>()._traditionalSetupButton);
    TraditionalSettingsHudView& view = ViewOf<TraditionalSettingsHudView>();

    view._soundToggle->SetIsOn(true);
    Frames(5);
    EXPECT_TRUE(SavedModel().isSound);
    EXPECT_TRUE(BgmPlaying());
    view._soundToggle->SetIsOn(false);
    Frames(1);
    EXPECT_FALSE(SavedModel().isSound);
    EXPECT_FALSE(BgmPlaying());

    // No frame runs before the checks, so the toggle has to update both model and store at once.
    view._vibrationToggle->SetIsOn(false);
    EXPECT_FALSE(SavedModel().isVibration);
    EXPECT_FALSE(Model().isVibration);
}

TEST_F(PanelsTest, BothSoundPanelCloseButtonsCloseItAndLeaveTheTogglesAlone)
{
    Play(ModelAt(2, 0));
    // Pointers to members, because each round looks up the view anew and applies the pointer to
    // it.
    for (auto button : {&TraditionalSettingsHudView::_closeButton, &TraditionalSettingsHudView::_randomCloseButton}) {
        Press(ViewOf<GamePlayHudView>()._traditionalSetupButton);
        TraditionalSettingsHudView& view = ViewOf<TraditionalSettingsHudView>();
        EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "TraditionalSettingsHudView"}));
        Press(view.*button);
        EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
        EXPECT_FALSE(view.GetNode().ActiveSelf());
        // The model's sound is on, so if the closed panel still listened, this would switch it
        // off.
        view._soundToggle->SetIsOn(false);
        EXPECT_TRUE(Model().isSound) << "a closed panel no longer listens to its toggles";
        // Puts the toggle back in line with the model without telling listeners, so the next round
        // opens from the same state.
        view._soundToggle->SetIsOnWithoutNotify(true);
        Frames(1);
    }
}

// The colour-vision switch recolours the figures on the board at once and the motion button steps through the
// speeds, naming each; both keep their choice under their own keys.
TEST_F(PanelsTest, AccessibilitySwitchesRecolourTheBoardAndStepTheMotionSpeed)
{
    using Game::Domain::AccessibilitySettings;
    Play(ModelAt(2, 0));
    Press(ViewOf<GamePlayHudView>()._traditionalSetupButton);
    TraditionalSettingsHudView& view = ViewOf<TraditionalSettingsHudView>();
    ASSERT_NE(view._colourVisionToggle, nullptr);
    ASSERT_NE(view._motionButton, nullptr);
    EXPECT_FALSE(view._colourVisionToggle->IsOn());
    // Gives the number of visible figures if they all wear the palette's colour, or -1 at the
    // first that does not. Figures without a visible model are skipped, so 0 means that none was
    // there to check.
    const auto paletteWorn = [this] {
        int shown = 0;
        for (const Game::Level::PlayerView* figure : runtime->World().FindObjectsOfType<Game::Level::PlayerView>()) {
            const engine::Node* model = figure->Prefab();
            if (model == nullptr || !model->ActiveInHierarchy()) {
                continue;
            }
            const glm::vec3 worn = glm::vec3(model->GetComponent<engine::MeshRenderer>()->GetMaterial()->color);
            // Compares by distance with a small tolerance, since the colours are floats. The
            // palette must have a colour for each visible figure's ID, as the result is
            // dereferenced unchecked.
            if (glm::length(worn - *Game::Config::AccessiblePalette::ColourOf(figure->ID())) > 1e-5f) {
                return -1;
            }
            ++shown;
        }
        return shown;
    };
    EXPECT_EQ(paletteWorn(), -1) << "the skin's own colours before";
    view._colourVisionToggle->SetIsOn(true);
    Frames(5);
    // More than 0, not just different from -1, so an empty board cannot pass.
    EXPECT_GT(paletteWorn(), 0);
    EXPECT_EQ(engine::PrefsStore::Current().GetInt(AccessibilitySettings::ColourVisionPaletteKey), 1);

    EXPECT_EQ(view._motionLabel->GetText(), "1倍");
    // Four presses go once round the speeds, so the last label equals the one before the first
    // press.
    for (const char* expected : {"2倍", "减少", "0.5倍", "1倍"}) {
        Press(view._motionButton);
        EXPECT_EQ(view._motionLabel->GetText(), expected);
    }
    EXPECT_EQ(AccessibilitySettings::Motion(), Game::Domain::MotionSpeed::Normal);
    // The speed is back at normal here, so its value alone would not show that a choice was
    // stored; the key's presence does.
    EXPECT_TRUE(engine::PrefsStore::Current().HasKey(AccessibilitySettings::MotionSpeedKey));
}

TEST_F(PanelsTest, CoinShopShowsCashAndTheVideoOfferAndClosesItself)
{
    Play(ModelAt(2, 345));
    // The second showing proves that a closed shop can be opened again with the same contents.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Press(ViewOf<GamePlayHudView>()._shopButton);
        ShopHudView& view = ViewOf<ShopHudView>();
        EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "ShopHudView"}));
        EXPECT_EQ(view._cashText->GetText(), "345");
        EXPECT_EQ(view._cashForAdsSlot->_titleText->GetText(), "Cash for Ads");
        EXPECT_EQ(view._cashForAdsSlot->_amountText->GetText(), "1000");
        const std::vector<engine::TextRun>& price = view._cashForAdsSlot->_priceText->Runs();
        // Stops the test here on a wrong size, as the lines below index both runs.
        ASSERT_EQ(price.size(), 2u);
        EXPECT_EQ(price[0].kind, engine::TextRun::Kind::Sprite);
        EXPECT_EQ(price[0].spriteName, "AdsIcon");
        EXPECT_EQ(price[1].text, " Watch");

        for (auto* slot : {view._noAdsSlot, view._buyAllPlayersSlot, view._cashOfferASlot, view._cashForAdsSlot}) {
            // Hidden before each press; otherwise the notice left by the previous slot would pass
            // for this one.
            view._noticeTip->GetNode().SetActive(false);
            Press(slot->_button);
            // None can be bought here: each says so instead of doing nothing.
            EXPECT_TRUE(Shown(view._noticeTip));
            EXPECT_EQ(view._noticeTip->GetNode().GetComponentInChildren<engine::Text>()->GetText(),
                      "暂未开放，敬请期待");
        }
        // Checked after all four slots were pressed, the video offer of 1000 included: none of
        // them may pay out.
        EXPECT_EQ(Model().Cash, 345);
        EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "ShopHudView"}));
        Press(view._closeButton);
        EXPECT_FALSE(view.GetNode().ActiveSelf());
        EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"}) << "a closed shop is not listed as open";
        Frames(1);
    }
}

TEST_F(PanelsTest, AdsIconIsAPictureInTheCatalog)
{
    Play(ModelAt(2, 0));
    bool loaded = false;
    // The callback may come in a later frame. If it never comes, the flag stays false and the test
    // fails.
    engine::AssetLoader::Current()->LoadAsset<engine::Picture>(
        "AdsIcon", [&loaded](const engine::AssetOperation<engine::Picture>& done) {
            loaded = done.Succeeded && done.Result != nullptr && done.Result->Width() > 0;
        });
    Frames(3);
    EXPECT_TRUE(loaded);
}

TEST_F(PanelsTest, WithoutFriendsTheLeaderboardButtonOpensAuthorizationWhichOnlyLogs)
{
    Play(ModelAt(2, 0));
    Press(ViewOf<GamePlayHudView>()._leaderBoardButton);
    EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "AuthorizationHudView"}));
    AuthorizationHudView& view = ViewOf<AuthorizationHudView>();
    log.Clear();
    Press(view._authorization);
    // The line logged is the friends permission at the time of the press; while it is "False" the
    // authorization panel stays open.
    EXPECT_EQ(log.Texts(), Strings{"False"});
    EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "AuthorizationHudView"}));

    // The host platform grants the friends list while the panel is open.
    GameDataManager::Instance().canGetFriend = true;
    log.Clear();
    Press(view._authorization);
    // Only the first line is compared, because opening the leaderboard in the same press may log
    // more after it.
    EXPECT_EQ(log.Texts().front(), "True");
    EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "LeaderBoardHudView"}));
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    Press(ViewOf<LeaderBoardHudView>()._closeLeaderboardButton);
    EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
}

TEST_F(PanelsTest, LeaderboardShowsLevelNicknameAndAvatar)
{
    Play(ModelAt(7, 0));
    // Set before the leaderboard is opened, because the view is filled from these values on
    // opening.
    GameDataManager::testNickName = "小明";
    GameDataManager::testAvatarImg = "AdsIcon";
    GameDataManager::Instance().canGetFriend = true;
    log.Clear();
    Press(ViewOf<GamePlayHudView>()._leaderBoardButton);
    EXPECT_EQ(OpenViews(), (Strings{"GamePlayHudView", "LeaderBoardHudView"}));
    LeaderBoardHudView& view = ViewOf<LeaderBoardHudView>();
    EXPECT_EQ(view._levelText->GetText(), "7关");
    EXPECT_EQ(view._nickNameText->GetText(), "小明");
    // The exact list means that opening the panel logs the nickname twice and nothing else.
    EXPECT_EQ(log.Texts(), (Strings{"小明", "小明"}));
    // Checks the name of the picture given to the image, not that its pixels were loaded.
    EXPECT_EQ(view._avatarImage->sprite, "AdsIcon");
    Press(view._closeLeaderboardButton);
    EXPECT_EQ(OpenViews(), Strings{"GamePlayHudView"});
}

} // namespace
