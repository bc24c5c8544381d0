/*
 * Checks how GameModel turns the player's progress into the "model" record of the preferences
 * store and back. Load reads that record, or builds a model from the configuration when there is
 * none or it cannot be used, and Save writes the whole record and flushes it. Data that had to be
 * given up is first copied aside, and when no copy can be made nothing is saved any more. The
 * tests use an in-memory backend, so they can compare what the store holds with what was flushed.
 * Bought skins, HUD counters and per-level pass counts are covered too.
 */
#include "game/domain/GameModel.hpp"
#include "game/report/ReportManager.hpp"

#include "LogCapture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using Game::Domain::GameModel;
using Game::Domain::LevelPassNumMap;

// Compared character by character, so the order of the members matters as well as their values.
// SelectedPlayer 2, Cash 100 and Level 1 come from the configuration made in SetUp, and 20240305
// is the date of its clock.
const std::string FreshRecord =
    R"({"SelectedPlayer":2,"Cash":100,"CashLvl":0,"Level":1,"TrulyLevel":1,"PlayerProgress":0.0,)"
    R"("LevelPassNumStr":"","firstGameDate":20240305,"playerPassNum":0,"totaltime":0,"stepBackCount":5,)"
    R"("addPillarCount":3,"isSound":true,"isVibration":true,"ADGetCoin_TimeStamp":0,"SelectedGroundID":0,)"
    R"("SpecialLevelIndex":0,"SpecialLevelChallengeTimeStamp":0,"SkipCount":1,"BackgroundCount":1,"SkipFactor":0,)"
    R"("BackGroundFactor":0,"saveGiftNum":0,"levelCompleteNum":0,"playeWatchAdCount":0,"ChallengeTotalCount":0,)"
    R"("SubscriptionFlag":0})";

// Gives each test a store, clock and configuration of its own, so that nothing stored by one can
// be seen by another.
class GameModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.SetLocalTime(engine::DateTime{2024, 3, 5, 10, 0, 0, 0});
        auto memory = std::make_unique<engine::MemoryPrefsBackend>();
        // The pointer is taken before ownership moves into the store, and is valid only while that
        // store lives.
        backend = memory.get();
        store = std::make_unique<engine::Installed<engine::PrefsStore>>(std::move(memory));
        // Reporting state is shared by the whole process, so it is reset here and again in
        // TearDown.
        ReportManager::ResetForTests();

        config = std::make_shared<Game::Config::GameConfig>();
        config->DefaultPlayer = 2;
        config->DefaultCash = 100;
        config->DefaultLevel = 1;
        config->Players.resize(3);
        // The one skin owned from the start; it is why the skin count below begins at 1.
        config->Players[0].AvailableByDefault = true;
    }
    void TearDown() override { ReportManager::ResetForTests(); }

    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::MemoryPrefsBackend* backend = nullptr;
    std::unique_ptr<engine::Installed<engine::PrefsStore>> store;
    std::shared_ptr<Game::Config::GameConfig> config;
    gs::test::LogCapture log;
};

TEST_F(GameModelTest, FirstStartGivesAFreshModelAndSaveWritesTheWholeRecordInOrder)
{
    const auto model = GameModel::Load(config);
    EXPECT_EQ(model->stepBackCount, 5);
    EXPECT_EQ(model->addPillarCount, 3);
    EXPECT_TRUE(model->isSound);
    EXPECT_TRUE(model->isVibration);
    EXPECT_EQ(model->firstGameDate, 20240305);
    EXPECT_EQ(model->LevelPassNum, LevelPassNumMap{});
    EXPECT_EQ(model->LevelPassNumStr, "");
    EXPECT_EQ(model->config, config);
    EXPECT_TRUE(model->IsFirstDayUser());
    // A first start leaves no trace until something saves.
    EXPECT_FALSE(store->HasKey("model")) << "Load does not save";

    model->Save();
    EXPECT_EQ(store->GetString("model"), FreshRecord);
    // The line above reads the store's view; this one reads what reached the backend, which is
    // what would survive a restart.
    EXPECT_EQ(std::get<std::string>(backend->Stored().at("model")), FreshRecord) << "Save flushes the store";
    EXPECT_TRUE(log.Lines().empty());

    // Fourteen hours after 10:00 is 00:00 on the next day, so the first day ends with the calendar
    // date and not after 24 hours.
    clock.Advance(14 * 3600.0);
    EXPECT_FALSE(model->IsFirstDayUser()) << "past local midnight";
}

