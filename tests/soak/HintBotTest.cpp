// A bot that plays only by the hint aid: from the start of shipped levels, and from boards part way into a level
// after random moves, it presses the hint, makes the move the hands point at (or adds the segment the hint asks
// for) and repeats until the level ends. It must end every level in the shortest move count from that board,
// as an independent search of the same board says, with the verdict one lower after every hinted move.
//   GS_HINT_BOT_LEVELS (default 12): levels played from their start, from level 1 on; 200 plays every shipped level.
//   GS_HINT_BOT_BOARDS (default 6): mid-level boards, on the levels after those; 50 for the long form.
//   GS_HINT_BOT_SEED (default 19).
// Long form: GS_HINT_BOT_LEVELS=200 GS_HINT_BOT_BOARDS=50 build/release/tests/soak/test_soak --gtest_filter='HintBot*'
#include "Driver.hpp"
#include "GameReport.hpp"
#include "LevelBot.hpp"

#include <board/Solver.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using gs::soak::BotError;
using gs::soak::LevelBot;

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

constexpr int ShippedLevels = 200;

class HintBot {
public:
    explicit HintBot(std::filesystem::path data) : _data(std::move(data)) {}

    void Start(int level)
    {
        _driver = std::make_unique<gs::cli::Driver>();
        _bot.Command("set screen 1080x1920");
        _bot.Command("set data-dir " + _data.string());
        _bot.Command("set level " + std::to_string(level));
        _bot.StartLevel();
    }
    void Stop()
    {
        _bot.Command("quit");
        _driver.reset();
    }
    LevelBot& Bot() { return _bot; }

    // The verdict once the search for the board on screen has ended.
    nlohmann::json Settled()
    {
        nlohmann::json state = _bot.State();
        for (int frames = 0; state.at("verdict").at("status") == "pending"; ++frames) {
            if (frames > 60) {
                throw BotError("the verdict is still pending after 60 frames: " + state.dump());
            }
            _bot.Command("frames 1");
            state = _bot.State();
        }
        return state;
    }

    // The independent answer: the board on screen as it stands or, when that has no solution, with the spare
    // column grown as far as the player can grow it.
    static int ShortestFrom(const nlohmann::json& state)
    {
        solver::Board board = LevelBot::BoardOf(state, solver::Column::MaxFigures);
        for (std::size_t c = 0; c < board.columns.size(); ++c) {
            board.columns[c].capacity = state.at("columns").at(c).at("segments").get<int>();
        }
        solver::SolveResult result = solver::Solve(board);
        if (result.status == solver::SolveStatus::Unsolvable) {
            result = solver::Solve(LevelBot::BoardOf(state, solver::Column::MaxFigures));
        }
        if (result.status != solver::SolveStatus::Solvable) {
            throw BotError("the board is not solvable: " + board.Describe());
        }
        return result.Length();
    }

    // Presses the hint until it shows something to do, watching a video when no use is left.
    nlohmann::json PressHint()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int before = _bot.State().at("hintCount").get<int>();
            _bot.Command("click HintWidget/hintButton");
            if (before <= 0) {
                _bot.Command("frames 5");
                _bot.Command("ad complete");
                _bot.Command("frames 2");
                continue;
            }
            _bot.Command("frames 1");
            const nlohmann::json state = _bot.State();
            if (!state.at("hint").is_null()) {
                return state;
            }
        }
        throw BotError("the hint showed nothing: " + _bot.State().dump());
    }

    // Plays the level out by hints; the moves it took.
    int PlayOutByHints(const std::string& where)
    {
        nlohmann::json state = Settled();
        const int expected = ShortestFrom(state);
        EXPECT_EQ(state.at("verdict").at("moves"), expected) << where;
        int moves = 0;
        while (state.at("flow") == LevelBot::PlayFlow) {
            const int left = state.at("verdict").at("moves").get<int>();
            if (left == 0) {
                break;
            }
            state = PressHint();
            const nlohmann::json hint = state.at("hint");
            if (hint.at("kind") == "add pillar") {
                const int pillars = state.at("addPillarCount").get<int>();
                _bot.Command("click GamePlayHudView/btnRoot/addPillarButton");
                if (pillars <= 0) {
                    _bot.Command("frames 5");
                    _bot.Command("ad complete");
                }
                _bot.Command("frames 2");
            } else if (hint.at("kind") == "move") {
                _bot.Move({hint.at("from").get<int>(), hint.at("to").get<int>()});
                ++moves;
            } else {
                throw BotError(where + ": the hint says " + hint.dump() + " on a solvable board: " + state.dump());
            }
            state = Settled();
            if (state.at("flow") == LevelBot::PlayFlow && hint.at("kind") == "move") {
                EXPECT_EQ(state.at("verdict").at("moves"), left - 1) << where << " after hinted move " << moves;
            }
            if (moves > expected + 2) {
                throw BotError(where + ": more moves than the shortest solution");
            }
        }
        _bot.WaitForFlow(LevelBot::CompleteFlow, 300);
        EXPECT_EQ(moves, expected) << where;
        return moves;
    }

private:
    std::filesystem::path _data;
    std::unique_ptr<gs::cli::Driver> _driver;
    LevelBot _bot{[this](const std::string& line) { return nlohmann::json::parse(_driver->Execute(line)); }};
};

