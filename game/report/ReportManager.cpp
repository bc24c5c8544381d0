/*
 * Turns gameplay events into log lines: a typed method fills a small record, the header's Report
 * template serializes it to JSON, and ReportJson writes it to the game log under the event name.
 * One manager per run lives in the engine context and is made on first use. The start-up timing
 * methods bypass the records and write plain lines. They share the start time and a once-only
 * flag, so SetStartTime has to come before ReportAfterFirstLevelStart for the measured time to
 * mean anything.
 */
#include "game/report/ReportManager.hpp"

#include "game/logger/Log.hpp"
#include "game/report/eventdata/BuySkinEventData.hpp"
#include "game/report/eventdata/CheckSkinEventData.hpp"
#include "game/report/eventdata/EX_ReportEvt_ad_event.hpp"
#include "game/report/eventdata/EX_ReportEvt_click_behavior.hpp"
#include "game/report/eventdata/EX_ReportEvt_gotominigame_event.hpp"
#include "game/report/eventdata/EX_ReportEvt_hint_behavior.hpp"
#include "game/report/eventdata/EX_ReportEvt_level_info.hpp"
#include "game/report/eventdata/EX_ReportEvt_player_behavior.hpp"
#include "game/report/eventdata/EX_ReportEvt_player_click.hpp"
#include "game/report/eventdata/EX_ReportEvt_player_info.hpp"
#include "game/report/eventdata/EX_ReportEvt_shop_behavior.hpp"
#include "game/report/eventdata/EX_ReportEvt_subscription_event.hpp"
#include "game/report/eventdata/LevelFinishTimeEventData.hpp"
#include "game/report/eventdata/LevelPassNumEventData.hpp"
#include "game/report/eventdata/LevelProgressEventData.hpp"
#include "game/report/eventdata/OpenSkinShopEventData.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/DateTime.hpp>

#include <memory>

namespace {

// Kept in the run's engine context: every run starts without one and nothing of it carries into the next.
struct ReportManagerSlot {
    // Owns the manager; null until the first Instance or ResetForTests call of the run.
    std::unique_ptr<ReportManager> instance;
};

// Returns a reference to the pointer itself, so that callers can fill or replace the stored
// instance in place.
std::unique_ptr<ReportManager>& Slot()
{
    return engine::EngineContext::Current().Get<ReportManagerSlot>().instance;
}

// The records hold the first-day flag as a string, so the JSON carries "True" or "False" in
// quotes, not a JSON boolean.
std::string FlagText(bool flag)
{
    return flag ? "True" : "False";
}

} // namespace

ReportManager& ReportManager::Instance()
{
    auto& instance = Slot();
    if (!instance) {
        instance = std::make_unique<ReportManager>();
    }
    return *instance;
}

// Destroys the previous manager, so a reference obtained earlier from Instance dangles after this
// call.
void ReportManager::ResetForTests()
{
    Slot() = std::make_unique<ReportManager>();
}

bool ReportManager::ReportJson(std::string_view eventName, const std::string& json)
{
    if (eventName.empty()) {
        // The JSON is still logged, so the data of an unnamed event can be read from the failure
        // line.
        Game::Log::Info("数据打点失败，EventName为空,data:" + json);
        return false;
    }
    // Appended piece by piece because += accepts a string_view, whereas + between a std::string
    // and a string_view is not available in C++17.
    std::string message = "数据打点成功,EventName:";
    message += eventName;
    message += "---------------,";
    message += json;
    Game::Log::Info(message);
    return true;
}

// Here and below, braces fill the record by position, so values must follow the struct's
// declaration order. Two swapped ints would still compile and end up under each other's keys.
void ReportManager::ReportLevelProgress(int level, int haveCash)
{
    Report("levelprogress", LevelProgressEventData{level, haveCash});
}

// A time that is NaN or infinite is written as null, since JSON has no such numbers.
void ReportManager::ReportLevelFinishTime(int level, int haveCash, double time)
{
    Report("levelfinishtime", LevelFinishTimeEventData{level, haveCash, time});
}

void ReportManager::ReportOpenSkinShop(int level, int haveCash, int haveSkinNum)
{
    Report("openskinshop", OpenSkinShopEventData{level, haveCash, haveSkinNum});
}

void ReportManager::ReportBuySkin(int level, int haveCash, int skinIndex, int haveSkinNum)
{
    Report("buyskin", BuySkinEventData{level, haveCash, skinIndex, haveSkinNum});
}

void ReportManager::ReportCheckSkin(int level, int haveCash, int skinIndex, int haveSkinNum)
{
    Report("checkskin", CheckSkinEventData{level, haveCash, skinIndex, haveSkinNum});
}

// Entries are joined without sorting or merging, and the last one keeps its semicolon: {1, 2} and
// {3, 1} give "level:1,Num:2;level:3,Num:1;". An empty list gives empty text.
std::string ReportManager::PassNumText(const PassNumDict& passNumDict)
{
    std::string text;
    for (const auto& [level, count] : passNumDict) {
        text += "level:" + std::to_string(level) + ",Num:" + std::to_string(count) + ";";
    }
    return text;
}

void ReportManager::ReportPassNum(int haveCash, const std::optional<PassNumDict>& passNumDict)
{
    // The presence test comes first, so an absent optional is never dereferenced.
    if (!passNumDict || passNumDict->empty()) {
        return;
    }
    Report("checkpassnum", LevelPassNumEventData{haveCash, PassNumText(*passNumDict)});
}

