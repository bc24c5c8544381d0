// The analytics event records: each event becomes one JSON record written as a line of the game log.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ReportManager {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // Pass count per level number, in the order the text walks (the saved model keeps its own in this form).
    using PassNumDict = std::vector<std::pair<int, int>>;

    // Created on first use and kept for the run.
    static ReportManager& Instance();
    // Replaces the instance with a fresh one (no start time, first level not yet reported), for tests.
    static void ResetForTests();

    void ReportLevelProgress(int level, int haveCash);
    // time is in milliseconds.
    void ReportLevelFinishTime(int level, int haveCash, double time);
    void ReportOpenSkinShop(int level, int haveCash, int haveSkinNum);
    void ReportBuySkin(int level, int haveCash, int skinIndex, int haveSkinNum);
    void ReportCheckSkin(int level, int haveCash, int skinIndex, int haveSkinNum);
    // An absent or empty map writes nothing.
    void ReportPassNum(int haveCash, const std::optional<PassNumDict>& passNumDict);
    void ReportPlayerInfo(int firstGameDay, int level, int passNum, int totaltime, int playerwatchadcount,
                          int skincount, int backgroundcount, int daychallengecount, int challengetotalcount);
    void ReportPlayerBehavior(int lvl, int restartCount, int stepBackCount, int addPillarCount, bool isFirstDayUser);
    void ReportLevelInfo(int levelID, int enterTime, int endTime, int nextLevelClickTime, bool isFirstDayUser);
    void ReportPlayerClick(int levelID, int clickIndex, int columnID, int clicktime, int lastclickTimer, int clickType,
                           bool isFirstDayUser);
    void ReportAdEvent(int levelID, bool isFirstDayUser, std::string_view adType, int adId,
                       std::string_view adEventType, int closeTime, int openTime);
    void ReportClickBehaivor(int levelID, bool isFirstDayUser, std::string_view clickType);
    // The hint aid: what a press showed (or the refill video's outcome), the moves left and the uses left.
    void ReportHintBehavior(int levelID, bool isFirstDayUser, std::string_view hintEvt, int movesLeft, int hintCount);
    void ReportShopBehavior(int levelID, bool isFirstDayUser, std::string_view shopEvt, int shopId,
                            std::string_view shopName);
    void ReportGotoMinigameEvent(bool isFirstDayUser, std::string_view gameName, int skipType, int levelID);
    void ReportSubscriptionEvent(bool isFirstDayUser, int skipType, int levelID);

    // Timing lines around start-up; the start time is a wall-clock moment (the engine clock's).
    void SetStartTime(TimePoint time);
    void ReportGameLaunch();
    // Writes the milliseconds from the start time to now, once per run.
    void ReportAfterFirstLevelStart();

    // Writes the record as one JSON object under the event name; false (and a failure line) for an empty name.
    template <class Record> bool Report(std::string_view eventName, const Record& record)
    {
        const nlohmann::ordered_json json = record;
        // Invalid UTF-8 in a caller's text is replaced rather than thrown: reporting never fails its caller.
        return ReportJson(eventName, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }

    TimePoint startTime{};
    bool isReportedFirstLevel = false;

    // The pass-number text of a map: "level:{0},Num:{1};" for every entry, in order.
    static std::string PassNumText(const PassNumDict& passNumDict);

private:
    bool ReportJson(std::string_view eventName, const std::string& json);
};