TEST_F(GameModelTest, AStoredRecordRoundTripsExceptTheRunOnlyFields)
{
    auto saved = GameModel::Load(config);
    saved->Cash = 777;
    saved->CashLvl = 4;
    saved->Level = 61;
    saved->PlayerProgress = 0.5f;
    saved->isVibration = false;
    // Larger than 32 bits can hold, so a timestamp narrowed on the way out or back would show.
    saved->ADGetCoin_TimeStamp = 5000000000;
    saved->LevelPassNumStr = "3:2,";
    saved->SubscriptionFlag = 1;
    saved->Save();

    const auto loaded = GameModel::Load(config);
    EXPECT_EQ(loaded->ToRecord(), [&] {
        // CashLvl is written to the record but goes back to 0 on loading. Clearing it in the saved
        // model allows the remaining members to be compared in one go.
        saved->CashLvl = 0;
        return saved->ToRecord();
    }());
    EXPECT_EQ(loaded->CashLvl, 0);
    EXPECT_EQ(loaded->LevelPassNum, std::nullopt) << "a loaded model has no map";
    EXPECT_EQ(loaded->config, config);
}

TEST_F(GameModelTest, AnOlderRecordKeepsTheConstructorDefaultsForMissingMembers)
{
    // "retired" is a member the model does not know; it is passed over without a warning, so
    // records may contain more than the model reads.
    store->SetString("model", R"({"Cash":7,"Level":12,"retired":"x"})");
    const auto model = GameModel::Load(config);
    EXPECT_EQ(model->Cash, 7);
    EXPECT_EQ(model->Level, 12);
    EXPECT_EQ(model->TrulyLevel, 1) << "no level below 1, absent or not";
    // A missing member does not get the value of a first start, which would be 5 here. Otherwise
    // an existing player would be given step-backs by an update that adds a member.
    EXPECT_EQ(model->stepBackCount, 0);
    EXPECT_EQ(model->SkipCount, 0);
    EXPECT_TRUE(model->isSound);
    EXPECT_EQ(model->LevelPassNumStr, std::nullopt);
    EXPECT_EQ(model->SelectedPlayer, 0) << "not taken from the configuration";
    EXPECT_TRUE(log.Lines().empty());

    // Saving fills in what was absent: the missing text is written as an empty string, so the
    // record is complete from then on.
    model->Save();
    EXPECT_NE(store->GetString("model").find(R"("LevelPassNumStr":"")"), std::string::npos);
}

TEST_F(GameModelTest, AnUnreadableRecordLogsAndFallsBackLeavingTheStoreAlone)
{
    const struct {
        const char* record;
        const char* line;
    } cases[] = {
        {"not json", "\"model\" record is not JSON: "},
        {"[1,2]", "\"model\" record is not a JSON object"},
        {R"({"Cash":5)", "\"model\" record is not JSON: "},
    };
    for (const auto& [record, line] : cases) {
        store->DeleteAll();
        store->SetString("model", record);
        // Unrelated keys are stored as well, to show that falling back leaves them in place.
        store->SetInt("3PlayerBeenBought", 1);
        store->SetInt("guide", 1);
        const engine::PrefsEntries before = store->Entries();
        log.Clear();

        const auto model = GameModel::Load(config);

        // A damaged record is bad data, not a fault of the program: an error line, no exception.
        EXPECT_TRUE(log.Texts(LogLevel::Exception).empty()) << record;
        const auto errors = log.Texts(LogLevel::Error);
        // Two lines: first the reason the record was refused, then the place of the copy.
        ASSERT_EQ(errors.size(), 2u) << record;
        EXPECT_EQ(errors[0].rfind(line, 0), 0u) << errors[0];
        EXPECT_EQ(errors[1].rfind("\"model\" record could not be read; kept a copy at ", 0), 0u) << errors[1];
        // The fallback is neither a first start nor an older record. Step-backs, pillars and the
        // date are 0, SkipCount and BackgroundCount are 1, and player, cash and level come from
        // the configuration.
        EXPECT_EQ(model->stepBackCount, 0) << record;
        EXPECT_EQ(model->addPillarCount, 0) << record;
        EXPECT_EQ(model->firstGameDate, 0) << record;
        EXPECT_EQ(model->SkipCount, 1) << record;
        EXPECT_EQ(model->BackgroundCount, 1) << record;
        EXPECT_EQ(model->SelectedPlayer, 2) << record;
        EXPECT_EQ(model->Cash, 100) << record;
        EXPECT_EQ(model->Level, 1) << record;
        EXPECT_EQ(model->TrulyLevel, 1) << record;
        EXPECT_EQ(model->LevelPassNum, std::nullopt) << record;
        EXPECT_EQ(model->LevelPassNumStr, std::nullopt) << record;
        EXPECT_EQ(model->config, config) << record;
        // Load has not written anything: the damaged record is still under its key until the next
        // Save.
        EXPECT_EQ(store->Entries(), before) << record;
    }
}