// Two arguments are each recorded twice, once as text and once as a number: firstGameDay and
// passNum. Assigning by field name keeps this long row of ints from depending on the struct's
// order.
void ReportManager::ReportPlayerInfo(int firstGameDay, int level, int passNum, int totaltime, int playerwatchadcount,
                                     int skincount, int backgroundcount, int daychallengecount, int challengetotalcount)
{
    EX_ReportEvt_player_info data;
    data.firstgameday = std::to_string(firstGameDay);
    data._level = level;
    data.levelpassnum = std::to_string(passNum);
    data.playerpassnum = passNum;
    data.totalgametime = totaltime;
    data.playerfirstgamedate = firstGameDay;
    data.playerwatchadcount = playerwatchadcount;
    data.skincount = skincount;
    data.backgroundcount = backgroundcount;
    data.daychallengecount = daychallengecount;
    data.challengetotalcount = challengetotalcount;
    Report("playerinfo", data);
}

void ReportManager::ReportPlayerBehavior(int lvl, int restartCount, int stepBackCount, int addPillarCount,
                                         bool isFirstDayUser)
{
    Report("playerbehavior",
           EX_ReportEvt_player_behavior{lvl, restartCount, stepBackCount, addPillarCount, FlagText(isFirstDayUser)});
}

// The last two values are derived, both counted from enterTime: entering at 10, ending at 70 and
// clicking next at 75 gives 60 and 65. Nothing is clamped, so an end or click time below enterTime
// gives a negative duration.
void ReportManager::ReportLevelInfo(int levelID, int enterTime, int endTime, int nextLevelClickTime,
                                    bool isFirstDayUser)
{
    Report("levelinfo",
           EX_ReportEvt_level_info{levelID, enterTime, endTime, nextLevelClickTime, FlagText(isFirstDayUser),
                                   endTime - enterTime, nextLevelClickTime - enterTime});
}

void ReportManager::ReportPlayerClick(int levelID, int clickIndex, int columnID, int clicktime, int lastclickTimer,
                                      int clickType, bool isFirstDayUser)
{
    Report("playerclick2", EX_ReportEvt_player_click{levelID, clickIndex, columnID, clicktime, lastclickTimer,
                                                     clickType, FlagText(isFirstDayUser)});
}

// Adds the open duration as the last value: opened at 12 and closed at 42 gives 30. The ad id is
// sent as text, and the string views are copied into strings explicitly because they do not
// convert implicitly.
void ReportManager::ReportAdEvent(int levelID, bool isFirstDayUser, std::string_view adType, int adId,
                                  std::string_view adEventType, int closeTime, int openTime)
{
    Report("ad_event",
           EX_ReportEvt_ad_event{levelID, FlagText(isFirstDayUser), std::string(adType), std::to_string(adId),
                                 std::string(adEventType), closeTime, openTime, closeTime - openTime});
}

void ReportManager::ReportClickBehaivor(int levelID, bool isFirstDayUser, std::string_view clickType)
{
    Report("click_behavior", EX_ReportEvt_click_behavior{levelID, FlagText(isFirstDayUser), std::string(clickType)});
    // A second, shorter line goes to the engine log, whatever Report returned.
    engine::EngineLog::Info("【点击行为数据上报】：" + std::string(clickType));
}

// movesLeft is passed through unchanged, including the -1 that stands for no known solution.
void ReportManager::ReportHintBehavior(int levelID, bool isFirstDayUser, std::string_view hintEvt, int movesLeft,
                                       int hintCount)
{
    Report("hint_behavior",
           EX_ReportEvt_hint_behavior{levelID, FlagText(isFirstDayUser), std::string(hintEvt), movesLeft, hintCount});
    engine::EngineLog::Info("【提示行为数据上报】：" + std::string(hintEvt));
}

void ReportManager::ReportShopBehavior(int levelID, bool isFirstDayUser, std::string_view shopEvt, int shopId,
                                       std::string_view shopName)
{
    Report("shop_behavior", EX_ReportEvt_shop_behavior{levelID, FlagText(isFirstDayUser), std::string(shopEvt), shopId,
                                                       std::string(shopName)});
    engine::EngineLog::Info("【商场行为数据上报】：" + std::string(shopEvt) + " 商品名字：" + std::string(shopName));
}

void ReportManager::ReportGotoMinigameEvent(bool isFirstDayUser, std::string_view gameName, int skipType, int levelID)
{
    Report("gotominigame_event",
           EX_ReportEvt_gotominigame_event{FlagText(isFirstDayUser), std::string(gameName), skipType, levelID});
}

// The record declares the level before the skip type, the reverse of the parameters here, so the
// two ints are deliberately passed in swapped order.
void ReportManager::ReportSubscriptionEvent(bool isFirstDayUser, int skipType, int levelID)
{
    Report("subscription_event", EX_ReportEvt_subscription_event{FlagText(isFirstDayUser), levelID, skipType});
}

// Stores the moment that ReportAfterFirstLevelStart measures from; a later call moves it.
void ReportManager::SetStartTime(TimePoint time)
{
    startTime = time;
    Game::Log::Info("设置场景启动时间：" + std::to_string(engine::DateTime::FromTimePoint(time).millisecond));
}

// Writes a fixed line and keeps no state, so every call logs again.
void ReportManager::ReportGameLaunch()
{
    Game::Log::Info("上报游戏场景加载完毕");
}

// Without an earlier SetStartTime, the start is the clock's epoch and the result is not a loading
// time.
void ReportManager::ReportAfterFirstLevelStart()
{
    if (isReportedFirstLevel) {
        return;
    }
    const auto elapsed = engine::Clock::Current().WallClock() - startTime;
    // The cast drops fractions of a millisecond: 1234.9 ms is logged as 1234.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    Game::Log::Info("上报第一个可玩关卡加载完成：" + std::to_string(static_cast<int>(milliseconds)));
    // Set only after the line is written, so an exception on the way leaves the report open for
    // the next call.
    isReportedFirstLevel = true;
}
