// A bot plays many levels through the headless driver's input path (column taps, button clicks, videos), with
// step backs, added pillars, level resets and restarts of the driver in between. It keeps its own account of
// the progress and checks the game and the saved model against it after every level and every restart.
//   GS_SOAK_LEVELS (default 30) completed levels; GS_SOAK_SEED (default 1).
#include "Driver.hpp"
#include "LevelBot.hpp"

#include <engine/base/EngineLog.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

namespace {

using gs::soak::LevelBot;

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// Error and exception lines the game writes on purpose in what the bot does, each with its reason.
const std::map<std::string, std::string>& AllowedErrors()
{
    static const std::map<std::string, std::string> allowed = {};
    return allowed;
}

// What the bot knows of the player's progress from what it did and saw.
struct Account {
    int level = 1;
    int cash = 0;
    int stepBackCount = 5;
    int addPillarCount = 3;
    // Skins owned through the shop's random buy, the starting one included.
    int skins = 1;
    int challenges = 0;
};

struct Counts {
    int levels = 0;
    int moves = 0;
    int stepBacks = 0;
    int pillars = 0;
    int resets = 0;
    int videos = 0;
    int shopVisits = 0;
    int challenges = 0;
    int skinsBought = 0;
    int restarts = 0;
    int newPlayers = 0;
    int allowedErrors = 0;
    int warnings = 0;
};

class Soak {
public:
    Soak(std::filesystem::path data, std::uint32_t seed) : _data(std::move(data)), _rng(seed) {}

    void Run(int levels);
    const Counts& Totals() const { return _counts; }
    // The commands that led here and the game's log since it was last read, for a failure message.
    std::string Recent() const;

private:
    nlohmann::json Send(const std::string& line);
    // A new driver on the same data folder, as a new process of the game would start.
    void Restart();
    void StartDriver();
    void CheckLog();
    void CheckAccount(const nlohmann::json& state, const std::string& when);
    bool Chance(double p) { return std::bernoulli_distribution(p)(_rng); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_rng); }
    // Finishes the video on screen with a random outcome; true when it played to the end.
    // `reward` is the aid the video was asked for.
    enum class Reward { None, StepBack, AddPillar };
    bool WatchVideo(Reward reward);
    void PlayLevel();
    void StepBacks(int& sparePillars);
    void AddPillars(int& sparePillars);
    // Opens the skin shop from the menu button, tries a random buy and goes back to the level.
    void Shop();
    // Plays a daily challenge from the challenge button to its won panel and takes the reward.
    void Challenge();
    bool NextLevelExists(const nlohmann::json& state) const;

    std::filesystem::path _data;
    std::mt19937 _rng;
    std::unique_ptr<gs::cli::Driver> _driver;
    LevelBot _bot{[this](const std::string& line) { return Send(line); }};
    Account _account;
    Counts _counts;
    std::deque<std::string> _recent;
    int _day = 0;
    Reward _pending = Reward::None;
    int _challengesToday = 0;
};

nlohmann::json Soak::Send(const std::string& line)
{
    const std::string result = _driver->Execute(line);
    _recent.push_back(line + (line == "state" || line == "log" || line == "prefs" ? "" : "  -> " + result));
    if (_recent.size() > 60) {
        _recent.pop_front();
    }
    return nlohmann::json::parse(result);
}

std::string Soak::Recent() const
{
    std::string text = "last commands:\n";
    for (const std::string& line : _recent) {
        text += "  " + line + "\n";
    }
    if (_driver != nullptr) {
        text += "log since the last check: " + nlohmann::json::parse(_driver->Execute("log")).dump() + "\n";
    }
    return text;
}