TEST_F(GameModelTest, AnUnreadableRecordIsKeptAsideBeforeTheFallbackReplacesIt)
{
    // Lacks the closing brace, as a write cut short would.
    const std::string damaged = R"({"Cash":999,"Level":57)";
    store->SetString("model", damaged);

    const auto model = GameModel::Load(config);
    model->Save();

    ASSERT_EQ(backend->KeptAside().size(), 1u);
    // The backend keeps copies by place, and the place is the name that the error line gives the
    // player for finding it.
    const auto& [place, copy] = *backend->KeptAside().begin();
    EXPECT_EQ(copy, damaged);
    // Only the beginning is fixed; what follows tells copies apart and is not tested.
    EXPECT_EQ(place.find("memory store.model.corrupt-"), 0u) << place;
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("\"model\" record is not JSON: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1], "\"model\" record could not be read; kept a copy at " + place);
    EXPECT_NE(store->GetString("model"), damaged) << "the fallback model is saved over it";
    // The store also hands over the event as a value, for code that wants to tell the player
    // without searching the log.
    EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{engine::PrefsProblem::RestoredFromDamaged});
}

// One member of the wrong kind costs that member only: it takes its default, the rest of the progress stays, and
// the record as stored is kept aside before the next save replaces it.
TEST_F(GameModelTest, AMemberOfTheWrongKindGetsItsDefaultAndEveryOtherMemberIsKept)
{
    // A record with one member of the wrong kind, a part of its warning, and what the model must
    // hold afterwards.
    struct Case {
        const char* record;
        const char* warning;
        int level;
        int cash;
        bool sound;
    };
    // No kind is converted to another: "50" and 1.5 are not integers and 1 is not true. An
    // explicit null also counts as the wrong kind, whereas a member that is absent raises no
    // warning. The defaults used are 0 for Cash, 1 for Level and true for isSound.
    const Case cases[] = {
        {R"({"Level":2,"TrulyLevel":2,"Cash":"50","isSound":false})", R"(member "Cash" is not a 32-bit integer: "50")",
         2, 0, false},
        {R"({"Level":2,"TrulyLevel":2,"Cash":50,"isSound":1})", R"(member "isSound" is not a boolean: 1)", 2, 50, true},
        {R"({"Level":null,"TrulyLevel":2,"Cash":50,"isSound":false})",
         R"(member "Level" is not a 32-bit integer: null)", 1, 50, false},
        {R"({"Level":2,"TrulyLevel":2,"Cash":1.5,"isSound":false})", R"(member "Cash" is not a 32-bit integer: 1.5)", 2,
         0, false},
        {R"({"Level":2,"TrulyLevel":2,"Cash":50,"LevelPassNumStr":3})",
         R"(member "LevelPassNumStr" is not a string: 3)", 2, 50, true},
        {R"({"Level":2,"TrulyLevel":2,"Cash":50,"PlayerProgress":"x"})",
         R"(member "PlayerProgress" is not a number: "x")", 2, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A store of its own per case, as each is a new run.
        auto memory = std::make_unique<engine::MemoryPrefsBackend>(engine::PrefsEntries{{"model", c.record}});
        auto* fresh = memory.get();
        store = std::make_unique<engine::Installed<engine::PrefsStore>>(std::move(memory));
        log.Clear();

        auto model = GameModel::Load(config);
        EXPECT_EQ(model->Level, c.level);
        EXPECT_EQ(model->Cash, c.cash);
        EXPECT_EQ(model->isSound, c.sound);
        EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("; the default is used"), std::string::npos) << warnings[0];
        // Even a single lost value makes the record worth keeping, since the next Save writes the
        // default in its place.
        ASSERT_EQ(fresh->KeptAside().size(), 1u);
        EXPECT_EQ(fresh->KeptAside().begin()->second, c.record);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"\"model\" record has members of the wrong kind; kept a copy at " +
                                           fresh->KeptAside().begin()->first});

        // Every level load reads the record again: no second copy, no second warning.
        log.Clear();
        // Loading does not repair the store, so these loads meet the same damaged text again. It
        // has to be recognised as already handled, or the copies and warnings would pile up during
        // play.
        for (int load = 0; load < 3; ++load) {
            EXPECT_EQ(GameModel::Load(config)->Level, c.level);
        }
        EXPECT_EQ(fresh->KeptAside().size(), 1u);
        EXPECT_TRUE(log.Lines().empty());

        model->Save();
        log.Clear();
        // After a Save the members all have the right kind, so reading gives the same record back
        // in silence.
        EXPECT_EQ(GameModel::Load(config)->ToRecord(), model->ToRecord());
        EXPECT_TRUE(log.Lines().empty()) << "the saved record is whole";
    }
}

