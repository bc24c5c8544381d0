/*
 * Boots the game from a saved model, switches between the normal and special loading states and
 * checks which board ends up in the scene. Boards arrive some frames after a switch, so tests that
 * look at a board run Frames first. GameDataManager holds one handle for each kind of board. Tests
 * copy such a handle before a switch, because afterwards it tells a destroyed board (invalid) from
 * a hidden one (valid but inactive).
 */
#include "FlowFixture.hpp"

#include "game/config/GameConfig.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameLoadSpecialLevelState.hpp"

#include <engine/app/Random.hpp>
#include <engine/core/Node.hpp>

#include <algorithm>
#include <set>

namespace {

using engine::LogLevel;
using gs::test::FlowFixture;

class LevelLoadingTest : public FlowFixture {
protected:
    // Boots from a model that has constructor values except for the level. Twelve frames are
    // enough for a level with a LevelView to reach the wait-for-play state.
    void BootAt(int trulyLevel)
    {
        Game::Domain::GameModel model;
        model.TrulyLevel = trulyLevel;
        Boot(&model);
        Frames(12);
    }
    // The pointer is good only until the next load replaces the board; to ask about a board later,
    // keep its NodeHandle.
    engine::Node* NormalBoard() const { return GameDataManager::Instance().LevelObj.Get(); }
    engine::Node* SpecialBoard() const { return GameDataManager::Instance().SpecialLevelObj.Get(); }
    // This is the configuration the running game uses, so a test that changes it changes the game.
    Game::Config::GameConfig& Config() const { return *Root()->Get<Game::Config::GameConfig>(); }
    // Counts log lines of any level that equal the text exactly, not lines that merely contain it.
    int Count(const std::string& text) const
    {
        const auto texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(LevelLoadingTest, TheSavedLevelIsKeptInRange)
{
    struct Case {
        int saved;
        const char* board;
        int savedAfter;
    };
    // The configuration's LevelMax is 200.
    const Case cases[] = {
        {0, "Level1", 1}, {-4, "Level1", 1}, {2, "Level2", 2}, {200, "Level200", 200}, {201, "Level3", 201}};
    // Values below 1 are raised to 1 and saved that way. 201 is past the maximum: the saved number
    // stays 201 while the board shown is Level3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        BootAt(c.saved);
        Frames(3);
        ASSERT_NE(NormalBoard(), nullptr);
        EXPECT_EQ(NormalBoard()->Name(), c.board);
        EXPECT_EQ(SavedModel().TrulyLevel, c.savedAfter);
        // Ends this game before the next row boots another, and empties the log so that rows do
        // not mix.
        runtime.reset();
        log.Clear();
    }
}

TEST_F(LevelLoadingTest, FirstLoadWritesItsLinesInstallsTheBoardAndWaitsForPlay)
{
    BootAt(2);
    const auto texts = log.Texts();
    auto at = std::find(texts.begin(), texts.end(), "加载关卡 - 场景");
    for (const char* line : {"加载关卡 - 场景 - 成功", "加载关卡 - 场景 - 关卡"}) {
        ASSERT_NE(at, texts.end());
        // Each search begins at the previous hit, so the lines must also appear in this order.
        at = std::find(at, texts.end(), line);
        EXPECT_NE(at, texts.end()) << line;
    }
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState");
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_EQ(NormalBoard()->Parent(), GameDataManager::Instance().CurLevelRootTran.Get());
    // The LevelView registered at the root must be the one on this board, not one left from
    // elsewhere.
    EXPECT_EQ(Root()->Get<Game::Level::LevelView>(), NormalBoard()->GetComponent<Game::Level::LevelView>());
    EXPECT_FALSE(Root()->Get<Game::Level::LevelView>()->AllItemID().empty()) << "figures laid out";
    EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::Level);
}

TEST_F(LevelLoadingTest, ABoardWithoutLevelViewIsEmptyYetReplacesThePreviousBoard)
{
    BootAt(2);
    const engine::NodeHandle first = GameDataManager::Instance().LevelObj;
    // Starts from the saved model so that only the level changes, then writes the record straight
    // into the running game's store. The loading state reads the level from there, which is how
    // 150 takes effect without a new boot.
    Game::Domain::GameModel model = SavedModel();
    model.TrulyLevel = 150;
    runtime->Prefs().SetString("model", model.ToRecord());
    States().SwitchToState<Game::States::GameLoadLevelState>();
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level 是空的！ "));
    EXPECT_EQ(CurrentState(), "Game.States.GameLoadLevelState") << "an empty board stays in loading";
    // The old board goes even though the new one has no LevelView to play with; only the step to
    // waiting for play is withheld.
    EXPECT_FALSE(first.IsValid());
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_EQ(NormalBoard()->Name(), "Empty");
}

TEST_F(LevelLoadingTest, ASecondLevelSpawnsWithoutReloadingTheSceneAndReplacesTheBoard)
{
    BootAt(2);
    const engine::NodeHandle first = GameDataManager::Instance().LevelObj;
    States().SwitchToState<Game::States::GameLoadLevelState>();
    Frames(3);
    // The one line stems from the boot; a second scene load would make it two.
    EXPECT_EQ(Count("加载关卡 - 场景"), 1);
    EXPECT_FALSE(first.IsValid()) << "the previous normal board is destroyed";
    ASSERT_NE(NormalBoard(), nullptr);
}

TEST_F(LevelLoadingTest, NormalAndSpecialBoardsHideEachOther)
{
    BootAt(2);
    const engine::NodeHandle normal = GameDataManager::Instance().LevelObj;
    States().SwitchToState<Game::States::GameLoadSpecialLevelState>();
    Frames(3);
    ASSERT_TRUE(normal.IsValid()) << "hidden, not destroyed";
    EXPECT_FALSE(normal->ActiveSelf());
    ASSERT_NE(SpecialBoard(), nullptr);
    EXPECT_TRUE(GameDataManager::Instance().IsStartSpecialLevelModel);
    const engine::NodeHandle special = GameDataManager::Instance().SpecialLevelObj;

    States().SwitchToState<Game::States::GameLoadLevelState>();
    Frames(3);
    // Going back to normal does not show the hidden board again: a new one is spawned and the old
    // one destroyed. The special board is only hidden.
    EXPECT_FALSE(normal.IsValid()) << "the old normal board is destroyed";
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_TRUE(NormalBoard()->ActiveSelf());
    ASSERT_TRUE(special.IsValid());
    EXPECT_FALSE(special->ActiveSelf());
}

// A loading state left before its board arrived ignores the reply: only the board of the state entered last spawns.
TEST_F(LevelLoadingTest, ALoadLeftInTheFrameItStartedSpawnsNothing)
{
    enum class Load { Normal, Special };
    struct Case {
        Load first, second;
    };
    const Case cases[] = {{Load::Special, Load::Normal}, {Load::Normal, Load::Special}, {Load::Normal, Load::Normal}};
    for (const Case& c : cases) {
        // The trace number gives the pair: 10 is special then normal, 1 is normal then special, 0
        // is normal twice.
        SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
        BootAt(2);
        const engine::NodeHandle normal = GameDataManager::Instance().LevelObj;
        engine::Node* root = GameDataManager::Instance().CurLevelRootTran.Get();
        ASSERT_NE(root, nullptr);
        const int boardsBefore = root->ChildCount();
        // Both switches happen with no frame between them, so the first load is left before its
        // board can arrive.
        for (Load load : {c.first, c.second}) {
            if (load == Load::Normal) {
                States().SwitchToState<Game::States::GameLoadLevelState>();
            } else {
                States().SwitchToState<Game::States::GameLoadSpecialLevelState>();
            }
        }
        Frames(3);
        EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState");
        if (c.second == Load::Normal) {
            EXPECT_EQ(SpecialBoard(), nullptr) << "the special board was left before it arrived";
            EXPECT_FALSE(normal.IsValid());
            // One board destroyed and one added leave the count unchanged; a board from the
            // abandoned load would raise it by one.
            EXPECT_EQ(root->ChildCount(), boardsBefore) << "one board replaced the old one";
            EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::Level);
        } else {
            EXPECT_TRUE(normal.IsValid()) << "the normal board was left before a new one arrived";
            // The old normal board stays under the root next to the special one, hence exactly one
            // more child.
            EXPECT_EQ(root->ChildCount(), boardsBefore + 1) << "only the special board came";
            EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::SpecialLevel);
        }
        const engine::Node* shown = c.second == Load::Normal ? NormalBoard() : SpecialBoard();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Root()->Get<Game::Level::LevelView>(), shown->GetComponent<Game::Level::LevelView>());
        runtime.reset();
        log.Clear();
    }
}

