/*
 * Feeds JSON to GameConfigReader and checks both the configuration it returns and the errors it
 * logs. Several tests start from the complete document built by GoodDocument, change one part of
 * it and pass it to FromJson, while the tests on raw text go through Parse. A LogCapture is
 * created before the read so that the lines can be compared word for word. A broken field costs
 * that field and still leaves a usable result, whereas text that is not a JSON object gives a
 * result that tests false. The closing tests read the shipped configuration and check the limits
 * that tie two fields together.
 */
#include "game/config/GameConfigReader.hpp"

#include "LogCapture.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Game::Config::E_PropType;
using Game::Config::GameConfig;
using Game::Config::GameConfigReader;
using Game::Config::UnlockType;
using gs::test::LogCapture;
using nlohmann::json;

// Every field of the schema, each with a value other than its initial one.
json GoodDocument()
{
    // Every call parses the text again, so a test may alter its copy without affecting another.
    // Both skins carry Index 9 and Price 1, and the reader accepts the repetition, since
    // GameConfig::Init numbers and prices skins by position. SolverStateBudget and
    // SolverSliceMicros are absent here, yet this document must read without a log line, so
    // leaving those two out is allowed.
    return json::parse(R"({
      "DefaultPlayer": 1, "DefaultCash": 50, "DefaultLevel": 3, "MoveSpeed": 7.5,
      "ShowInterstitialRate": 4, "playerHeight": 0.5,
      "Players": [
        {"Index": 9, "AvailableByDefault": true, "Label": "Classic", "Icon": "skin0", "Price": 1,
         "PrefabInfos": [{"Rotation": [0, 90, 0], "PrefabName": "FigureA"}], "PrefabsPresentationIndex": 0},
        {"Index": 9, "AvailableByDefault": false, "Label": "Gems", "Icon": "skin1", "Price": 1,
         "PrefabInfos": [], "PrefabsPresentationIndex": 2}
      ],
      "LevelConfig": {"LevelMax": 200, "LevelInfos": [{"LevelID": 1, "LevelText": "第一关"}]},
      "LevelCompleteTips": ["好!"],
      "guideInfos": [{"GuideType": 0, "LevelID": 1, "GuideText": "点击", "GuideFlagID": 2, "isActive": true}],
      "Grounds": [{"Index": 5, "AvailableByDefault": true, "Label": "Wood", "Icon": "g0", "MaterialName": "GroundWood"}],
      "Rewards": [{"RewardType": 2, "RewardCount": 3}],
      "OtherModelPlayers": [],
      "SpecialLevels": [{"UnlockType": 1, "specialLevelInfos": [{"LevelId": 12}], "challengeTime": 90,
                         "CurrentChallengeMoney": 40}],
      "ShopItemStartBuyCoin": 500, "ShopItemBuyAddCoin": 100, "LevelBoxCoinCount": 7, "levelLoopId": 30,
      "giftDatas": [{"propTypes": 2, "propNum": 10}],
      "giftInfos": [{"rewardIcon": "i0", "rewardBg": "b0", "propType": 0},
                    {"rewardIcon": "i1", "rewardBg": "b1", "propType": 1}],
      "GiftMoneyCount": 60, "challengeMaxIndex": 6, "challengAddTime": 30, "EmojiList": ["Smile"]
    })");
}