// Without a copy the next save would replace Level 7 / 999 coins with what the damaged record left: the game
// plays on and saves nothing.
TEST_F(GameModelTest, ADamagedRecordThatCannotBeCopiedIsNeverSavedOver)
{
    // Both sorts of damage are tried: text that cannot be parsed at all, and a readable record
    // with one member of the wrong kind.
    for (const char* record : {R"({"Level":7,"Cash":999)", R"({"Level":7,"Cash":999,"isSound":1})"}) {
        SCOPED_TRACE(record);
        engine::PrefsEntries stored{{"model", std::string(record)}};
        auto memory = std::make_unique<engine::MemoryPrefsBackend>(stored);
        // Makes the backend refuse to keep copies.
        memory->SetFailKeepAside(true);
        auto* refusing = memory.get();
        store = std::make_unique<engine::Installed<engine::PrefsStore>>(std::move(memory));
        log.Clear();

        auto model = GameModel::Load(config);
        model->Level += 1;
        // Saved twice, because a refusal that held only for the first attempt would let the second
        // one overwrite the record.
        model->Save();
        model->Save();
        // Counts writes to the backend; zero means that not even an unchanged record was written.
        EXPECT_EQ(refusing->StoreCount(), 0);
        EXPECT_EQ(refusing->Stored(), stored);
        EXPECT_TRUE(store->SavingStopped());
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("no copy of it could be kept; this game saves nothing to memory store"),
                  std::string::npos)
            << errors.back();
        // Reported as a failed save and not as a restored record, and once in spite of the two
        // attempts.
        EXPECT_EQ(store->TakeProblems(), std::vector<engine::PrefsProblem>{engine::PrefsProblem::SaveFailed});
    }
}