void Soak::StartDriver()
{
    _driver = std::make_unique<gs::cli::Driver>();
    // A tall phone screen (19.5:9), as most phones have now; the scenarios cover 9:16.
    _bot.Command("set screen 1080x2340");
    _bot.Command("set data-dir " + _data.string());
    _bot.Command("set seed " + std::to_string(_rng()));
    // Each start is the next day, so the daily challenge allowance comes back and never depends on the clock.
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} +
                                          std::chrono::days{++_day}};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    _bot.Command(std::string("set date ") + date);
    _challengesToday = 0;
    _pending = Reward::None;
    const nlohmann::json state = _bot.WaitForFlow(LevelBot::WaitFlow, 600);
    CheckAccount(state, "after a start");
    const nlohmann::json prefs = _bot.Command("prefs");
    if (prefs["entries"].contains("model")) {
        const nlohmann::json model = nlohmann::json::parse(prefs["entries"]["model"].get<std::string>());
        EXPECT_EQ(model.value("Level", -1), _account.level);
        EXPECT_EQ(model.value("Cash", -1), _account.cash);
        EXPECT_EQ(model.value("stepBackCount", -1), _account.stepBackCount);
        EXPECT_EQ(model.value("addPillarCount", -1), _account.addPillarCount);
        EXPECT_EQ(model.value("SkipCount", -1), _account.skins);
        EXPECT_EQ(model.value("ChallengeTotalCount", -1), _account.challenges);
        int bought = 0;
        for (const auto& [key, value] : prefs["entries"].items()) {
            const std::string suffix = "PlayerBeenBought";
            bought += key.size() > suffix.size() && key.ends_with(suffix) && value == 1 ? 1 : 0;
        }
        EXPECT_EQ(bought, _account.skins - 1) << prefs.dump();
    }
    _bot.StartLevel();
    CheckLog();
}

void Soak::Restart()
{
    _bot.Command("quit");
    _driver.reset();
    ++_counts.restarts;
    StartDriver();
}

void Soak::CheckLog()
{
    const nlohmann::json log = _bot.Command("log");
    for (const auto& line : log["lines"]) {
        const std::string level = line.value("level", "");
        const std::string text = line.value("text", "");
        if (level == "warning") {
            ++_counts.warnings;
        }
        if (level != "error" && level != "exception") {
            continue;
        }
        if (AllowedErrors().count(text) != 0) {
            ++_counts.allowedErrors;
            continue;
        }
        ADD_FAILURE() << "unexpected " << level << " line: " << text;
    }
}

void Soak::CheckAccount(const nlohmann::json& state, const std::string& when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(state.value("level", -1), _account.level) << state.dump();
    EXPECT_EQ(state.value("cash", -1), _account.cash) << state.dump();
    EXPECT_EQ(state.value("stepBackCount", -1), _account.stepBackCount) << state.dump();
    EXPECT_EQ(state.value("addPillarCount", -1), _account.addPillarCount) << state.dump();
    EXPECT_EQ(state.value("challengeTotalCount", -1), _account.challenges) << state.dump();
}

bool Soak::WatchVideo(Reward reward)
{
    _bot.Command("frames 5");
    ++_counts.videos;
    const bool complete = Chance(0.8);
    _bot.Command(complete ? "ad complete" : "ad close");
    _bot.Command("frames 5");
    // A rewarded video closed early keeps its callback in the single slot, for the next interstitial's close.
    _pending = complete ? Reward::None : reward;
    return complete;
}

void Soak::StepBacks(int& sparePillars)
{
    _bot.SetDropFrames(LevelBot::LandingFrames);
    const nlohmann::json state = _bot.State();
    const std::vector<solver::Move> moves = _bot.Solve(state, sparePillars);
    const int played = std::min<int>(Between(1, 3), static_cast<int>(moves.size()) - 1);
    for (int i = 0; i < played; ++i) {
        _bot.Move(moves[static_cast<std::size_t>(i)]);
        ++_counts.moves;
    }
    for (int i = 0; i < Between(1, played + 1); ++i) {
        const int depth = _bot.State().value("undoDepth", 0);
        _bot.Command("click GamePlayHudView/stepBackButton");
        if (_account.stepBackCount <= 0) {
            if (WatchVideo(Reward::StepBack)) {
                _account.stepBackCount += 5;
            }
            continue;
        }
        _bot.Command("frames 30");
        if (depth > 0) {
            --_account.stepBackCount;
            ++_counts.stepBacks;
            EXPECT_EQ(_bot.State().value("undoDepth", -1), depth - 1);
        }
    }
    CheckAccount(_bot.State(), "after step backs");
}

