// Plays levels in the headless driver as a child process and kills it with SIGKILL at seeded random moments,
// many of them while a level's reward is being saved. Every next start must read a sound store whose progress
// is not behind the last save the driver reported as flushed, and open the level in play on the board kept with
// the last move that was saved.
//   GS_KILL_COUNT (default 200) kills; GS_KILL_SEED (default 1) picks the moments; GS_KILL_CLI another driver.
#include "ChildDriver.hpp"
#include "LevelBot.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using gs::kill::ChildDriver;
using gs::soak::LevelBot;

// Unwinds the bot once the child has been killed.
struct Killed {};

constexpr int RoundLevels = 8;
// The level-complete panel's close button, which saves the level's reward.
constexpr const char* CloseButton = "LevelCompleteHudView/LevelCompleteRoot/closeBtn";

struct SavedProgress {
    int level = 0;
    int cash = 0;
    std::string record;
    // The kept board of the level in play ("LevelBoard"), when there was one.
    std::optional<std::string> board;
};

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

std::optional<SavedProgress> ProgressOf(const std::string& record)
{
    const nlohmann::json model = nlohmann::json::parse(record, nullptr, false);
    if (!model.is_object() || !model.contains("Level") || !model.contains("Cash")) {
        return std::nullopt;
    }
    return SavedProgress{model["Level"].get<int>(), model["Cash"].get<int>(), record, std::nullopt};
}

// Whether the child died inside a write: its last store began ({"saving":N}) and never reported reaching the
// disk ({"saved":N}).
bool DiedInsideAWrite(const std::vector<std::string>& lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const nlohmann::json notice = nlohmann::json::parse(*it, nullptr, false);
        if (notice.is_object() && notice.contains("saved")) {
            return false;
        }
        if (notice.is_object() && notice.contains("saving")) {
            return true;
        }
    }
    return false;
}

// The last "saved" notice on the child's standard error, if any.
std::optional<SavedProgress> LastNotice(const std::vector<std::string>& lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const nlohmann::json notice = nlohmann::json::parse(*it, nullptr, false);
        if (notice.is_object() && notice.contains("saved") && notice.contains("model")) {
            std::optional<SavedProgress> progress = ProgressOf(notice["model"].get<std::string>());
            if (progress && notice.value("board", nlohmann::json()).is_string()) {
                progress->board = notice["board"].get<std::string>();
            }
            return progress;
        }
    }
    return std::nullopt;
}

// The kept board's columns and step count as the driver's state shows a board: "4:abC,4:,1s:A" and the steps.
std::pair<std::string, std::size_t> KeptColumns(const std::string& kept)
{
    const std::size_t at = kept.find(";board=");
    const std::string board = at == std::string::npos ? std::string() : kept.substr(at + 7);
    const std::size_t slash = board.find('/');
    const std::string steps = slash == std::string::npos ? std::string() : board.substr(slash + 1);
    const std::size_t count =
        steps.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(steps.begin(), steps.end(), ','));
    return {board.substr(0, slash), count};
}

std::string ShownColumns(const nlohmann::json& state)
{
    std::string text;
    for (const auto& column : state["columns"]) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(column.value("segments", 0));
        text += column.value("spare", false) ? "s:" : ":";
        for (const auto& figure : column["figures"]) {
            text += static_cast<char>((figure.value("role", "") == "question" ? 'a' : 'A') + figure.value("kind", 0));
        }
    }
    return text;
}

int KeptLevel(const std::string& kept)
{
    const std::size_t at = kept.find(";level=");
    return at == std::string::npos ? 0 : std::atoi(kept.c_str() + at + 7);
}

struct Counts {
    int kills = 0;
    int starts = 0;
    int validStores = 0;
    int interruptedSaves = 0;
    int newerThanNotice = 0;
    int killsAtSave = 0;
    int killsInsideWrite = 0;
    int aimedInsideWrite = 0;
    int maxLag = 0;
    int levelReached = 0;
    int boardsResumed = 0;
};