// Numbers beyond a member's type are held to its limits, so the next save writes a record the next start reads.
TEST_F(GameModelTest, OutOfRangeNumbersAreClampedWithAWarningAndSurviveASave)
{
    // Here a warning is enough: the value is held to a limit and no default replaces it.
    struct Case {
        const char* record;
        const char* warning;
        int cash;
        float progress;
        std::int64_t stamp;
    };
    constexpr float floatMax = std::numeric_limits<float>::max();
    // 1e39 is above the float maximum of about 3.4e38 and becomes that maximum. 4294967296 is held
    // to 2147483647, where a plain cast to 32 bits would give 0. The negative Cash stops at 0 and
    // not at the lowest int, because a count has its own lower limit. 18446744073709551615 is 2^64
    // - 1, which a cast to a signed 64-bit number would turn into -1.
    const Case cases[] = {
        {R"({"PlayerProgress":1e39})", "member \"PlayerProgress\" is out of range: 1e+39", 0, floatMax, 0},
        {R"({"PlayerProgress":-1e300})", "member \"PlayerProgress\" is out of range", 0, -floatMax, 0},
        {R"({"Cash":4294967296})", "member \"Cash\" is out of range: 4294967296; kept 2147483647", 2147483647, 0.0f, 0},
        {R"({"Cash":-9999999999})", "member \"Cash\" is out of range: -9999999999; kept 0", 0, 0.0f, 0},
        {R"({"ADGetCoin_TimeStamp":18446744073709551615})", "member \"ADGetCoin_TimeStamp\" is out of range", 0, 0.0f,
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        store->DeleteAll();
        store->SetString("model", c.record);
        log.Clear();

        auto model = GameModel::Load(config);
        EXPECT_EQ(model->Cash, c.cash);
        EXPECT_EQ(model->PlayerProgress, c.progress);
        EXPECT_EQ(model->ADGetCoin_TimeStamp, c.stamp);
        EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];

        // An infinite float has no form in JSON and could not be read back as a number, so the
        // clamped value has to survive a full save and load.
        model->Save();
        log.Clear();
        const auto again = GameModel::Load(config);
        EXPECT_TRUE(log.Texts(LogLevel::Exception).empty()) << store->GetString("model");
        EXPECT_EQ(again->PlayerProgress, c.progress);
        EXPECT_EQ(again->Cash, c.cash);
    }
}

// Odd stored values are held in range like any other: nothing below zero to count, no level below 1.
TEST_F(GameModelTest, NegativeCountsAndLevelsBelowOneAreHeldInRange)
{
    // Seven members known to the model as counts or levels are below their limit. "Skipped" is
    // unknown and ignored, and the date keeps its -1, which accounts for the seven warnings
    // expected below.
    store->SetString("model", R"({"Level":-5,"TrulyLevel":0,"Cash":-100,"stepBackCount":-3,"addPillarCount":-1,)"
                              R"("saveGiftNum":-2,"SelectedGroundID":-4,"firstGameDate":-1,"Skipped":-1})");
    const auto model = GameModel::Load(config);
    EXPECT_EQ(model->Level, 1);
    EXPECT_EQ(model->TrulyLevel, 1);
    EXPECT_EQ(model->Cash, 0);
    EXPECT_EQ(model->stepBackCount, 0);
    EXPECT_EQ(model->addPillarCount, 0);
    EXPECT_EQ(model->saveGiftNum, 0);
    EXPECT_EQ(model->SelectedGroundID, 0);
    EXPECT_EQ(model->firstGameDate, -1) << "a date is not a count";
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 7u);
    // Warnings follow the order of the model's members and not that of the text, so Cash comes
    // before Level although the record names Level first.
    EXPECT_EQ(warnings[0], R"("model" record: member "Cash" is out of range: -100; kept 0)");
    EXPECT_EQ(warnings[1], R"("model" record: member "Level" is out of range: -5; kept 1)");
    // Being out of range is corrected in place; copies are kept for unreadable records and members
    // of the wrong kind.
    EXPECT_TRUE(backend->KeptAside().empty()) << "a number out of range is no damage";
}

// A hostile record must neither exhaust the stack nor fill the log while it is refused.
TEST_F(GameModelTest, AHostileRecordIsRefusedWithAShortLine)
{
    // A record, and a fragment that some logged line must contain to show the right reason was
    // given.
    const struct {
        const char* name;
        std::string record;
        const char* shown;
    } cases[] = {
        {"nested 50,000 deep", "{\"Cash\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
         "nested deeper than 64 levels"},
        {"a long string", "{\"Cash\":\"" + std::string(1000000, 'x') + "\"}", "\"xxxxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        store->SetString("model", c.record);
        const auto model = GameModel::Load(config);
        ASSERT_NE(model, nullptr);
        std::vector<std::string> lines;
        // The lines may come at different levels, as one record is refused outright and the other
        // merely has a member of the wrong kind, so the three levels are gathered.
        for (const LogLevel level : {LogLevel::Exception, LogLevel::Error, LogLevel::Warning}) {
            for (const std::string& line : log.Texts(level)) {
                lines.push_back(line);
            }
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(c.shown) != std::string::npos; }));
        for (const std::string& line : lines) {
            // A million characters in a value must be shortened before they are quoted; 600 leaves
            // room for the wording and the start of the value.
            EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
        }
    }
}