TEST(GameConfigReaderTest, GoodFileFillsEveryFieldWithoutErrors)
{
    LogCapture log;
    auto config = GameConfigReader::FromJson(GoodDocument());
    // ASSERT rather than EXPECT, because the lines below dereference the result and a failed read
    // has nothing to dereference.
    ASSERT_TRUE(config);
    EXPECT_TRUE(log.Lines().empty());

    const GameConfig& c = *config;
    EXPECT_EQ(c.DefaultPlayer, 1);
    EXPECT_EQ(c.DefaultCash, 50);
    EXPECT_EQ(c.DefaultLevel, 3);
    EXPECT_FLOAT_EQ(c.MoveSpeed, 7.5f);
    EXPECT_EQ(c.ShowInterstitialRate, 4);
    EXPECT_FLOAT_EQ(c.playerHeight, 0.5f);
    // List sizes are asserted before their elements are indexed; with EXPECT a short list would
    // let the test run on and read past its end.
    ASSERT_EQ(c.Players.size(), 2u);
    EXPECT_TRUE(c.Players[0].AvailableByDefault);
    EXPECT_EQ(c.Players[0].Label, "Classic");
    EXPECT_EQ(c.Players[0].Icon, "skin0");
    ASSERT_EQ(c.Players[0].PrefabInfos.size(), 1u);
    EXPECT_EQ(c.Players[0].PrefabInfos[0].Rotation, glm::vec3(0, 90, 0));
    EXPECT_EQ(c.Players[0].PrefabInfos[0].PrefabName, "FigureA");
    EXPECT_EQ(c.Players[1].PrefabsPresentationIndex, 2);
    EXPECT_EQ(c.LevelConfig.LevelMax, 200);
    ASSERT_EQ(c.LevelConfig.LevelInfos.size(), 1u);
    EXPECT_EQ(c.LevelConfig.LevelInfos[0].LevelText, "第一关");
    EXPECT_EQ(c.LevelCompleteTips, std::vector<std::string>{"好!"});
    ASSERT_EQ(c.guideInfos.size(), 1u);
    EXPECT_EQ(c.guideInfos[0].GuideText, "点击");
    EXPECT_EQ(c.guideInfos[0].GuideFlagID, 2);
    EXPECT_TRUE(c.guideInfos[0].isActive);
    ASSERT_EQ(c.Grounds.size(), 1u);
    EXPECT_EQ(c.Grounds[0].MaterialName, "GroundWood");
    ASSERT_EQ(c.Rewards.size(), 1u);
    // Enumerations are stored as integers: RewardType 2 reads as AddPillar, UnlockType 1 below as
    // Ads, propTypes 2 as Money and propType 1 as StepBack. Renumbering an enumeration would
    // change the meaning of existing files and fail here.
    EXPECT_EQ(c.Rewards[0].RewardType, Game::Config::RewardType::AddPillar);
    ASSERT_EQ(c.SpecialLevels.size(), 1u);
    EXPECT_EQ(c.SpecialLevels[0].UnlockType, UnlockType::Ads);
    EXPECT_EQ(c.SpecialLevels[0].specialLevelInfos[0].LevelId, 12);
    EXPECT_EQ(c.SpecialLevels[0].challengeTime, 90);
    EXPECT_EQ(c.SpecialLevels[0].CurrentChallengeMoney, 40);
    EXPECT_EQ(c.ShopItemStartBuyCoin, 500);
    EXPECT_EQ(c.ShopItemBuyAddCoin, 100);
    EXPECT_EQ(c.LevelBoxCoinCount, 7);
    EXPECT_EQ(c.levelLoopId, 30);
    ASSERT_EQ(c.giftDatas.size(), 1u);
    EXPECT_EQ(c.giftDatas[0].propTypes, E_PropType::Money);
    EXPECT_EQ(c.giftDatas[0].propNum, 10);
    ASSERT_EQ(c.giftInfos.size(), 2u);
    EXPECT_EQ(c.giftInfos[1].rewardBg, "b1");
    EXPECT_EQ(c.giftInfos[1].propType, E_PropType::StepBack);
    EXPECT_EQ(c.GiftMoneyCount, 60);
    EXPECT_EQ(c.challengeMaxIndex, 6);
    EXPECT_EQ(c.challengAddTime, 30);
    EXPECT_EQ(c.EmojiList, std::vector<std::string>{"Smile"});
}

// One way to spoil GoodDocument together with the single error line it must cause.
struct BrokenField {
    const char* pointer; // JSON pointer of the value to replace; an empty value removes it
    // Any JSON value may stand here, null included, because removal is marked by the discarded
    // type and not by null.
    json value;
    // The whole log line, including the path of the field as the reader writes it: array positions
    // in brackets and members after a dot, unlike the slashes of the pointer.
    const char* line;
};

// googletest finds this overload through the argument's type and uses it to describe the
// parameter; without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenField& broken, std::ostream* out)
{
    *out << broken.pointer << " = " << broken.value.dump();
}

class GameConfigBrokenFieldTest : public ::testing::TestWithParam<BrokenField> {};

