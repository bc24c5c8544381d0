/*
 * Drives the real runtime through level loading, from a saved model or a state switch to the board
 * that ends up in the world. A test prepares the model or the content files, boots, lets frames
 * pass so that the load can finish, and reads the outcome from GameDataManager, the root
 * container, the current state, the notice strip, the log and the saved model. Switching state
 * only starts a load, so the number of frames run before a check matters. Tests that boot once per
 * case drop the runtime and clear the log at the end of each case, because the fixture's log and
 * content folder carry over to the next one.
 */
#include "FlowFixture.hpp"

#include "game/config/GameConfig.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameLoadSpecialLevelState.hpp"
#include "game/ui/PlayerNoticeView.hpp"

#include <engine/base/Random.hpp>
#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace {

using engine::LogLevel;
using gs::test::FlowFixture;
using gs::test::TempContentFolder;

class LevelLoadingTest : public FlowFixture {
protected:
    // Boots with a model whose other fields keep their defaults. The 12 frames leave time for the
    // scene and the first board; later loads in the same runtime are given fewer, as the scene is
    // already there.
    void BootAt(int trulyLevel)
    {
        Game::Domain::GameModel model;
        model.TrulyLevel = trulyLevel;
        Boot(&model);
        Frames(12);
    }
    // Looks the handle up again on each call, so after a load it gives the new board. A test that
    // asks what became of the old board must copy the NodeHandle before switching state.
    engine::Node* NormalBoard() const { return GameDataManager::Instance().LevelObj.Get(); }
    engine::Node* SpecialBoard() const { return GameDataManager::Instance().SpecialLevelObj.Get(); }
    Game::Config::GameConfig& Config() const { return *Root()->Get<Game::Config::GameConfig>(); }
    // Gives an empty string both when there is no strip and when the strip is hidden, so a caller
    // can poll it until a text is really on show.
    std::string NoticeLine() const
    {
        auto* strip = runtime->World().FindObjectOfType<Game::UI::PlayerNoticeView>(true);
        return strip != nullptr && strip->GetNode().ActiveInHierarchy() ? strip->Line() : std::string();
    }
    // Compares whole lines. A search for part of a line would count too many, because "加载关卡 - 场景"
    // is also the beginning of other lines in the log.
    int Count(const std::string& text) const
    {
        const auto texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

// The two ends of the range are treated differently. Below 1 the saved number itself is corrected,
// so -4 is stored as 1; above the maximum only the board changes, so 201 shows Level3 and is still
// stored as 201.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        BootAt(c.saved);
        Frames(3);
        ASSERT_NE(NormalBoard(), nullptr);
        EXPECT_EQ(NormalBoard()->Name(), c.board);
        EXPECT_EQ(SavedModel().TrulyLevel, c.savedAfter);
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
        // Each search starts from the previous hit, so the lines must appear in this order, though
        // others may stand between them.
        at = std::find(at, texts.end(), line);
        EXPECT_NE(at, texts.end()) << line;
    }
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState");
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_EQ(NormalBoard()->Parent(), GameDataManager::Instance().CurLevelRootTran.Get());
    // The container must hand out the view of this very board, as code that asks it for a
    // LevelView would otherwise work on another one.
    EXPECT_EQ(Root()->Get<Game::Level::LevelView>(), NormalBoard()->GetComponent<Game::Level::LevelView>());
    EXPECT_FALSE(Root()->Get<Game::Level::LevelView>()->AllItemID().empty()) << "figures laid out";
    EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::Level);
}

