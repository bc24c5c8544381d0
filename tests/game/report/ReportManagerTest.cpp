/*
 * Drives ReportManager's reporting calls against a captured log and compares the exact text they
 * write. An event becomes one information line: success prefix, event name, dashes and a JSON
 * object whose key order matters, so expectations are whole strings rather than parsed values.
 * ReportManager is a singleton, so the fixture resets it around every test, while a manual clock
 * and a log capture stand in for real time and output. The later tests cover calls that write an
 * extra line, none at all, or one line per run.
 */
#include "game/report/ReportManager.hpp"
#include "game/domain/LevelPassNumMap.hpp"
#include "game/logger/Log.hpp"
#include "game/report/eventdata/LevelProgressEventData.hpp"

#include "LogCapture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using gs::test::CapturedLine;

const std::string Ok = "数据打点成功,EventName:";
const std::string Dashes = "---------------,";

class ReportManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ReportManager::ResetForTests(); }
    void TearDown() override
    {
        // The switch is state outside ReportManager, and one test turns it off, so it is restored
        // here even when that test fails.
        Game::Log::SetIsLogsEnabled(true);
        ReportManager::ResetForTests();
    }
    ReportManager& reports() { return ReportManager::Instance(); }

    engine::Installed<engine::ManualClock, engine::Clock> clock;
    gs::test::LogCapture log;
};

// Each case pairs a call with its exact line. Argument and key order can differ:
// ReportSubscriptionEvent(false, 1, 7) takes the skip type before the level but writes _level
// before ab_skip_type. Some values are derived: leveltime is 100 - 100 = 0, trulyleveltime is 130
// - 100 = 30 and interval_time is 80 - 50 = 30. The numeric ad id and firstgameday come out as
// quoted strings.
TEST_F(ReportManagerTest, EachEventWritesOneLineWithItsNameAndFieldsInOrder)
{
    const struct {
        std::function<void(ReportManager&)> report;
        std::string line;
    } cases[] = {
        {[](ReportManager& r) { r.ReportLevelProgress(3, 120); },
         "levelprogress" + Dashes + R"({"_level":3,"_havecash":120})"},
        {[](ReportManager& r) { r.ReportLevelFinishTime(3, 120, 4521.5); },
         "levelfinishtime" + Dashes + R"({"_level":3,"_havecash":120,"_usedtime":4521.5})"},
        {[](ReportManager& r) { r.ReportOpenSkinShop(4, 50, 2); },
         "openskinshop" + Dashes + R"({"_level":4,"_havecash":50,"_haveskinnum":2})"},
        {[](ReportManager& r) { r.ReportBuySkin(4, 50, 6, 2); },
         "buyskin" + Dashes + R"({"_level":4,"_havecash":50,"_skinindex":6,"_haveskinnum":2})"},
        {[](ReportManager& r) { r.ReportCheckSkin(4, 50, 6, 3); },
         "checkskin" + Dashes + R"({"_level":4,"_havecash":50,"_skinindex":6,"_haveskinnum":3})"},
        {[](ReportManager& r) { r.ReportPlayerInfo(20240101, 9, 2, 600, 4, 3, 1, 0, 5); },
         "playerinfo" + Dashes +
             R"({"firstgameday":"20240101","_level":9,"levelpassnum":"2","playerpassnum":2,"totalgametime":600,)"
             R"("playerfirstgamedate":20240101,"playerwatchadcount":4,"skincount":3,"backgroundcount":1,)"
             R"("daychallengecount":0,"challengetotalcount":5})"},
        {[](ReportManager& r) { r.ReportPlayerBehavior(9, 1, 2, 3, true); },
         "playerbehavior" + Dashes +
             R"({"_level":9,"restartclick":1,"stepbackclick":2,"addpillarclick":3,"is_firstday_user":"True"})"},
        {[](ReportManager& r) { r.ReportLevelInfo(9, 100, 100, 130, false); },
         "levelinfo" + Dashes +
             R"({"_level":9,"levelentertime":100,"levelendtime":100,"nextlevelclicktime":130,)"
             R"("is_firstday_user":"False","leveltime":0,"trulyleveltime":30})"},
        {[](ReportManager& r) { r.ReportPlayerClick(1, 4, 2, 17, 3, 1, true); },
         "playerclick2" + Dashes +
             R"({"_level":1,"clickindex":4,"columnid":2,"clicktime":17,"lastclicktimer":3,"clicktype":1,)"
             R"("is_firstday_user":"True"})"},
        {[](ReportManager& r) { r.ReportAdEvent(5, false, "reward", 102345678, "close", 80, 50); },
         "ad_event" + Dashes +
             R"({"_level":5,"is_firstday_user":"False","ad_type":"reward","ad_id":"102345678",)"
             R"("ad_evt_type":"close","close_time":80,"open_time":50,"interval_time":30})"},
        {[](ReportManager& r) { r.ReportGotoMinigameEvent(true, "other", 2, 7); },
         "gotominigame_event" + Dashes +
             R"({"is_firstday_user":"True","game_name":"other","ab_skip_type":2,"_level":7})"},
        {[](ReportManager& r) { r.ReportSubscriptionEvent(false, 1, 7); },
         "subscription_event" + Dashes + R"({"is_firstday_user":"False","_level":7,"ab_skip_type":1})"},
    };
    for (const auto& c : cases) {
        // Without this the comparison would also see the lines of earlier cases. The whole vector
        // is compared, so an extra line or another level fails.
        log.Clear();
        c.report(reports());
        EXPECT_EQ(log.Lines(), (std::vector<CapturedLine>{{LogLevel::Info, Ok + c.line}}));
    }
}