// Runs once per entry of the table below: spoil one value, read, then check that one error came
// out and that reading went on to the end.
TEST_P(GameConfigBrokenFieldTest, NamesTheFieldAndReadsTheRest)
{
    const BrokenField& broken = GetParam();
    json document = GoodDocument();
    json::json_pointer pointer(broken.pointer);
    if (broken.value.is_discarded()) {
        // A member can only be erased through the object that holds it, so the pointer is split.
        // For "/Players/0/PrefabInfos/0/PrefabName" the parent is the first prefab entry and
        // back() is "PrefabName"; for "/DefaultCash" the parent is the document itself. Erasing by
        // key throws on an array, so a removal case has to name an object member, not a list
        // element.
        document[pointer.parent_pointer()].erase(pointer.back());
    } else {
        // Assigning through the pointer also creates a member that is not there yet, which the
        // SolverStateBudget and SolverSliceMicros cases depend on.
        document[pointer] = broken.value;
    }

    LogCapture log;
    auto config = GameConfigReader::FromJson(document);
    ASSERT_TRUE(config);
    // Comparing the complete list also rules out a second error, such as a parent complaining
    // again about a child already reported.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{broken.line});
    // The result carries the same fault by its parts: the file, the field the line names, and what is wrong.
    ASSERT_EQ(config.Problems().size(), 1u);
    // Safe to index because the size was asserted to be one just above.
    const engine::LoadError& problem = config.Problems()[0];
    EXPECT_EQ(problem.file, "GameConfig");
    // Puts the log line together again from the parts. For a removed DefaultCash the field is
    // "DefaultCash" and the message "is missing", so neither part may repeat the other or carry
    // the quotes.
    EXPECT_EQ(broken.line, "GameConfig: field \"" + problem.field + "\" " + problem.message);
    EXPECT_EQ(config->challengAddTime, 30) << "fields after the broken one are still read";
}

// The discarded type marks a removal. It is no JSON value, so it cannot be mistaken for a
// replacement.
const json kRemoved = json::value_t::discarded;

// The integer cases show that nothing is converted: "50" and 2.5 are refused, and so is
// 4294967296, which is 2^32 and would become 0 if cut to 32 bits. A value that fits the type can
// still break a limit: 86401 is one above the ceiling of 86400 and 100001 one above 100000, and
// those messages also quote the value found. Among the floating-point cases, 1e300 is a valid
// double but far outside the accepted million either way, and one bad component, -1e7, refuses the
// whole Rotation.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameConfigBrokenFieldTest,
    ::testing::Values(
        BrokenField{"/DefaultCash", kRemoved, "GameConfig: field \"DefaultCash\" is missing"},
        BrokenField{"/DefaultCash", "50", "GameConfig: field \"DefaultCash\" must be a 32-bit integer"},
        BrokenField{"/DefaultCash", 2.5, "GameConfig: field \"DefaultCash\" must be a 32-bit integer"},
        BrokenField{"/DefaultCash", 4294967296LL, "GameConfig: field \"DefaultCash\" must be a 32-bit integer"},
        BrokenField{"/DefaultLevel", -1, "GameConfig: field \"DefaultLevel\" must be at least 0"},
        BrokenField{"/MoveSpeed", true, "GameConfig: field \"MoveSpeed\" must be a number"},
        BrokenField{"/Players", json::object(), "GameConfig: field \"Players\" must be an array"},
        BrokenField{"/Players/1", 3, "GameConfig: field \"Players[1]\" must be an object"},
        BrokenField{"/Players/0/AvailableByDefault", 1,
                    "GameConfig: field \"Players[0].AvailableByDefault\" must be true or false"},
        BrokenField{"/Players/0/PrefabInfos/0/Rotation", json::array({0, 90}),
                    "GameConfig: field \"Players[0].PrefabInfos[0].Rotation\" must be an array of 3 numbers"},
        BrokenField{"/Players/0/PrefabInfos/0/PrefabName", kRemoved,
                    "GameConfig: field \"Players[0].PrefabInfos[0].PrefabName\" is missing"},
        BrokenField{"/Players/1/PrefabsPresentationIndex", -2,
                    "GameConfig: field \"Players[1].PrefabsPresentationIndex\" must be at least 0"},
        BrokenField{"/LevelConfig/LevelInfos/0/LevelText", 5,
                    "GameConfig: field \"LevelConfig.LevelInfos[0].LevelText\" must be a string"},
        BrokenField{"/SpecialLevels/0/UnlockType", 2,
                    "GameConfig: field \"SpecialLevels[0].UnlockType\" must be an integer from 0 to 1"},
        BrokenField{"/giftDatas/0/propTypes", "Money",
                    "GameConfig: field \"giftDatas[0].propTypes\" must be an integer from 0 to 2"},
        BrokenField{"/EmojiList/0", 1, "GameConfig: field \"EmojiList[0]\" must be a string"},
        BrokenField{"/SolverStateBudget", 2147483647,
                    "GameConfig: field \"SolverStateBudget\" must be at most 2000000, got 2147483647"},
        BrokenField{"/SolverSliceMicros", 100001,
                    "GameConfig: field \"SolverSliceMicros\" must be at most 100000, got 100001"},
        BrokenField{"/DefaultCash", 2147483647,
                    "GameConfig: field \"DefaultCash\" must be at most 100000000, got 2147483647"},
        BrokenField{"/SpecialLevels/0/challengeTime", 86401,
                    "GameConfig: field \"SpecialLevels[0].challengeTime\" must be at most 86400, got 86401"},
        BrokenField{"/MoveSpeed", 1e300, "GameConfig: field \"MoveSpeed\" must be a number from -1000000 to 1000000"},
        BrokenField{"/Players/0/PrefabInfos/0/Rotation", json::array({0, -1e7, 0}),
                    "GameConfig: field \"Players[0].PrefabInfos[0].Rotation\" must be an array of 3 numbers from "
                    "-1000000 to 1000000"}));

