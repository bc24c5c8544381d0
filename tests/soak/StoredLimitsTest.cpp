// Counters read from a store at the integer limit: every addition the game makes to them stops at the limit
// instead of wrapping to a negative number that the next start would read.
#include "Driver.hpp"
#include "LevelBot.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

namespace {

// Tests the saturating sum on its own with a table of cases, then plays one whole level over a
// store file whose counters start at the limit. The second test works through the driver's text
// commands and compares both the live state and the saved record with the limit.
constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

TEST(StoredCounters, SumsStopAtTheIntegerLimits)
{
    struct Case {
        int value;
        std::int64_t amount;
        int sum;
    };
    // The amount is 64 bits wide, so the last two rows add values no int can hold. Max - 10 plus
    // 50 would be Max + 40 and gives Max, while Max plus -1 shows that a counter at the limit can
    // still fall.
    const Case cases[] = {
        {Max, 50, Max},
        {Max - 10, 50, Max},
        {5, 50, 55},
        {Min, -1, Min},
        {Max, -1, Max - 1},
        {0, std::numeric_limits<std::int64_t>::max(), Max},
        {0, std::numeric_limits<std::int64_t>::min(), Min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game::Domain::Counters::Sum(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
}

// A level finished and its reward taken on a store whose counters are at the limit.
TEST(StoredCounters, ALevelWonAtTheLimitsSavesTheLimits)
{
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("gs-limits-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Game::Domain::GameModel model;
    model.Cash = Max;
    model.Level = Max;
    model.TrulyLevel = 3;
    model.levelCompleteNum = Max;
    model.SkipCount = 1;
    model.BackgroundCount = 1;
    model.stepBackCount = 5;
    model.addPillarCount = 3;
    const nlohmann::json store = {{"version", 1},
                                  {"ints", {{"guide", 1}, {"NumberOfHudOpenings", Max}}},
                                  {"strings", {{"model", model.ToRecord()}}}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // driver is made.
    std::ofstream(data / "prefs.json") << store.dump();

    auto driver = std::make_unique<gs::cli::Driver>(GS_CONTENT_DIR);
    gs::soak::LevelBot bot([&driver](const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); });
    bot.Command("set data-dir " + data.string());
    bot.StartLevel();
    bot.FinishLevel();
    bot.CloseLevelComplete();

    const nlohmann::json state = bot.State();
    // The default of 0 turns a missing key into a failed comparison.
    EXPECT_EQ(state.value("cash", 0), Max);
    EXPECT_EQ(state.value("level", 0), Max);
    const nlohmann::json entries = bot.Command("prefs")["entries"];
    // The record is stored as a string inside the store's JSON, so it needs a parse of its own.
    const nlohmann::json saved = nlohmann::json::parse(entries["model"].get<std::string>());
    EXPECT_EQ(saved["Cash"], Max);
    EXPECT_EQ(saved["Level"], Max);
    EXPECT_EQ(saved["levelCompleteNum"], Max);
    EXPECT_EQ(entries["NumberOfHudOpenings"], Max);
    EXPECT_TRUE(bot.Command("log")["lines"].is_array());
    bot.Command("quit");
    // The driver goes before its folder is removed. The bot's callback holds a reference to this
    // pointer, so no command may follow.
    driver.reset();
    std::filesystem::remove_all(data);
}

} // namespace
