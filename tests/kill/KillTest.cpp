// Plays levels in the headless driver as a child process and kills it with SIGKILL at seeded random moments,
// many of them while a level's reward is being saved. Every next start must read a sound store whose progress
// is not behind the last save the driver reported as flushed.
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
    return SavedProgress{model["Level"].get<int>(), model["Cash"].get<int>(), record};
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
            return ProgressOf(notice["model"].get<std::string>());
        }
    }
    return std::nullopt;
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
        for (int frames = 0; !state.contains("level") && frames < 300; frames += 5) {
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
            EXPECT_TRUE(level != "error" && level != "exception" && text.find("corrupt") == std::string::npos)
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
        }
        if (HasFatalFailure() || HasFailure()) {
            return;
        }
        armed = true;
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
                ++rounds;
                continue;
            }
            break;
        } catch (const Killed&) {
            ++counts.kills;
            counts.killsAtSave += killedAtSave ? 1 : 0;
            const bool inside = DiedInsideAWrite(child.ErrorLines());
            counts.killsInsideWrite += inside ? 1 : 0;
            counts.aimedInsideWrite += inside && killedAtSave ? 1 : 0;
        }
        if (std::optional<SavedProgress> notice = LastNotice(child.ErrorLines())) {
            lastSaved = notice;
        }
    }
    std::filesystem::remove_all(data);
    std::cout << "rounds of " << RoundLevels << " levels " << rounds << ", kills " << counts.kills << " ("
              << counts.killsAtSave << " aimed at a save, " << counts.aimedInsideWrite << " of them inside a write; "
              << counts.killsInsideWrite << " inside a write in all), starts " << counts.starts << ", valid stores "
              << counts.validStores << ", interrupted saves cleaned up " << counts.interruptedSaves
              << ", stores newer than the last notice " << counts.newerThanNotice << ", max progress lag "
              << counts.maxLag << ", highest level " << counts.levelReached << "\n";
    EXPECT_EQ(counts.kills, killCount);
    EXPECT_EQ(counts.maxLag, 0);
    EXPECT_GT(rounds, 1) << "the kills came too early for any progress";
    // A kill aimed at a save that misses the write tests nothing a random kill does not.
    EXPECT_GT(2 * counts.aimedInsideWrite, counts.killsAtSave)
        << counts.aimedInsideWrite << " of " << counts.killsAtSave << " kills aimed at a save landed inside a write";
}

} // namespace