TEST_F(ReportManagerTest, ClickAndShopBehaviourAddAPlainEngineLineAfterTheEvent)
{
    reports().ReportClickBehaivor(2, true, "点击重置关卡");
    reports().ReportShopBehavior(2, false, "随机购买", 3, "皮肤");
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  Ok + "click_behavior" + Dashes +
                      R"({"_level":2,"is_firstday_user":"True","click_evt_type":"点击重置关卡"})",
                  "【点击行为数据上报】：点击重置关卡",
                  Ok + "shop_behavior" + Dashes +
                      R"({"_level":2,"is_firstday_user":"False","shop_evt":"随机购买","shop_id":3,"shop_name":"皮肤"})",
                  "【商场行为数据上报】：随机购买 商品名字：皮肤",
              }));
}

TEST_F(ReportManagerTest, SwitchedOffInformationLinesStillLeaveTheEngineDebugLine)
{
    // Only the event lines obey this switch: ReportLevelProgress leaves nothing, and
    // ReportClickBehaivor leaves just its plain line.
    Game::Log::SetIsLogsEnabled(false);
    reports().ReportLevelProgress(1, 0);
    reports().ReportClickBehaivor(1, true, "点击增加柱子_广告提前关闭");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"【点击行为数据上报】：点击增加柱子_广告提前关闭"}));
}

TEST_F(ReportManagerTest, PassNumWalksTheMapInInsertionOrderAndSkipsAnEmptyOne)
{
    // No map and an empty map are treated alike: no line at all, not one with an empty _passnum.
    reports().ReportPassNum(10, std::nullopt);
    reports().ReportPassNum(10, Game::Domain::LevelPassNumMap{});
    EXPECT_TRUE(log.Lines().empty());

    // Level 5 is put in before level 3 and must stay first, which a container sorted by key would
    // not do.
    reports().ReportPassNum(10, Game::Domain::LevelPassNumMap{{5, 2}, {3, 1}});
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Ok + "checkpassnum" + Dashes +
                                                     R"({"_havecash":10,"_passnum":"level:5,Num:2;level:3,Num:1;"})"}));
    EXPECT_EQ(ReportManager::PassNumText({{3, 1}, {5, 2}}), "level:3,Num:1;level:5,Num:2;");
}

TEST_F(ReportManagerTest, AnEmptyEventNameWritesTheFailureLineAndReturnsFalse)
{
    const LevelProgressEventData record{2, 7};
    // The record's data still reaches the log when the name is empty, and the return value tells
    // the caller of the failure.
    EXPECT_FALSE(reports().Report("", record));
    EXPECT_TRUE(reports().Report("custom", record));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               R"(数据打点失败，EventName为空,data:{"_level":2,"_havecash":7})",
                               Ok + "custom" + Dashes + R"({"_level":2,"_havecash":7})",
                           }));
}

TEST_F(ReportManagerTest, BrokenUtf8InACallerTextIsReplacedNotThrown)
{
    // The byte 0xff cannot occur in valid UTF-8. Both lines must still be written; only the start
    // of the first is compared, so the replacement text is left open.
    EXPECT_NO_THROW(reports().ReportShopBehavior(1, true, "buy", 1, "\xff"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text.rfind(Ok + "shop_behavior", 0), 0u);
}

TEST_F(ReportManagerTest, TimingLinesAndTheFirstLevelLineOncePerRun)
{
    clock.SetLocalTime(engine::DateTime{2024, 3, 5, 9, 30, 15, 250});
    reports().SetStartTime(clock.WallClock());
    reports().ReportGameLaunch();
    // 1.2345 s is 1234.5 ms after the start time, logged as 1234 because the fraction is dropped.
    clock.Advance(1.2345);
    reports().ReportAfterFirstLevelStart();
    // The second call adds no line although time has moved on; isReportedFirstLevel shows that the
    // report was made.
    clock.Advance(3.0);
    reports().ReportAfterFirstLevelStart();

    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "设置场景启动时间：250",
                               "上报游戏场景加载完毕",
                               "上报第一个可玩关卡加载完成：1234",
                           }));
    EXPECT_TRUE(reports().isReportedFirstLevel);
}

} // namespace