TEST(KillTest, EveryStartReadsTheLastFlushedSaveOrANewerOne)
{
    const int killCount = EnvInt("GS_KILL_COUNT", 200);
    // A long run may use a copy of the driver, so a rebuild meanwhile does not swap the program under it.
    const char* cli = std::getenv("GS_KILL_CLI");
    const std::string program = cli != nullptr && *cli != '\0' ? cli : GS_CLI_PROGRAM;
    std::mt19937 rng(static_cast<std::uint32_t>(EnvInt("GS_KILL_SEED", 1)));
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("gs_kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);

    std::optional<SavedProgress> lastSaved;
    bool lastDiedInsideWrite = false;
    Counts counts;
    int rounds = 1;
    for (int session = 0; counts.kills <= killCount; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        ChildDriver child(program, {"--save-notices"});
        // Kill once `killAt` commands of play have run, or, for a kill aimed at a save, at the first close-button press
        // from then on that saves: the press once the button takes it (the earlier ones are refused while the panel
        // comes in). That kill waits for the child to say the store began, then lets the write get under way.
        const bool last = counts.kills == killCount;
        const int killAt = std::uniform_int_distribution<int>(5, 220)(rng);
        const bool atSave = std::bernoulli_distribution(0.5)(rng);
        auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng));
        int sent = 0;
        bool armed = false;
        bool killedAtSave = false;
        LevelBot bot([&](const std::string& line) {
            sent += armed ? 1 : 0;
            const bool aimed = armed && !last && atSave && sent >= killAt && line == "click closeBtn" &&
                               child.Send("node " + std::string(CloseButton)).value("interactable", false);
            if (aimed || (armed && !last && !atSave && sent == killAt)) {
                const std::size_t notices = child.ErrorLines().size();
                child.Post(line);
                if (aimed) {
                    child.WaitForErrorLine(notices, "\"saving\"", 5000);
                    delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(rng));
                }
                std::this_thread::sleep_for(delay);
                child.Kill();
                killedAtSave = aimed;
                throw Killed{};
            }
            return child.Send(line);
        });

        bot.Command("set screen 1440x1920");
        bot.Command("set data-dir " + data.string());
        bot.Command("set seed " + std::to_string(session + 1));
        nlohmann::json state = bot.State();
        for (int frames = 0; (!state.contains("level") || state["columns"].empty()) && frames < 300; frames += 5) {
            bot.Command("frames 5");
            state = bot.State();
        }
        ++counts.starts;
        const nlohmann::json log = bot.Command("log");
        for (const auto& line : log["lines"]) {
            const std::string level = line.value("level", "");
            const std::string text = line.value("text", "");
            if (text.find("left over from an interrupted save") != std::string::npos) {
                ++counts.interruptedSaves;
            }
            EXPECT_TRUE(level != "error" && level != "exception" && text.find("corrupt") == std::string::npos &&
                        text.find("is dropped") == std::string::npos)
                << level << ": " << text;
        }
        const nlohmann::json prefs = bot.Command("prefs");
        if (lastSaved) {
            const nlohmann::json& entries = prefs["entries"];
            ASSERT_TRUE(entries.contains("model") && entries["model"].is_string()) << prefs.dump();
            const std::optional<SavedProgress> stored = ProgressOf(entries["model"].get<std::string>());
            ASSERT_TRUE(stored) << prefs.dump();
            EXPECT_EQ(nlohmann::json::parse(stored->record).size(), 27u) << stored->record;
            counts.validStores += 1;
            counts.maxLag = std::max({counts.maxLag, lastSaved->level - stored->level, lastSaved->cash - stored->cash});
            EXPECT_GE(stored->level, lastSaved->level);
            EXPECT_GE(stored->cash, lastSaved->cash);
            if (stored->record != lastSaved->record) {
                ++counts.newerThanNotice;
            }
            EXPECT_EQ(state.value("level", -1), stored->level);
            EXPECT_EQ(state.value("cash", -1), stored->cash);
            // Without a write under way at the kill the store is the one of the last notice, kept board included.
            const std::optional<std::string> keptBoard =
                entries.contains("LevelBoard") ? std::optional(entries["LevelBoard"].get<std::string>()) : std::nullopt;
            if (!lastDiedInsideWrite) {
                EXPECT_EQ(keptBoard, lastSaved->board);
            }
            if (keptBoard && KeptLevel(*keptBoard) == state.value("level", -1)) {
                const auto [columns, steps] = KeptColumns(*keptBoard);
                EXPECT_EQ(ShownColumns(state), columns) << *keptBoard;
                EXPECT_EQ(state.value("undoDepth", std::size_t{0}), steps) << *keptBoard;
                counts.boardsResumed += steps > 0 ? 1 : 0;
            }
        }
        if (HasFatalFailure() || HasFailure()) {
            return;
        }
        armed = true;
        bool inside = false;
        try {
            // Plays on while figures fly, as a quick player does: more levels and saves in the same time.
            bot.SetDropFrames(6);
            bot.StartLevel();
            for (int level = state.value("level", 0); level <= RoundLevels;) {
                bot.FinishLevel();
                level = bot.CloseLevelComplete().value("level", 0);
                counts.levelReached = std::max(counts.levelReached, level);
                if (last) {
                    break;
                }
            }
            bot.Command("quit");
            // 1: some clicks on the close button came before it showed; a leak report or a signal is another code.
            const int status = child.Finish();
            EXPECT_TRUE(status == 0 || status == 1) << "exit status " << status;
            if (!last) {
                // A round ends after a few levels with a new player, so no round needs more than the first levels.
                std::filesystem::remove_all(data);
                lastSaved.reset();
                lastDiedInsideWrite = false;
                ++rounds;
                continue;
            }
            break;
        } catch (const Killed&) {
            ++counts.kills;
            counts.killsAtSave += killedAtSave ? 1 : 0;
            inside = DiedInsideAWrite(child.ErrorLines());
            counts.killsInsideWrite += inside ? 1 : 0;
            counts.aimedInsideWrite += inside && killedAtSave ? 1 : 0;
        }
        // A write under way at a kill may have reached the disk; the store stays possibly newer than the last
        // notice until a later session reports a save of its own.
        if (std::optional<SavedProgress> notice = LastNotice(child.ErrorLines())) {
            lastSaved = notice;
            lastDiedInsideWrite = inside;
        } else {
            lastDiedInsideWrite = lastDiedInsideWrite || inside;
        }
    }
    std::filesystem::remove_all(data);
    std::cout << "rounds of " << RoundLevels << " levels " << rounds << ", kills " << counts.kills << " ("
              << counts.killsAtSave << " aimed at a save, " << counts.aimedInsideWrite << " of them inside a write; "
              << counts.killsInsideWrite << " inside a write in all), starts " << counts.starts << ", valid stores "
              << counts.validStores << ", interrupted saves cleaned up " << counts.interruptedSaves
              << ", stores newer than the last notice " << counts.newerThanNotice << ", max progress lag "
              << counts.maxLag << ", highest level " << counts.levelReached << ", boards resumed with steps "
              << counts.boardsResumed << "\n";
    EXPECT_EQ(counts.kills, killCount);
    EXPECT_EQ(counts.maxLag, 0);
    EXPECT_GT(rounds, 1) << "the kills came too early for any progress";
    EXPECT_GT(counts.boardsResumed, 0) << "no kill came in the middle of a level";
    // A kill aimed at a save that misses the write tests nothing a random kill does not.
    EXPECT_GT(2 * counts.aimedInsideWrite, counts.killsAtSave)
        << counts.aimedInsideWrite << " of " << counts.killsAtSave << " kills aimed at a save landed inside a write";
}

} // namespace