std::filesystem::path FreshFolder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(HintBot, EndsLevelsFromTheirStartAndFromMidLevelBoardsInTheShortestMoveCount)
{
    const int levels = std::clamp(EnvInt("GS_HINT_BOT_LEVELS", 12), 1, ShippedLevels);
    const int boards = std::max(EnvInt("GS_HINT_BOT_BOARDS", 6), 0);
    std::mt19937 rng(static_cast<std::uint32_t>(EnvInt("GS_HINT_BOT_SEED", 19)));
    const std::filesystem::path data = FreshFolder("glimmerstack-hint-bot-" + std::to_string(::getpid()));
    HintBot play(data);
    try {
        // Level 1 holds the tutorial, which leads the player itself: no verdict while it runs. Its move (the
        // middle column onto the left one) stores it as done, and level 1 then comes again for the hint.
        play.Start(1);
        EXPECT_EQ(play.Bot().State().at("verdict").at("status"), "off");
        play.Bot().Command("tap-column 1");
        play.Bot().Command("frames 10");
        play.Bot().Command("tap-column 0");
        play.Bot().Command("frames 60");
        play.Stop();

        play.Start(1);
        for (int level = 1; level <= levels; ++level) {
            const std::string where = "Level" + std::to_string(level) + " from its start";
            SCOPED_TRACE(where);
            ASSERT_EQ(play.Bot().State().at("level"), level);
            play.PlayOutByHints(where);
            play.Bot().CloseLevelComplete();
        }
        for (int b = 0; b < boards; ++b) {
            // Random legal moves into the level, kept while the board stays solvable.
            nlohmann::json state = play.Settled();
            const int level = state.at("level").get<int>();
            const int steps = std::uniform_int_distribution<int>(2, 8)(rng);
            for (int s = 0; s < steps; ++s) {
                const solver::Board board = LevelBot::BoardOf(state, solver::Column::MaxFigures);
                std::vector<solver::Move> moves;
                for (const solver::Move move : LevelBot::BoardOf(state, 0).LegalMoves()) {
                    solver::Board next = board;
                    next.Apply(move);
                    if (!next.IsSolved() && solver::Solve(next).status == solver::SolveStatus::Solvable) {
                        moves.push_back(move);
                    }
                }
                if (moves.empty()) {
                    break;
                }
                play.Bot().Move(moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)]);
                state = play.Settled();
            }
            const std::string where = "Level" + std::to_string(level) + " after " + std::to_string(steps) +
                                      " random moves (board " + std::to_string(b + 1) + ")";
            SCOPED_TRACE(where);
            play.PlayOutByHints(where);
            play.Bot().CloseLevelComplete();
        }
        play.Stop();
    } catch (const BotError& error) {
        FAIL() << error.what();
    }
    std::filesystem::remove_all(data);
}

} // namespace

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Four moves into a dead end on Level8 (the no_way_forward_notice scenario plays the same): the notice keeps clear
// of every column and stays on screen, and the hint button overlaps no other button, on a tall phone, a 9:16
// phone and a 1920x1080 screen.
TEST(HintBot, NoticeAndHintButtonKeepClearOnEveryScreenShape)
{
    for (const std::string screen : {"1080x1920", "1080x2340", "1920x1080"}) {
        SCOPED_TRACE(screen);
        auto driver = std::make_unique<gs::cli::Driver>();
        LevelBot bot([&](const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); });
        bot.Command("set screen " + screen);
        bot.Command("set level 8");
        bot.StartLevel();
        for (const solver::Move move : {solver::Move{3, 7}, {1, 6}, {7, 1}, {3, 7}}) {
            bot.Move(move);
        }
        bot.Command("frames 2");
        const nlohmann::json state = bot.State();
        ASSERT_EQ(state.at("verdict").at("status"), "dead end") << state.dump();
        ASSERT_TRUE(state.at("notice").is_object()) << state.dump();
        const auto& r = state.at("notice").at("rect");
        const auto& b = state.at("notice").at("board");
        const engine::Rect panel{r[0], r[1], r[2], r[3]};
        const engine::Rect board{b[0], b[1], b[2], b[3]};
        const int width = std::stoi(screen.substr(0, screen.find('x')));
        const int height = std::stoi(screen.substr(screen.find('x') + 1));
        EXPECT_GT(board.width, 0.0f);
        EXPECT_FALSE(Overlap(panel, board)) << state.at("notice").dump();
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.XMax(), static_cast<float>(width));
        EXPECT_LE(panel.YMax(), static_cast<float>(height));
        // Every column's foot lies outside the panel too.
        for (const glm::vec2 point : gs::app::GameReport::ColumnScreenPoints()) {
            EXPECT_FALSE(point.x > panel.x && point.x < panel.XMax() && point.y > panel.y && point.y < panel.YMax());
        }

        const auto hint = gs::app::GameReport::ButtonScreenRect("HintWidget/hintButton");
        ASSERT_TRUE(hint.has_value());
        for (const char* other :
             {"GamePlayHudView/stepBackButton", "GamePlayHudView/resetButton", "GamePlayHudView/menuButton",
              "GamePlayHudView/shopButton", "GamePlayHudView/traditionalSetupButton",
              "GamePlayHudView/leaderBoardButton", "GamePlayHudView/shareButton", "GamePlayHudView/subscriptionBtn",
              "GamePlayHudView/specialModelBtn", "GamePlayHudView/btnRoot/addPillarButton"}) {
            if (const auto rect = gs::app::GameReport::ButtonScreenRect(other)) {
                EXPECT_FALSE(Overlap(*hint, *rect)) << other;
            }
        }
        EXPECT_FALSE(Overlap(*hint, board));
        EXPECT_GE(hint->x, 0.0f);
        EXPECT_LE(hint->XMax(), static_cast<float>(width));
        bot.Command("quit");
    }
}

} // namespace