void Soak::AddPillars(int& sparePillars)
{
    for (int i = Between(1, 2); i > 0 && sparePillars < 4; --i) {
        _bot.Command("click GamePlayHudView/btnRoot/addPillarButton");
        if (_account.addPillarCount > 0) {
            --_account.addPillarCount;
            ++sparePillars;
        } else if (WatchVideo(Reward::AddPillar)) {
            ++sparePillars;
        }
        ++_counts.pillars;
    }
    CheckAccount(_bot.State(), "after added pillars");
}

void Soak::Shop()
{
    ++_counts.shopVisits;
    _bot.Command("click GamePlayHudView/menuButton");
    _bot.Command("frames 5");
    const int cash = _bot.State().value("cash", -1);
    _bot.Command("click PlayersHudView/RandomBuyButton");
    _bot.Command("frames 5");
    const int after = _bot.State().value("cash", -1);
    if (after != cash) {
        EXPECT_LT(after, cash) << "a random buy costs coins";
        _account.cash = after;
        ++_account.skins;
        ++_counts.skinsBought;
    }
    _bot.Command("click PlayersHudView/BackBtn");
    _bot.Command("frames 5");
    const nlohmann::json state = _bot.State();
    EXPECT_EQ(state.value("panels", nlohmann::json()), nlohmann::json::array({"GamePlayHudView"}));
    CheckAccount(state, "after the shop");
}

void Soak::Challenge()
{
    const nlohmann::json button = _bot.Command("node GamePlayHudView/specialModelBtn");
    if (!button.value("active", false)) {
        return;
    }
    ++_counts.challenges;
    const int cash = _account.cash;
    _bot.Command("click GamePlayHudView/specialModelBtn");
    _bot.Command("click SpecialLevelOpenTip/SpecialOpenBtn");
    _bot.Command("frames 20");
    nlohmann::json state = _bot.State();
    EXPECT_EQ(state.value("mode", ""), "special") << state.dump();
    _bot.SetDropFrames(Between(6, 12));
    for (const solver::Move& move : _bot.Solve(state, 0)) {
        _bot.Move(move);
    }
    _bot.Command("frames 90");
    // The won panel's reward button shows once its entry animation ran.
    for (int frames = 0; !_bot.Command("node SpecialLevelTip/leaveObj").value("active", false); frames += 10) {
        if (frames >= 600) {
            throw gs::soak::BotError("the challenge's won panel never opened: " + _bot.State().dump());
        }
        _bot.Command("frames 10");
    }
    _bot.Command("click SpecialLevelTip/leaveObj/normalGetRewardBtn");
    _bot.Command("frames 200");
    state = _bot.WaitForFlow(LevelBot::PlayFlow, 600);
    for (int frames = 0;
         state.value("mode", "") != "level" || state.at("panels") != nlohmann::json::array({"GamePlayHudView"});
         frames += 10) {
        if (frames >= 600) {
            throw gs::soak::BotError("no way back to the level after the challenge: " + state.dump());
        }
        _bot.Command("frames 10");
        state = _bot.State();
    }
    ++_account.challenges;
    ++_challengesToday;
    EXPECT_GT(state.value("cash", 0), cash) << "a won challenge pays coins";
    _account.cash = state.value("cash", 0);
    CheckAccount(state, "after a challenge");
}

bool Soak::NextLevelExists(const nlohmann::json& state) const
{
    const int next = state.value("trulyLevel", 0) + 1;
    return next > 200 || std::filesystem::exists(std::filesystem::path(GS_CONTENT_DIR) / "levels" /
                                                 ("Level" + std::to_string(next) + ".json"));
}

bool HasSpareColumn(const nlohmann::json& state)
{
    for (const nlohmann::json& column : state.value("columns", nlohmann::json::array())) {
        if (column.value("spare", false)) {
            return true;
        }
    }
    return false;
}