// An excessive number is not clamped: the field stays at its default of 200000 and does not move
// to the ceiling of 2000000.
TEST(GameConfigReaderTest, ANumberOverItsCeilingKeepsTheDefault)
{
    json document = GoodDocument();
    document["SolverStateBudget"] = 2147483647;
    LogCapture log;
    const auto config = GameConfigReader::FromJson(document);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->SolverStateBudget, 200000);
}

TEST(GameConfigReaderTest, DeepNestingIsRefusedWithAReason)
{
    // The outer object plus 50,000 arrays, balanced so that the depth is the fault and not the
    // syntax. The limit has to act while the text is being read, before the wrong type of
    // DefaultCash could matter.
    const std::string deep = "{\"DefaultCash\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    LogCapture log;
    EXPECT_FALSE(GameConfigReader::Parse(deep, "config/GameConfig.json"));
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("nested deeper than 64 levels"), std::string::npos);
}

// An empty object is still a valid document: every required field is reported missing and the
// result keeps its initial values.
TEST(GameConfigReaderTest, BrokenFieldsKeepTheirInitialValues)
{
    LogCapture log;
    auto config = GameConfigReader::FromJson(json::object());
    ASSERT_TRUE(config);
    // GoodDocument has 24 top-level members, one line for each. The two solver limits are not
    // among them, so a new required field raises this number and a new optional one does not.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 24u) << "one line per top-level field";
    EXPECT_EQ(config->ShowInterstitialRate, 2);
    EXPECT_FLOAT_EQ(config->playerHeight, 0.36f);
    EXPECT_EQ(config->LevelBoxCoinCount, 100);
    EXPECT_EQ(config->levelLoopId, 60);
    EXPECT_EQ(config->challengeMaxIndex, 4);
    // The initial gift list already holds three entries, and a missing array must not empty it.
    EXPECT_EQ(config->giftInfos.size(), 3u);
}

// A broken element stays in the list with default contents. Init numbers skins by position, so
// dropping entry 0 would turn "Gems" from skin 1 into skin 0 and change its price from 325 to 250.
TEST(GameConfigReaderTest, ElementWithBrokenFieldsKeepsItsPosition)
{
    json document = GoodDocument();
    document["Players"][0] = "not a skin";
    LogCapture log;
    auto config = GameConfigReader::FromJson(document);
    ASSERT_EQ(config->Players.size(), 2u);
    EXPECT_EQ(config->Players[0].Label, "");
    EXPECT_EQ(config->Players[1].Label, "Gems");
}