// What reading a record went past, by member: the store key as the file, the member as the field. Only a member of
// the wrong kind is damage; reading logs nothing, Load does.
TEST(GameModelRecord, ProblemsNameTheMemberAndOnlyAWrongKindIsDamage)
{
    // No store or configuration is set up here: FromRecord works on the text alone.
    gs::test::LogCapture log;
    const struct {
        const char* record;
        // The parts are the store key, the member and what is wrong with it.
        engine::LoadError problem;
        bool damage;
    } cases[] = {
        {R"({"Cash":"50","Level":3})",
         {"model", "Cash", R"(is not a 32-bit integer: "50"; the default is used)"},
         true},
        {R"({"isSound":1,"Level":3})", {"model", "isSound", "is not a boolean: 1; the default is used"}, true},
        {R"({"Cash":-100,"Level":3})", {"model", "Cash", "is out of range: -100; kept 0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const auto read = GameModel::FromRecord(c.record);
        ASSERT_TRUE(read.Ok()) << read.Error();
        // Level stands after the faulty member in each record, so this shows that reading did not
        // stop there.
        EXPECT_EQ(read->Level, 3) << "the other members still count";
        ASSERT_EQ(read.Problems().size(), 1u);
        EXPECT_EQ(read.Problems()[0], c.problem);
        // IsDamage separates the two outcomes: a wrong kind counts as damage, while -100 held to 0
        // does not.
        EXPECT_EQ(GameModel::IsDamage(read.Problems()[0]), c.damage);
    }
    const auto refused = GameModel::FromRecord("[1,2]");
    EXPECT_FALSE(refused.Ok());
    // When the record as a whole is refused there is no member to name, so the field stays empty.
    EXPECT_EQ(refused.Problem(), (engine::LoadError{"model", "", "is not a JSON object"}));
    // Line forms the sentence that ends up in the log, so the wording is kept in one place and can
    // be tested without loading.
    EXPECT_EQ(GameModel::Line(refused.Problem()), "\"model\" record is not a JSON object");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameModelTest, WithoutAConfigurationTheFailureIsLoggedThenThrown)
{
    // There is nothing to fall back on without a configuration, so this is treated as an error of
    // the caller and not as bad data.
    EXPECT_THROW(GameModel::Load(nullptr), std::invalid_argument);
    EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 1u);
}

TEST_F(GameModelTest, BoughtFlagsCountOnlyTheValueOne)
{
    const struct {
        const char* stored; // nullptr: no key
        int value;
        bool availableByDefault;
        bool bought;
    } cases[] = {
        {nullptr, 0, true, true}, {nullptr, 0, false, false}, {"x", 1, false, true},
        {"x", 2, true, false},    {"x", 0, true, false},
    };
    for (const auto& c : cases) {
        store->DeleteAll();
        if (c.stored != nullptr) {
            // The index comes before the name in these keys, and grounds have a key of their own,
            // so skin 4 and ground 4 do not share a flag.
            store->SetInt("4PlayerBeenBought", c.value);
            store->SetInt("4PlayerGroundBeenBought", c.value);
        }
        EXPECT_EQ(GameModel::LoadIsPlayerBeenBought(4, c.availableByDefault), c.bought) << c.value;
        EXPECT_EQ(GameModel::LoadIsPlayerGroundBeenBought(4, c.availableByDefault), c.bought) << c.value;
    }
}

TEST_F(GameModelTest, BuyingASkinReportsTheCountBeforeAndStoresWithoutFlushing)
{
    auto model = GameModel::Load(config);
    model->Level = 8;
    model->Cash = 40;
    // Skin 0 is available by default and no purchase has been stored.
    EXPECT_EQ(model->GetHaveSkinsCount(), 1);
    // Taken after Load, so that only the two purchases are measured.
    const int flushes = backend->StoreCount();

    model->SavePlayerBeenBought(2, "InGame");
    model->SavePlayerGroundBeenBought(1, "InGame");

    // One report for two purchases: the ground is stored without one. The report gives a skin
    // count of 1 for skin 2, so it has to be built before the flag is stored, otherwise it would
    // say 2.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{R"(数据打点成功,EventName:buyskin---------------,)"
                                        R"({"_level":8,"_havecash":40,"_skinindex":2,"_haveskinnum":1})"}));
    EXPECT_EQ(store->GetInt("2PlayerBeenBought"), 1);
    EXPECT_EQ(store->GetInt("1PlayerGroundBeenBought"), 1);
    EXPECT_EQ(model->GetHaveSkinsCount(), 2);
    // The flags are in the store but have not been written out; they reach the backend with a
    // later flush, such as the one in Save.
    EXPECT_EQ(backend->StoreCount(), flushes);
}