void Soak::PlayLevel()
{
    nlohmann::json state = _bot.State();
    CheckAccount(state, "at the start of a level");
    int sparePillars = 0;
    // The first level belongs to the tutorial, whose hand leads the first moves.
    const bool aids = state.value("trulyLevel", 0) != 1;
    if (aids && Chance(0.1)) {
        _bot.Command("click GamePlayHudView/resetButton");
        // The full-screen video is on screen unless it failed to show, so "ad" may have nothing to act on.
        _bot.Command("frames 5");
        const bool complete = Chance(0.5);
        if (Send(complete ? "ad complete" : "ad close").value("ok", false)) {
            // The interstitial's close answers a callback left by a rewarded video closed early; a pillar it
            // grants goes to the board the reset replaced.
            if (complete && _pending == Reward::StepBack) {
                _account.stepBackCount += 5;
            }
            _pending = Reward::None;
        }
        // The close reaches the game a frame later; until then it would answer whatever video is asked next.
        _bot.Command("frames 5");
        _bot.WaitForFlow(LevelBot::PlayFlow, 600);
        ++_counts.resets;
    }
    if (aids && Chance(0.1)) {
        Shop();
    }
    // Three challenges a day are free; the fourth asks for a video at its start, which the bot leaves alone.
    if (aids && _challengesToday < 3 && Chance(0.05)) {
        Challenge();
    }
    // The add-pillar aid is offered only where there is a spare column to grow.
    if (aids && Chance(0.3) && HasSpareColumn(state)) {
        AddPillars(sparePillars);
    }
    if (aids && Chance(0.3)) {
        StepBacks(sparePillars);
    }
    if (Chance(0.05)) {
        Restart();
        sparePillars = 0;
    }
    _bot.SetDropFrames(Chance(0.5) ? LevelBot::LandingFrames : Between(4, 12));
    state = _bot.FinishLevel(sparePillars);
    ++_counts.levels;
    if (!NextLevelExists(state)) {
        // Past the shipped levels: carry on with a new player on an empty store.
        _bot.Command("quit");
        _driver.reset();
        std::filesystem::remove_all(_data);
        _account = Account{};
        ++_counts.newPlayers;
        StartDriver();
        return;
    }
    const int cash = _account.cash;
    state = _bot.CloseLevelComplete();
    ++_account.level;
    EXPECT_GT(state.value("cash", 0), cash) << "a completed level pays coins";
    _account.cash = state.value("cash", 0);
    CheckAccount(state, "after a completed level");
    CheckLog();
    if (Chance(0.1)) {
        Restart();
    }
}

void Soak::Run(int levels)
{
    StartDriver();
    while (_counts.levels < levels && !::testing::Test::HasFailure()) {
        PlayLevel();
    }
    _bot.Command("quit");
    _driver.reset();
}

TEST(SoakTest, ABotPlaysManyLevelsWithAidsAndRestartsAndTheSavedProgressHolds)
{
    const int levels = EnvInt("GS_SOAK_LEVELS", 30);
    engine::EngineLog::SetEcho(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("gs_soak_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    Soak soak(data, static_cast<std::uint32_t>(EnvInt("GS_SOAK_SEED", 1)));
    try {
        soak.Run(levels);
    } catch (const gs::soak::BotError& error) {
        ADD_FAILURE() << error.what() << "\n" << soak.Recent();
    }
    std::filesystem::remove_all(data);
    const Counts& c = soak.Totals();
    std::cout << "levels " << c.levels << ", solver moves before aids " << c.moves << ", step backs " << c.stepBacks
              << ", pillar presses " << c.pillars << ", resets " << c.resets << ", videos " << c.videos
              << ", shop visits " << c.shopVisits << ", skins bought " << c.skinsBought << ", challenges "
              << c.challenges << ", restarts " << c.restarts << ", new players " << c.newPlayers
              << ", allowed error lines " << c.allowedErrors << ", warnings " << c.warnings << "\n";
    EXPECT_EQ(c.levels, levels);
}

} // namespace