TEST(GameConfigReaderTest, NotJsonOrNotAnObjectIsAFailure)
{
    LogCapture log;
    // The second argument is the name put in front of the message; the call further down leaves it
    // out and gets "GameConfig".
    const auto notJson = GameConfigReader::Parse("{\"DefaultCash\": ", "config/GameConfig.json");
    EXPECT_FALSE(notJson);
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    // rfind with position 0 finds a match at the very start or not at all, so this is a prefix
    // test; the rest of the line is left open.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind("config/GameConfig.json: not a JSON document", 0), 0u);
    // The caller gets the same text as the log, so it can show the reason without reading the log
    // back.
    EXPECT_EQ(notJson.Error(), log.Texts(engine::LogLevel::Error)[0]);
    EXPECT_EQ(notJson.Problem().file, "config/GameConfig.json");

    // Without this the line from the first failure would be counted with the second one.
    log.Clear();
    const auto notAnObject = GameConfigReader::Parse("[1, 2]");
    EXPECT_FALSE(notAnObject);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"GameConfig: the document must be a JSON object"});
    EXPECT_EQ(notAnObject.Error(), "GameConfig: the document must be a JSON object");
}

} // namespace

namespace {

// Guards the real data file: an edit to it that the reader would complain about fails here.
// GS_CONTENT_DIR has to be defined by the build.
TEST(GameConfigReaderTest, ShippedConfigurationReadsCleanly)
{
    std::ifstream in(std::string(GS_CONTENT_DIR) + "/config/GameConfig.json");
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened yields empty text, which is then caught as a failed parse.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LogCapture log;
    auto config = Game::Config::GameConfigReader::Parse(text);
    ASSERT_TRUE(config);
    // The message is evaluated only when the check fails, that is when there is a line to show, so
    // indexing the first text is in order.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts()[0];
    config->Init();
    EXPECT_GE(config->LevelConfig.LevelMax, 200);
    EXPECT_GE(config->guideInfos.size(), 2u) << "the game asks for guide positions 0 and 1";
    EXPECT_EQ(config->giftInfos.size(), 3u);
    for (const auto& player : config->Players) {
        EXPECT_EQ(player.PrefabInfos.size(), 12u) << player.Label;
    }
}

} // namespace

// Ranges between fields: a level set of no levels, or a loop into levels that do not exist, would leave the game
// on an empty board; the value is refused with an error naming the field, and one the game can play replaces it.
TEST(GameConfigReaderTest, OutOfRangeLevelCountsAreRefusedAndReplaced)
{
    // What is put into the document, what must remain after reading, and the errors in the order
    // they are logged.
    struct Case {
        int levelMax;
        int loopId;
        int keptMax;
        int keptLoop;
        std::vector<std::string> errors;
    };
    // LevelMax is settled first and the loop is measured against the corrected value: with 0 and
    // 60, LevelMax becomes 1, and 60 is then refused against 1, not against 0. Both ends of the
    // loop's range are allowed, so 200 of 200 passes while 201 and 0 do not. A refused loop goes
    // back to level 1 and is not pulled to the nearest limit.
    const Case cases[] = {
        {200, 60, 200, 60, {}},
        {200, 200, 200, 200, {}},
        {0,
         60,
         1,
         1,
         {"GameConfig: field \"LevelConfig.LevelMax\" must be at least 1, got 0; playing level 1 only",
          "GameConfig: field \"levelLoopId\" must be a level from 1 to LevelConfig.LevelMax (1), got 60; looping "
          "from level 1"}},
        {200,
         201,
         200,
         1,
         {"GameConfig: field \"levelLoopId\" must be a level from 1 to LevelConfig.LevelMax (200), got 201; "
          "looping from level 1"}},
        {200,
         0,
         200,
         1,
         {"GameConfig: field \"levelLoopId\" must be a level from 1 to LevelConfig.LevelMax (200), got 0; looping "
          "from level 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelMax) + " / " + std::to_string(c.loopId));
        // A fresh document for each pair, so a replaced value cannot carry over into the next.
        json document = GoodDocument();
        document["LevelConfig"]["LevelMax"] = c.levelMax;
        document["levelLoopId"] = c.loopId;
        LogCapture log;
        auto config = GameConfigReader::FromJson(document);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->LevelConfig.LevelMax, c.keptMax);
        EXPECT_EQ(config->levelLoopId, c.keptLoop);
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), c.errors);
    }
}