TEST_F(GameModelTest, ProgressAndHudOpeningKeys)
{
    EXPECT_EQ(GameModel::LoadPLayerProgress(3), 0);
    // The first opening counts as number 1 even when nothing has been stored, whereas progress
    // starts at 0.
    EXPECT_EQ(GameModel::LoadNumberOfHudOpenings(), 1);
    GameModel::SavePlayerProgress(3, 40);
    GameModel::SaveNumberOfHudOpenings(2);
    // Here the index follows the name, the other way round from the bought flags.
    EXPECT_EQ(store->GetInt("PlayerProgress3"), 40);
    EXPECT_EQ(GameModel::LoadPLayerProgress(3), 40);
    EXPECT_EQ(GameModel::LoadNumberOfHudOpenings(), 2);
}

TEST_F(GameModelTest, RemoveAndDeleteAllFlush)
{
    GameModel::Load(config)->Save();
    store->SetInt("guide", 1);
    // Takes away the progress record alone. The checks look at the backend, so the removal must
    // have been flushed without a separate Save.
    GameModel::Remove();
    EXPECT_FALSE(backend->Stored().contains("model"));
    EXPECT_TRUE(backend->Stored().contains("guide"));
    GameModel::DeleteAll();
    EXPECT_TRUE(backend->Stored().empty());
}

TEST(GameModelPassCounts, RecordingAPassRebuildsTheTextInInsertionOrder)
{
    gs::test::LogCapture log;
    GameModel model;
    // A model made directly has no map, and recording into an absent one does nothing but warn.
    model.LevelPassNum = LevelPassNumMap{};
    // The second 7 raises the existing count and keeps its place in front of 3, so the map must
    // remember insertion order and not sort its keys.
    for (int level : {7, 3, 7}) {
        model.SaveLevelPassNum(level);
    }
    EXPECT_EQ(model.LevelPassNum, (LevelPassNumMap{{7, 2}, {3, 1}}));
    // Every pair is followed by a comma, the last one included.
    EXPECT_EQ(model.LevelPassNumStr, "7:2,3:1,");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameModelPassCounts, ReadingTheText)
{
    const struct {
        const char* text;
        LevelPassNumMap map;
        std::vector<std::string> warnings;
    } cases[] = {
        {"3:2,7:1,", {{3, 2}, {7, 1}}, {"keyAndValue is Null or Valid"}},
        {"3:2,x:1,5:4", {{3, 2}, {5, 4}}, {"keyAndValue is Valid,key:x,value:1"}},
        {"3:2,3:5,7:1,", {{3, 2}}, {"LevelPassNum add fail:key:{keyAndValue[0]},value:{keyAndValue[1]}"}},
        {"3:2:1,7:1", {}, {"keyAndValue is Null or Valid"}},
        {"", {}, {"keyAndValue is Null or Valid"}},
    };
    for (const auto& c : cases) {
        gs::test::LogCapture log;
        GameModel model;
        model.LevelPassNumStr = c.text;
        // Filled beforehand to show that reading replaces the map and does not add to it.
        model.LevelPassNum = LevelPassNumMap{{99, 1}};
        model.LoadPassNumStr();
        EXPECT_EQ(model.LevelPassNum, c.map) << c.text;
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings) << c.text;
    }
}

TEST(GameModelPassCounts, AbsentMapOrTextOnlyWarns)
{
    gs::test::LogCapture log;
    GameModel model;
    // None of the three calls creates what is missing. Each leaves the model as it was and adds
    // one warning, in the order of the calls.
    model.SaveLevelPassNum(3);
    model.SavePassNumStr();
    model.LoadPassNumStr();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"LevelPassNum is Null!", "LevelPassNum is Null!", "levelPassNumStr is Null!"}));
    EXPECT_EQ(model.LevelPassNum, std::nullopt);
    EXPECT_EQ(model.LevelPassNumStr, std::nullopt);
}

} // namespace