// A store from another build may name a skin this configuration lacks: the board still gets figures.
TEST_F(LevelLoadingTest, ASavedSkinWithoutConfigurationFallsBackToTheDefaultSkin)
{
    Game::Domain::GameModel model;
    model.TrulyLevel = 4;
    // Values unlike the defaults, so the checks at the end can tell that only the skin was
    // replaced and the rest of the record kept.
    model.Level = 4;
    model.Cash = 777;
    model.stepBackCount = 2;
    model.SelectedPlayer = 99;
    Boot(&model);
    Frames(12);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved skin 99 has no configuration entry; the default skin 0 is used"));
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState") << "the level loads instead of waiting for ever";
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_FALSE(Root()->Get<Game::Level::LevelView>()->AllItemID().empty()) << "figures laid out";
    const Game::Domain::GameModel saved = SavedModel();
    EXPECT_EQ(saved.Level, 4);
    EXPECT_EQ(saved.Cash, 777);
    EXPECT_EQ(saved.stepBackCount, 2);
}

TEST_F(LevelLoadingTest, TheSameSpecialLevelIsNeverChosenTwiceInARow)
{
    BootAt(2);
    Game::Config::GameConfig& config = Config();
    // With three levels a repeat must be avoided; with one it cannot be, so index 0 is expected
    // every time.
    for (int count : {3, 1}) {
        SCOPED_TRACE(count);
        config.SpecialLevels.assign(static_cast<std::size_t>(count), {});
        for (int i = 0; i < count; ++i) {
            // The ids 20, 25 and 30 follow from the index, so LevelId can be checked against
            // CurIndex: index 2 gives 20 + 5 * 2 = 30.
            config.SpecialLevels[static_cast<std::size_t>(i)].specialLevelInfos = {{20 + 5 * i}};
        }
        // A fixed seed makes the sequence of choices the same on every run.
        engine::Random::Seed(7);
        int previous = -1;
        std::set<int> seen;
        for (int round = 0; round < 40; ++round) {
            // The level is already chosen when the switch returns, so no frames are run between
            // rounds. previous starts at -1, which no index equals.
            auto* state = States().SwitchToState<Game::States::GameLoadSpecialLevelState>();
            if (count > 1) {
                EXPECT_NE(state->CurIndex(), previous);
            } else {
                EXPECT_EQ(state->CurIndex(), 0);
            }
            EXPECT_EQ(state->LevelId(), 20 + 5 * state->CurIndex());
            previous = state->CurIndex();
            seen.insert(previous);
        }
        // Every index must turn up in the 40 rounds, so a choice that merely alternates between
        // two of the three levels fails.
        EXPECT_EQ(static_cast<int>(seen.size()), count);
    }
}

} // namespace