TEST_F(LevelLoadingTest, ABoardWithoutLevelViewIsPassedOverForTheNextLevel)
{
    BootAt(2);
    const engine::NodeHandle first = GameDataManager::Instance().LevelObj;
    Game::Domain::GameModel model = SavedModel();
    model.TrulyLevel = 150;
    // The level is changed in the stored record, not in the running game's model, so the state
    // entered next has to read the store to find 150. Starting from SavedModel keeps the other
    // saved fields as they were.
    runtime->Prefs().SetString("model", model.ToRecord());
    States().SwitchToState<Game::States::GameLoadLevelState>();
    Frames(6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level 是空的！ "));
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState");
    // The Level2 board must go even though the first board meant to replace it, Level150, turned
    // out to be unusable.
    EXPECT_FALSE(first.IsValid());
    ASSERT_NE(NormalBoard(), nullptr);
    EXPECT_EQ(NormalBoard()->Name(), "Level151");
    EXPECT_EQ(runtime->World().FindNode("Empty", true), nullptr) << "the empty board is not left behind";
    EXPECT_EQ(NoticeLine(), "第150关无法载入，已跳到第151关");
}

// A damaged copy of the game's files: the start button still leads into a level, and the player is told why it is
// not the saved one.
TEST_F(LevelLoadingTest, ALevelThatCannotBeLoadedIsSkippedAndThePlayerIsTold)
{
    struct Case {
        const char* what;
        std::function<void(const TempContentFolder&)> damage;
    };
    const Case cases[] = {
        {"malformed JSON", [](const TempContentFolder& f) { f.Write("levels/Level7.json", "{\"nodes\": [{"); }},
        {"missing file", [](const TempContentFolder& f) { std::filesystem::remove(f.Root() / "levels/Level7.json"); }},
        {"a figure of no kind",
         [](const TempContentFolder& f) {
             std::string text = ReadShipped("levels/Level7.json");
             const std::size_t at = text.find("\"_playerID\": \"D\"");
             ASSERT_NE(at, std::string::npos);
             text.replace(at, 17, "\"_playerID\": \"Z\"");
             f.Write("levels/Level7.json", text);
         }},
        {"two damaged in a row",
         [](const TempContentFolder& f) {
             // An empty file is not JSON at all, while "[]" parses but holds an array where a
             // board is an object. The skip has to get past both kinds of damage in one go and
             // land on Level9.
             f.Write("levels/Level7.json", "");
             f.Write("levels/Level8.json", "[]");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shipped7 = ReadShipped("levels/Level7.json");
        const std::string shipped8 = ReadShipped("levels/Level8.json");
        c.damage(folder);
        Game::Domain::GameModel model;
        model.TrulyLevel = 7;
        // Level and Cash get known values to show that skipping leaves them alone: TrulyLevel goes
        // from 7 to 8, or to 9 with two damaged files, while Level stays 7 and Cash 400.
        model.Level = 7;
        model.Cash = 400;
        Boot(&model);
        Frames(12);
        // The expected numbers hang on this text, so renaming the case in the table above means
        // changing it here as well.
        const bool twice = std::string(c.what) == "two damaged in a row";
        ASSERT_NE(NormalBoard(), nullptr);
        EXPECT_EQ(NormalBoard()->Name(), twice ? "Level9" : "Level8");
        ASSERT_TRUE(engine::EventSystem::FindButton("startBtn")->Press());
        Frames(3);
        EXPECT_EQ(CurrentState(), "Game.States.GamePlayState") << "the start button leads into play";
        // Read after the button press and three more frames, so the notice must still be visible
        // once play has begun.
        EXPECT_EQ(NoticeLine(), twice ? "第7关无法载入，已跳到第9关" : "第7关无法载入，已跳到第8关");
        const Game::Domain::GameModel saved = SavedModel();
        EXPECT_EQ(saved.TrulyLevel, twice ? 9 : 8) << "finishing it moves on, not back to the damaged level";
        EXPECT_EQ(saved.Level, 7);
        EXPECT_EQ(saved.Cash, 400);
        runtime.reset();
        log.Clear();
        // Both files are put back whichever case ran, or the next case would begin with this one's
        // damage on top of its own.
        folder.Write("levels/Level7.json", shipped7);
        folder.Write("levels/Level8.json", shipped8);
    }
}

TEST_F(LevelLoadingTest, WhenNoLevelCanBePlayedThePlayerIsToldTheFilesAreDamaged)
{
    struct Case {
        const char* what;
        std::function<void(const TempContentFolder&)> damage;
    };
    const Case cases[] = {
        {"every level file",
         [](const TempContentFolder& f) {
             for (const auto& entry : std::filesystem::directory_iterator(f.Root() / "levels")) {
                 if (entry.is_regular_file() && entry.path().filename().string().starts_with("Level")) {
                     std::filesystem::resize_file(entry.path(), 3);
                 }
             }
         }},
        {"a configuration without skins",
         [](const TempContentFolder& f) {
             nlohmann::json config = nlohmann::json::parse(ReadShipped("config/GameConfig.json"));
             // The level files are whole in this case. With no entry in Players even the default
             // skin 0 is absent, so the trouble lies outside the boards and skipping to another
             // level cannot help.
             config["Players"] = nlohmann::json::array();
             f.Write("config/GameConfig.json", config.dump());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(folder);
        BootAt(7);
        // Every one of the 200 levels is tried, a frame or so each.
        std::string shown;
        // The limit allows three frames for each of the 200 levels. If no notice ever shows, the
        // loop ends with an empty string and the comparison below fails instead of the test
        // hanging.
        for (int frame = 0; frame < 600 && shown.empty(); ++frame) {
            Frames(1);
            shown = NoticeLine();
        }
        EXPECT_EQ(shown, "游戏文件已损坏，关卡无法载入");
        EXPECT_EQ(CurrentState(), "Game.States.GameLoadLevelState");
        const auto errors = log.Texts(LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
            return line.starts_with("No level can be played: ");
        })) << "the log says why";
        EXPECT_EQ(SavedModel().TrulyLevel, 7) << "the saved level is kept for a mended copy of the game";
        runtime.reset();
        log.Clear();
        std::filesystem::copy(std::filesystem::path(GS_CONTENT_DIR) / "levels", folder.Root() / "levels",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        folder.Write("config/GameConfig.json", ReadShipped("config/GameConfig.json"));
    }
}

TEST_F(LevelLoadingTest, ASecondLevelSpawnsWithoutReloadingTheSceneAndReplacesTheBoard)
{
    BootAt(2);
    const engine::NodeHandle first = GameDataManager::Instance().LevelObj;
    States().SwitchToState<Game::States::GameLoadLevelState>();
    Frames(3);
    // The log still holds the line from the first load, so a count of 1 means that the second load
    // wrote none.
    EXPECT_EQ(Count("加载关卡 - 场景"), 1);
    EXPECT_FALSE(first.IsValid()) << "the previous normal board is destroyed";
    ASSERT_NE(NormalBoard(), nullptr);
}

TEST_F(LevelLoadingTest, NormalAndSpecialBoardsHideEachOther)
{
    BootAt(2);
    // Copied because LevelObj refers to another board after the second switch. The copy also tells
    // the two outcomes apart: a hidden board keeps its handle valid, a destroyed one does not.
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
        // Two digits name the case, first load then second, with Normal as 0 and Special as 1:
        // Special then Normal traces as 10, Normal then Special as 1, and Normal twice as 0.
        SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
        BootAt(2);
        const engine::NodeHandle normal = GameDataManager::Instance().LevelObj;
        engine::Node* root = GameDataManager::Instance().CurLevelRootTran.Get();
        ASSERT_NE(root, nullptr);
        // Counts the Level2 board already in place. A normal load swaps that board for another and
        // leaves the count unchanged, while a special load only hides it and adds one.
        const int boardsBefore = root->ChildCount();
        // No frame may run between the two switches, since the first load could then finish and
        // the test would no longer cover a reply that comes too late.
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
            EXPECT_EQ(root->ChildCount(), boardsBefore) << "one board replaced the old one";
            EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::Level);
        } else {
            EXPECT_TRUE(normal.IsValid()) << "the normal board was left before a new one arrived";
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
    model.Level = 4;
    model.Cash = 777;
    model.stepBackCount = 2;
    // No configuration entry has the index 99. The other fields hold values unlike the defaults so
    // that the checks at the end can show that falling back to skin 0 does not wipe the player's
    // progress.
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
    for (int count : {3, 1}) {
        SCOPED_TRACE(count);
        config.SpecialLevels.assign(static_cast<std::size_t>(count), {});
        for (int i = 0; i < count; ++i) {
            // Gives each entry a single level, so the indices 0, 1 and 2 stand for levels 20, 25
            // and 30, all of them listed in the fixture's catalog. LevelId can then be checked
            // against CurIndex.
            config.SpecialLevels[static_cast<std::size_t>(i)].specialLevelInfos = {{20 + 5 * i}};
        }
        // A fixed seed makes the 40 draws repeatable, so the check that each index turned up
        // cannot fail by chance.
        engine::Random::Seed(7);
        int previous = -1;
        std::set<int> seen;
        for (int round = 0; round < 40; ++round) {
            // No frame runs between rounds, so the index and the level must be settled as soon as
            // the state is entered, before its board arrives.
            auto* state = States().SwitchToState<Game::States::GameLoadSpecialLevelState>();
            if (count > 1) {
                EXPECT_NE(state->CurIndex(), previous);
            } else {
                // With a single entry a repeat cannot be avoided, so the rule gives way and index
                // 0 is expected each time.
                EXPECT_EQ(state->CurIndex(), 0);
            }
            EXPECT_EQ(state->LevelId(), 20 + 5 * state->CurIndex());
            previous = state->CurIndex();
            seen.insert(previous);
        }
        // Rules out a choice that merely alternates between two entries: with three, all of them
        // must have come up.
        EXPECT_EQ(static_cast<int>(seen.size()), count);
    }
}

} // namespace
