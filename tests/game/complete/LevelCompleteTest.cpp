/*
 * Plays a won level through the real runtime and checks what the player sees, what is paid and
 * what is stored. A test builds a model, boots it into play, enters the completion state, waits
 * out the particles and reads the panel, then clicks close and lets the coins land. Completion
 * changes the model in memory, while the close click pays the reward, advances the level and
 * writes the save, so tests compare `Model()` with `SavedModel()` on either side of it. After the
 * coins, about twenty more frames bring the play state back, and only then is the next showing
 * started.
 */
#include "CompleteFixture.hpp"
#include "DrawnQuads.hpp"
#include "PlayerRecords.hpp"

#include "game/managers/audio/AudioManager.hpp"
#include "game/ui/PoolManager.hpp"
#include "game/ui/hud/common/CoinItem.hpp"
#include "game/ui/hud/complete/LevelCompleteHudView.hpp"

#include <engine/base/Random.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <set>
#include <vector>

#include <limits>
#include <string>

namespace {

using engine::LogLevel;
using Game::States::GameLevelCompleteState;
using gs::test::CompleteFixture;

using gs::test::ModelAt;

TEST(GetCashLvl, GrowsBySingle15PercentStepsAndTruncates)
{
    // The values fit 16 growing by 15 percent per level and cut to an int: level 2 is 18.4 and
    // gives 18, level 3 is 21.16 and gives 21. One step below level 1 is 13.9, hence 13 for level
    // 0.
    const std::pair<int, int> cases[] = {{1, 16}, {2, 18}, {3, 21}, {10, 56}, {0, 13}, {134, 1892045440}};
    for (const auto& [level, cash] : cases) {
        EXPECT_EQ(GameLevelCompleteState::GetCashLvl(level), cash) << level;
    }
    // 1892045440 times 1.15 is about 2.176 billion, past the int limit of 2147483647, so 135 is
    // the first level whose cash no longer fits.
    EXPECT_EQ(GameLevelCompleteState::GetCashLvl(135), std::numeric_limits<int>::max()) << "saturates, never wraps";
    EXPECT_EQ(GameLevelCompleteState::GetCashLvl(100000), std::numeric_limits<int>::max());
}

// Adds the two steps that follow an open panel: the click that closes it and the wait for its
// coins.
class LevelCompleteTest : public CompleteFixture {
protected:
    // The panel must be open, since `Panel()` is dereferenced without a check. The click goes
    // through the event system, so it also proves that the button can be reached.
    void Close() { ASSERT_TRUE(engine::EventSystem::Current()->Click(&Panel()->GetView()->CloseButton()->GetNode())); }
    // The coins fly from the close button to the cash counter; the panel goes when the last one lands.
    void LandCoins()
    {
        // The limit of 300 frames turns a flight that never ends into a failed assertion instead
        // of an endless loop.
        for (int frame = 0; frame < 300 && Panel() != nullptr; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(Panel(), nullptr) << "the coin flight never ended";
    }
};

TEST_F(LevelCompleteTest, EntryStoresTheCashLevelReportsAndOpensThePanelAfterTheParticles)
{
    BootInPlay(ModelAt(3, 120));
    // One frame of 30 seconds stands for the time spent playing, which is the end time checked
    // below.
    Frames(1, 30.0);
    States().SwitchToState<GameLevelCompleteState>();
    // 21 is `GetCashLvl(3)`. The cash report next to it still shows 120, because nothing is paid
    // on entry.
    EXPECT_EQ(Model().CashLvl, 21);
    EXPECT_EQ(LastReport("levelprogress"), R"({"_level":3,"_havecash":120})");
    EXPECT_EQ(LastReport("playerbehavior"),
              R"({"_level":3,"restartclick":0,"stepbackclick":0,"addpillarclick":0,"is_firstday_user":"False"})");
    EXPECT_EQ(GameDataManager::Instance().CurLevelEndTime, 30);

    int bursts = 0;
    for (const engine::ParticleEffect* effect : engine::ParticleEffect::AllEffects()) {
        // Adds 1 for each effect that is playing directly under the Celebration node; the whole
        // condition is evaluated before the addition.
        bursts += effect->GetNode().Parent() != nullptr && effect->GetNode().Parent()->Name() == "Celebration" &&
                  effect->IsPlaying();
    }
    EXPECT_GE(bursts, 3) << "a burst of colours over the board";
    // Twenty frames fall short of the particles' half second and the next fifteen pass it, so the
    // two checks bracket the moment the panel opens.
    Frames(20);
    EXPECT_EQ(Panel(), nullptr) << "the particles play for half a second first";
    Frames(15);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(log.ContainsText("加载音频：LevelFinish"));
    Game::UI::Hud::LevelCompleteHudView& view = *Panel()->GetView();
    EXPECT_EQ(view.NextText()->GetText(), "下一关");
    EXPECT_EQ(view.EarnedText()->GetText(), "已挣得");
    // The level's reward counts up from nothing; the player's total (120) is not shown here.
    const int counting = std::stoi(view.CashText()->GetText());
    EXPECT_LT(counting, 50);
    // While the count runs, only its direction is checked; the exact 50 is read after another
    // forty frames, when it has ended.
    Frames(20);
    EXPECT_GT(std::stoi(view.CashText()->GetText()), counting);
    Frames(40);
    EXPECT_EQ(view.CashText()->GetText(), "50");
    // Equal minimum and maximum anchors pin the popup to one point, at half the parent's width and
    // 40 percent along its height.
    EXPECT_EQ(view.CashLvlPopup()->AnchorMin(), glm::vec2(0.5f, 0.4f));
    EXPECT_EQ(view.CashLvlPopup()->AnchorMax(), glm::vec2(0.5f, 0.4f));
    EXPECT_TRUE(view.CloseButton()->GetNode().ActiveInHierarchy());
    EXPECT_EQ(Model().CashLvl, 21) << "stored in the model only";
}

TEST_F(LevelCompleteTest, EveryFifthCompletionBanksAGift)
{
    struct Case {
        int before, giftsBefore, after, giftsAfter;
    };
    // The counter runs from 0 to 4. Starting at 3 it only moves to 4 and the gifts stay at 1;
    // starting at 4 it wraps to 0 and the gifts go from 2 to 3.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{3, 1, 4, 1}, Case{4, 2, 0, 3}}) {
        SCOPED_TRACE(c.before);
        Game::Domain::GameModel model = ModelAt(2);
        model.levelCompleteNum = c.before;
        model.saveGiftNum = c.giftsBefore;
        BootInPlay(model);
        Complete();
        EXPECT_EQ(Model().levelCompleteNum, c.after);
        EXPECT_EQ(Model().saveGiftNum, c.giftsAfter);
        EXPECT_EQ(SavedModel().levelCompleteNum, c.before) << "the close button saves it, not the state";
        // Ends this run before the next case boots another one over its own store.
        runtime.reset();
    }
}

TEST_F(LevelCompleteTest, ClosePaysFiftyAdvancesTheLevelAndLoopsAfterTheLast)
{
    struct Case {
        int level, trulyLevel, levelMax, level1After, trulyAfter, passesAdded;
    };
    // The loop depends on `TrulyLevel`, not on `Level`. With a maximum of 100, a true level of 100
    // goes back to 60 and adds a pass, while `Level` still counts on to 101. In the last case
    // `Level` 150 is already past the maximum, but the true level 99 simply moves to 100 and no
    // pass is added.
    const Case cases[] = {
        {2, 2, 200, 3, 3, 0}, {7, 7, 200, 8, 8, 0}, {100, 100, 100, 101, 60, 1}, {150, 99, 100, 151, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Game::Domain::GameModel model = ModelAt(c.level, 500);
        model.TrulyLevel = c.trulyLevel;
        model.playerPassNum = 4;
        BootInPlay(model);
        // The configuration belongs to the booted runtime, so the maximum can be set only after
        // `BootInPlay()`, and it has to be in place before the close click uses it.
        Config().LevelConfig.LevelMax = c.levelMax;
        Complete();
        Close();
        // The click has to change the model and the save alike, and both are read before any coin
        // has landed. Payment therefore does not wait for the flight.
        for (const Game::Domain::GameModel& m : {Model(), SavedModel()}) {
            EXPECT_EQ(m.Cash, 550) << "the reward does not depend on the level";
            EXPECT_EQ(m.Level, c.level1After);
            EXPECT_EQ(m.TrulyLevel, c.trulyAfter);
            EXPECT_EQ(m.playerPassNum, 4 + c.passesAdded);
        }
        ASSERT_NE(Panel(), nullptr) << "the panel stays up while the coins fly";
        EXPECT_FALSE(runtime->World().FindObjectsOfType<Game::UI::Hud::CoinItem>().empty())
            << "coins spawned from the scene's template";
        LandCoins();
        EXPECT_EQ(Game::Managers::AudioManager::Instance()->FindAudioSource("LevelFinish"), nullptr)
            << "stopped when the state was left";
        Frames(20);
        EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
        runtime.reset();
    }
}

TEST_F(LevelCompleteTest, CloseReportsTheLevelTimesAndSumsPlayTime)
{
    Game::Domain::GameModel model = ModelAt(2);
    model.totaltime = 100;
    model.firstGameDate = 20230101;
    model.playeWatchAdCount = 3;
    BootInPlay(model);
    Frames(1, 30.0);
    Complete();
    // Five seconds on the panel separate the level's end at 30 from the click at 35. The level
    // time stays at 30, while the true level time and the total include the wait: 100 + 35 = 135.
    Frames(1, 5.0);
    Close();
    EXPECT_EQ(LastReport("levelinfo"), R"({"_level":2,"levelentertime":0,"levelendtime":30,"nextlevelclicktime":35,)"
                                       R"("is_firstday_user":"False","leveltime":30,"trulyleveltime":35})");
    EXPECT_EQ(LastReport("playerinfo"),
              R"({"firstgameday":"20230101","_level":2,"levelpassnum":"0","playerpassnum":0,"totalgametime":135,)"
              R"("playerfirstgamedate":20230101,"playerwatchadcount":3,"skincount":0,"backgroundcount":0,)"
              R"("daychallengecount":0,"challengetotalcount":0})");
    EXPECT_EQ(SavedModel().totaltime, 135);
    EXPECT_EQ(GameDataManager::Instance().CurLevelEndTime, 0) << "per-level data cleared";
}

TEST_F(LevelCompleteTest, TapsWhileTheCoinsFlyPayNothingMore)
{
    BootInPlay(ModelAt(2, 10));
    auto* pools = Game::Managers::PoolManager::Instance();
    engine::World& world = runtime->World();
    engine::Node* coinRoot = world.CreateNode("Coins", world.FindNode("Canvas"));
    // Fills the pool with ten coins beforehand, so that its count shows how many a flight takes
    // out and brings back.
    for (int i = 0; i < 10; ++i) {
        engine::Node* node = world.CreateNode("Coin", coinRoot);
        pools->CoinPool()->Push(node->AddComponent<Game::UI::Hud::CoinItem>());
    }
    Complete();
    Game::UI::Hud::LevelCompleteHudMediator* panel = Panel();
    Close();
    // Calls the handler directly, so the repeated tap reaches it whatever the button itself would
    // let through.
    panel->OnCloseButtonClick();
    Frames(15);
    // Shows that the same panel is still open, which also keeps the raw pointer valid for the
    // third tap.
    ASSERT_EQ(Panel(), panel) << "the panel stays up while the coins fly";
    panel->OnCloseButtonClick();
    EXPECT_EQ(Model().Cash, 60);
    EXPECT_EQ(SavedModel().Cash, 60);
    EXPECT_EQ(Model().Level, 3);
    // All ten coins are in flight. Finding exactly ten again after the landing shows that the
    // extra taps added none.
    EXPECT_EQ(pools->CoinPool()->Count(), 0);

    Frames(90);
    EXPECT_EQ(Panel(), nullptr) << "closed when the last coin landed";
    EXPECT_EQ(pools->CoinPool()->Count(), 10);
    EXPECT_EQ(Model().Cash, 60);
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
}

TEST_F(LevelCompleteTest, EmojiSlotsFillOnFirstUseAndHideAfterTheCoins)
{
    BootInPlay(ModelAt(2));
    // The view is fetched before the first showing because its slots must be replaced before
    // completion picks one.
    auto* view = runtime->World().FindObjectOfType<Game::UI::Hud::LevelCompleteHudView>(true);
    ASSERT_NE(view, nullptr);
    // One slot: every showing picks entry 0.
    view->SetEmojiObjs(std::vector<engine::NodeHandle>(1));
    Complete();
    Frames(3);
    engine::Node* emoji = view->EmojiObjs()[0].Get();
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->Name(), "Emoji_Smile");
    EXPECT_EQ(emoji->Parent(), view->EmojiParentRoot());
    EXPECT_TRUE(emoji->ActiveSelf());
    EXPECT_EQ(Panel()->CurEmojiIndex(), 0);
    Close();
    EXPECT_TRUE(emoji->ActiveSelf()) << "still on the panel while the coins fly";
    LandCoins();
    EXPECT_FALSE(emoji->ActiveSelf());

    Frames(20);
    Complete();
    Frames(3);
    // The same node and a single child under the root together show that the second showing made
    // no new copy.
    EXPECT_EQ(view->EmojiObjs()[0].Get(), emoji) << "the slot's copy is reused";
    EXPECT_TRUE(emoji->ActiveSelf());
    EXPECT_EQ(view->EmojiParentRoot()->ChildCount(), 1u);
}

// The shipped panel and list: whatever slot is drawn, the showing has its emoji.
TEST_F(LevelCompleteTest, EveryShowingShowsOneEmoji)
{
    BootInPlay(ModelAt(2));
    auto* view = runtime->World().FindObjectOfType<Game::UI::Hud::LevelCompleteHudView>(true);
    ASSERT_NE(view, nullptr);
    // A fixed seed gives the same sequence of slots on every run.
    engine::Random::Seed(3);
    for (int showing = 0; showing < 10; ++showing) {
        SCOPED_TRACE(showing);
        Complete();
        Frames(3);
        int shown = 0;
        // Copies from earlier showings stay under the root, hidden, so the active children are
        // counted rather than all of them.
        for (const engine::Node* emoji : view->EmojiParentRoot()->Children()) {
            shown += emoji->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        Close();
        LandCoins();
        Frames(20);
    }
}

TEST_F(LevelCompleteTest, MissingEmojiOrTipsLeaveThePanelWorking)
{
    BootInPlay(ModelAt(2, 0));
    auto* view = runtime->World().FindObjectOfType<Game::UI::Hud::LevelCompleteHudView>(true);
    // Two empty slots face a list of one name, so one slot has an address that fails to load and
    // the other has no entry at all.
    view->SetEmojiObjs(std::vector<engine::NodeHandle>(2));
    Config().EmojiList = {"Emoji_Gone"};
    Config().LevelCompleteTips.clear();
    // The slot is drawn at random: a fixed seed makes sure the failing slot 0 is drawn on every platform.
    engine::Random::Seed(7);
    // With the tip list empty, this text must survive every showing unchanged.
    view->LevelCompleteText()->SetText("模板");
    // Slot 1 has no list entry and shows nothing; slot 0's load fails.
    for (int showing = 0; showing < 4; ++showing) {
        Complete();
        Frames(3);
        EXPECT_EQ(view->LevelCompleteText()->GetText(), "模板");
        Close();
        LandCoins();
        Frames(20);
    }
    EXPECT_EQ(view->EmojiParentRoot()->ChildCount(), 0u);
    bool named = false;
    for (const std::string& line : log.Texts(LogLevel::Error)) {
        named = named || line.find("Emoji_Gone") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the failed load names its address";
    // Starting from 0, four closings at 50 each give 200, so a missing emoji does not cost the
    // player a reward.
    EXPECT_EQ(Model().Cash, 200);
}

TEST_F(LevelCompleteTest, TipLineComesFromTheListAndOpeningsAreCounted)
{
    BootInPlay(ModelAt(2));
    Config().LevelCompleteTips = {"只有一句"};
    Complete();
    EXPECT_EQ(Panel()->GetView()->LevelCompleteText()->GetText(), "只有一句");
    EXPECT_EQ(Panel()->NumberOfLvlCompletions(), 1);
    // The stored number runs one ahead of the panel's own count: 2 after the first completion and
    // 3 after the second.
    EXPECT_EQ(runtime->Prefs().GetInt("NumberOfHudOpenings"), 2);
    Close();
    LandCoins();
    Frames(20);
    Complete();
    EXPECT_EQ(Panel()->NumberOfLvlCompletions(), 2);
    EXPECT_EQ(runtime->Prefs().GetInt("NumberOfHudOpenings"), 3);
}

} // namespace

namespace {

using gs::test::DrawnQuads;

// Whether a node or one above it is drawn as a picture: its texts stand on that art.
bool OnArt(const engine::Node& node)
{
    // The walk starts at the node itself and goes up to the root. An image without a sprite is
    // passed over, since it shows no picture.
    for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
        if (const auto* image = at->GetComponent<engine::Image>(); image != nullptr && !image->sprite.empty()) {
            return true;
        }
    }
    return false;
}

// Gathers the non-empty texts, parents before children. An inactive node ends the search in its
// whole subtree, but nodes above the starting one are not looked at, so the caller checks those
// first.
void CollectTexts(engine::Node& node, std::vector<engine::Text*>& out)
{
    if (!node.ActiveSelf()) {
        return;
    }
    if (auto* text = node.GetComponent<engine::Text>(); text != nullptr && !text->GetText().empty()) {
        out.push_back(text);
    }
    for (engine::Node* child : node.Children()) {
        CollectTexts(*child, out);
    }
}

// Frame by frame from the won board on: a text standing on the panel's art is never drawn without that art under
// it (the first showing loads the art), and a won level shows only happy faces.
TEST_F(LevelCompleteTest, ArtAndItsTextsShowTogetherAndAWonLevelShowsHappyFaces)
{
    BootInPlay(ModelAt(2));
    engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(folder.Root() / "fonts/NotoSansSC-Subset.otf"));
    engine::InterfaceBatch batch(atlas);
    DrawnQuads::Of(batch, atlas);
    Frames(2);
    auto* view = runtime->World().FindObjectOfType<Game::UI::Hud::LevelCompleteHudView>(true);
    ASSERT_NE(view, nullptr);
    std::set<std::string> seenTexts;
    std::set<std::string> faces;
    engine::Random::Seed(11);
    for (int showing = 0; showing < 12; ++showing) {
        SCOPED_TRACE(showing);
        // Enters the state directly instead of through `Complete()`, which would run forty frames
        // without a look at what each one draws.
        States().SwitchToState<GameLevelCompleteState>();
        for (int frame = 0; frame < 45; ++frame) {
            Frames(1);
            const DrawnQuads drawn = DrawnQuads::Of(batch, atlas);
            if (!view->GetNode().ActiveInHierarchy()) {
                continue;
            }
            std::vector<engine::Text*> texts;
            CollectTexts(view->GetNode(), texts);
            for (engine::Text* text : texts) {
                if (!OnArt(text->GetNode())) {
                    continue;
                }
                const engine::Rect box = text->GetNode().GetComponent<engine::RectTransform>()->WorldRect();
                // A text that left no ink in its box on this frame is not visible yet, so it needs
                // no art under it.
                if (!drawn.InkedIn(box)) {
                    continue;
                }
                seenTexts.insert(text->GetText());
                EXPECT_TRUE(drawn.PictureAt(DrawnQuads::Middle(box)))
                    << "frame " << frame << ": \"" << text->GetText() << "\" drawn without its art";
            }
        }
        ASSERT_NE(Panel(), nullptr);
        for (const engine::Node* emoji : view->EmojiParentRoot()->Children()) {
            if (!emoji->ActiveSelf()) {
                continue;
            }
            for (const engine::Image* image : emoji->GetComponentsInChildren<engine::Image>()) {
                faces.insert(image->sprite);
            }
        }
        Close();
        LandCoins();
        Frames(20);
    }
    // Without these two checks the test would also pass if no text had ever been drawn on art,
    // because the loop above would have compared nothing.
    EXPECT_TRUE(seenTexts.contains("已挣得"));
    EXPECT_TRUE(seenTexts.contains("下一关"));
    EXPECT_GE(faces.size(), 2u) << "the faces vary";
    for (const std::string& face : faces) {
        EXPECT_EQ(face.find("cry"), std::string::npos) << face;
        EXPECT_EQ(face.find("beg"), std::string::npos) << face;
    }
}

} // namespace
