/*
 * Drives the ad SDK frame by frame under chosen settings and compares the exact run of listener
 * events with the expected one. A Recorder listens to both the loading and the showing of an ad,
 * writes events with their frame number into a Journal and normally shows the ad from its load
 * callback, so a single request can run through to its close. The behaviour is picked through the
 * static Settings, which the tests fill before making the request. Because the frame number is
 * part of the text, comparing journals checks order, timing and the absence of extra events at
 * once.
 */
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/Installed.hpp>
#include <engine/base/Settings.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

AdConfig ConfigWith(std::string appId)
{
    AdConfig config;
    config.appId = std::move(appId);
    return config;
}

AdSlot SlotWith(std::string codeId, std::string userId = "")
{
    AdSlot slot;
    slot.codeId = std::move(codeId);
    slot.userId = std::move(userId);
    return slot;
}

// Writes every event as "<frame> <event>" and shows an ad as soon as it loads, like a typical caller.
struct Recorder : IRewardVideoAdListener,
                  IRewardAdInteractionListener,
                  IFullScreenVideoAdListener,
                  IFullScreenVideoAdInteractionListener,
                  std::enable_shared_from_this<Recorder> {
    // Keeps plain pointers to the journal and the loop, so both must outlive the recorder. The
    // prefix tells two recorders apart when they write to the same journal.
    Recorder(Journal& journal, FrameLoop& loop, std::string prefix = "")
        : journal(&journal), loop(&loop), prefix(std::move(prefix))
    {
    }
    // With prefix "again " an event in frame 7 reads "7 again show". The first space ends the
    // frame number, which is where the interactive test cuts it off.
    void Note(const std::string& what) { journal->push_back(std::to_string(loop->FrameCount()) + " " + prefix + what); }

    void OnError(int code, const std::string& message) override
    {
        Note("error " + std::to_string(code) + " " + message);
    }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override
    {
        Note("loaded");
        reward = ad;
        // The listener is set before the ad is shown, so that the show event finds it.
        // shared_from_this needs an owning shared_ptr, which is why recorders are made with
        // make_shared.
        ad->SetRewardAdInteractionListener(shared_from_this());
        if (again) {
            ad->SetAgainRewardAdInteractionListener(again);
        }
        if (showOnLoad) {
            ad->ShowRewardVideoAd();
        }
    }
    // Written down although no expected journal contains it, so an unexpected call would show up
    // as a mismatch.
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override { Note("express"); }
    // The two cached callbacks get different words because both arrive, in separate frames, and
    // their order is checked.
    void OnRewardVideoCached() override { Note("cached"); }
    void OnRewardVideoCached(std::shared_ptr<RewardVideoAd>) override { Note("cached ad"); }
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override
    {
        Note("loaded");
        fullScreen = ad;
        ad->SetFullScreenVideoAdInteractionListener(shared_from_this());
        if (showOnLoad) {
            ad->ShowFullScreenVideoAd();
        }
    }
    void OnFullScreenVideoCached() override { Note("cached"); }
    void OnFullScreenVideoCached(std::shared_ptr<FullScreenVideoAd>) override { Note("cached ad"); }

    void OnAdShow() override { Note("show"); }
    void OnAdVideoBarClick() override { Note("bar"); }
    void OnAdClose() override
    {
        Note("close");
        // The locked pointer keeps the ad alive until Dispose has returned, even if nobody else
        // holds it by then. For a full-screen ad this pointer is empty and nothing is disposed.
        if (auto ad = reward.lock(); disposeOnClose && ad) {
            ad->Dispose();
        }
    }
    void OnVideoComplete() override { Note("complete"); }
    void OnVideoSkip() override { Note("skip"); }
    // Writes the same word as OnVideoSkip, so the expected journals read alike for both kinds of
    // ad.
    void OnSkippedVideo() override { Note("skip"); }
    void OnVideoError() override { Note("video error"); }
    void OnRewardArrived(bool valid, int, const RewardExtraInfo&) override
    {
        Note(valid ? "reward" : "reward invalid");
    }

    Journal* journal;
    FrameLoop* loop;
    std::string prefix;
    bool showOnLoad = true;
    bool disposeOnClose = false;
    // Receives the events of the play-again phase when set. It is owned here, so the test need not
    // keep it.
    std::shared_ptr<Recorder> again;
    // Weak: the ad holds this recorder as its listener.
    std::weak_ptr<RewardVideoAd> reward;
    std::weak_ptr<FullScreenVideoAd> fullScreen;
};

// The engine fixture is a base class, so its loop exists before the SDK member that is built on it
// and outlives that member.
class AdSdkTest : public ::testing::Test, protected gs::test::EngineFixture {
protected:
    AdSdkTest()
    {
        // Settings are shared by the whole process. Clearing them before and after keeps one
        // test's behaviour from leaking into the next.
        Settings::Clear();
        sdk.Init(ConfigWith("1234567"));
    }
    ~AdSdkTest() override { Settings::Clear(); }

    std::shared_ptr<Recorder> MakeRecorder() { return std::make_shared<Recorder>(journal, loop); }
    void RequestReward(const std::shared_ptr<Recorder>& recorder, std::string slot = "123456789")
    {
        sdk.CreateAdLoader().LoadRewardVideoAd(SlotWith(slot, "42"), recorder);
    }
    void RequestFullScreen(const std::shared_ptr<Recorder>& recorder)
    {
        sdk.CreateAdLoader().LoadFullScreenVideoAd(SlotWith("987654321"), recorder);
    }

    // Stands before the SDK, so the capture is in place while the SDK is built and until after it
    // is destroyed.
    gs::test::LogCapture log;
    engine::Installed<AdSdk> sdk{loop};
    Journal journal;
};

TEST_F(AdSdkTest, EachBehaviourPlaysOutOneEventPerLaterFrame)
{
    struct Case {
        const char* behaviour;
        bool reward;
        Journal expected;
    };
    // In the first row the request is made in frame 0 and the ad loads in frame 1. The recorder
    // shows it right there, yet the two cached events are already ahead, so "show" comes in frame
    // 4 and the outcome follows from frame 5. Only a completed rewarded ad yields "reward".
    const Case cases[] = {
        {"complete", true, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 complete", "6 reward", "7 close"}},
        {"skip", true, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 skip", "6 close"}},
        {"close_early", true, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 close"}},
        {"video_error", true, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 video error", "6 close"}},
        {"load_error", true, {"1 error 20001 no ad to fill the slot"}},
        {"complete", false, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 complete", "6 close"}},
        {"skip", false, {"1 loaded", "2 cached", "3 cached ad", "4 show", "5 skip", "6 close"}},
        {"load_error", false, {"1 error 20001 no ad to fill the slot"}},
    };
    for (const Case& c : cases) {
        // A fresh loop per case so frame numbers start at 1.
        gs::test::EngineFixture fixture;
        engine::Installed<AdSdk> local(fixture.loop);
        local.Init(ConfigWith("1234567"));
        Journal events;
        auto recorder = std::make_shared<Recorder>(events, fixture.loop);
        // Replaces the value left by the previous case. The fixture's destructor clears the last
        // one.
        Settings::Set("ads.behaviour", c.behaviour);
        if (c.reward) {
            local.CreateAdLoader().LoadRewardVideoAd(SlotWith("123456789"), recorder);
        } else {
            local.CreateAdLoader().LoadFullScreenVideoAd(SlotWith("123456789"), recorder);
        }
        EXPECT_TRUE(events.empty()) << "nothing is delivered inside the request";
        // The longest run ends in frame 7, so the spare frames would reveal an event that comes
        // late or twice.
        fixture.Frames(10);
        EXPECT_EQ(events, c.expected) << c.behaviour << (c.reward ? " rewarded" : " full-screen");
        EXPECT_EQ(local.OnScreenAd(), nullptr);
        EXPECT_EQ(local.PendingEventCount(), 0u);
    }
}

TEST_F(AdSdkTest, RefusedRequestsReportAnError)
{
    struct Case {
        const char* setting;
        const char* value;
        const char* slot;
        bool initialised;
        std::string expected;
    };
    // The rows fail for different reasons: a chosen error code, an empty slot id, one with a
    // letter in it, a missing Init and an unknown behaviour name.
    const Case cases[] = {
        {"ads.error_code", "30002", "123456789", true, "error 30002 no ad to fill the slot"},
        {"ads.behaviour", "complete", "", true, "error 40006 invalid slot id \"\""},
        {"ads.behaviour", "complete", "12a", true, "error 40006 invalid slot id \"12a\""},
        {"ads.behaviour", "complete", "123456789", false, "error 40000 the SDK is not initialised"},
        {"ads.behaviour", "sometimes", "123456789", true, "error 40019 unknown ad behaviour \"sometimes\""},
    };
    for (const Case& c : cases) {
        gs::test::EngineFixture fixture;
        engine::Installed<AdSdk> local(fixture.loop);
        if (c.initialised) {
            local.Init(ConfigWith("1234567"));
        }
        Settings::Clear();
        // A base value that the row then overrides. The first row sets only the error code, so
        // "load_error" stays and reports 30002 where the usual code is 20001; the other rows
        // replace the behaviour itself.
        Settings::Set("ads.behaviour", "load_error");
        Settings::Set(c.setting, c.value);
        Journal events;
        local.CreateAdLoader().LoadRewardVideoAd(SlotWith(c.slot), std::make_shared<Recorder>(events, fixture.loop));
        fixture.Frames(3);
        // Comparing with a one-entry journal also shows that the error comes in frame 1 and that
        // nothing follows it.
        EXPECT_EQ(events, Journal{"1 " + c.expected});
    }
    // A behaviour name the SDK does not know is logged as well as reported, since the listener
    // alone would not point to the settings.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdSdk: unknown ad behaviour \"sometimes\" in the settings"));
}

TEST_F(AdSdkTest, PerKindBehaviourOverridesTheCommonOne)
{
    Settings::Set("ads.behaviour", "skip");
    Settings::Set("ads.fullscreen.behaviour", "load_error");
    auto reward = MakeRecorder();
    RequestReward(reward);
    // The rewarded ad closes in frame 6, so after eight frames the two runs cannot mix. The
    // full-screen request then fails in frame 9.
    Frames(8);
    auto fullScreen = MakeRecorder();
    RequestFullScreen(fullScreen);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"1 loaded", "2 cached", "3 cached ad", "4 show", "5 skip", "6 close",
                                "9 error 20001 no ad to fill the slot"}));
}

TEST_F(AdSdkTest, InteractiveAdWaitsOnScreenForItsOutcome)
{
    struct Case {
        // A pointer to the SDK method that ends the ad, so one loop body serves all four outcomes.
        bool (AdSdk::*outcome)();
        Journal tail;
    };
    const Case cases[] = {
        {&AdSdk::Complete, {"complete", "reward", "close"}},
        {&AdSdk::Skip, {"skip", "close"}},
        {&AdSdk::Close, {"close"}},
        {&AdSdk::Fail, {"video error", "close"}},
    };
    Settings::Set("ads.behaviour", "interactive");
    for (const Case& c : cases) {
        journal.clear();
        auto recorder = MakeRecorder();
        RequestReward(recorder);
        // Far longer than a scripted ad needs. Exactly four entries afterwards show that the ad
        // stays on screen until it is told how to end.
        Frames(30);
        ASSERT_EQ(journal.size(), 4u);
        // The cases share one loop, so frame numbers keep growing: the first ad shows in frame 4,
        // the second in frame 44. Only the text after the number is compared.
        EXPECT_EQ(journal.back().substr(journal.back().find(' ') + 1), "show");
        ASSERT_NE(sdk.OnScreenAd(), nullptr);
        EXPECT_EQ(sdk.OnScreenAd(), recorder->reward.lock().get());

        // A click on the bar is an event but not an outcome, so the ad still accepts one
        // afterwards.
        EXPECT_TRUE(sdk.ClickBar());
        EXPECT_TRUE((sdk.*c.outcome)());
        // Asked before a frame has run, so the second outcome is refused although the events of
        // the first are not delivered yet.
        EXPECT_FALSE(sdk.Complete()) << "one outcome per ad";
        Frames(10);
        Journal tail;
        // Starts behind the four entries checked above.
        for (std::size_t i = 4; i < journal.size(); ++i) {
            tail.push_back(journal[i].substr(journal[i].find(' ') + 1));
        }
        Journal expected{"bar"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(tail, expected);
        EXPECT_EQ(sdk.OnScreenAd(), nullptr);
    }
    // With no ad on screen the controls report false.
    EXPECT_FALSE(sdk.Skip());
    EXPECT_FALSE(sdk.ClickBar());
}

TEST_F(AdSdkTest, DisposedAdDeliversNothingMore)
{
    Settings::Set("ads.behaviour", "complete");
    auto recorder = MakeRecorder();
    RequestReward(recorder);
    // Four frames reach "show", so the completion, the reward and the close are still to come when
    // the ad is disposed.
    Frames(4);
    ASSERT_EQ(journal.back(), "4 show");
    // A strong reference, so the ad can still be asked for its listener after it has left the
    // screen.
    const auto ad = recorder->reward.lock();
    ad->Dispose();
    Frames(10);
    EXPECT_EQ(journal.back(), "4 show");
    EXPECT_EQ(sdk.OnScreenAd(), nullptr);
    EXPECT_EQ(ad->InteractionListener(), nullptr) << "the ad lets go of its listener";

    // Disposed before it is shown: a later show does nothing.
    journal.clear();
    auto held = MakeRecorder();
    held->showOnLoad = false;
    // The loop has already run 14 frames, so the entries expected below are "15 loaded" and "16
    // cached". The plain cached event still arrives after the disposal; the one that hands over
    // the ad does not.
    const auto start = loop.FrameCount();
    RequestReward(held);
    Frames(1);
    const auto heldAd = held->reward.lock();
    heldAd->Dispose();
    heldAd->ShowRewardVideoAd();
    Frames(10);
    EXPECT_EQ(journal, (Journal{std::to_string(start + 1) + " loaded", std::to_string(start + 2) + " cached"}));
}

TEST_F(AdSdkTest, ListenerMayDisposeItsAdWhileHandlingIt)
{
    auto recorder = MakeRecorder();
    recorder->disposeOnClose = true;
    RequestReward(recorder);
    std::weak_ptr<Recorder> weak = recorder;
    // From here on only the SDK and the ad can keep the recorder alive, so the expired pointer at
    // the end shows that both have let go of it. No behaviour is set, and the ad runs to its close
    // in frame 7 as with "complete".
    recorder.reset();
    Frames(10);
    EXPECT_EQ(journal.back(), "7 close");
    EXPECT_TRUE(weak.expired()) << "nothing keeps the listener once its ad is gone";
}

TEST_F(AdSdkTest, PlayAgainPhaseGoesToItsOwnListener)
{
    Settings::Set("ads.play_again", "true");
    auto recorder = MakeRecorder();
    // Both recorders write to one journal, which puts their events into a single order. The replay
    // comes between the first reward and the close, and that close goes to the original listener
    // in frame 10.
    recorder->again = std::make_shared<Recorder>(journal, loop, "again ");
    RequestReward(recorder);
    Frames(12);
    EXPECT_EQ(journal, (Journal{"1 loaded", "2 cached", "3 cached ad", "4 show", "5 complete", "6 reward",
                                "7 again show", "8 again complete", "9 again reward", "10 close"}));
}

TEST_F(AdSdkTest, StartReportsItsOutcomeInALaterFrame)
{
    struct Case {
        bool init;
        const char* appId;
        const char* start;
        bool success;
        std::string message;
    };
    // An empty app id gets through Init and is reported by Start. Without Init, Start reports that
    // instead, even with a valid id.
    const Case cases[] = {
        {true, "1234567", "success", true, "ok"},
        {true, "1234567", "failure", false, "start refused (failure)"},
        {true, "", "success", false, "invalid app id \"\""},
        {false, "1234567", "success", false, "the SDK is not initialised"},
    };
    for (const Case& c : cases) {
        gs::test::EngineFixture fixture;
        engine::Installed<AdSdk> local(fixture.loop);
        if (c.init) {
            local.Init(ConfigWith(c.appId));
        }
        Settings::Set("ads.start", c.start);
        int calls = 0;
        // Begins as the opposite of the expected value, so the check below cannot pass unless the
        // callback has set it.
        bool success = !c.success;
        std::string message;
        local.Start([&](bool ok, const std::string& text) {
            ++calls;
            success = ok;
            message = text;
        });
        // The callback must not run inside Start; the count after two frames also shows that it
        // runs just once.
        EXPECT_EQ(calls, 0);
        fixture.Frames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(local.IsStarted(), c.success);
    }
}

TEST_F(AdSdkTest, RequestsAreRecordedAndCurrentFollowsLifetime)
{
    RequestReward(MakeRecorder(), "111111111");
    RequestFullScreen(MakeRecorder());
    // No frame has run yet, so requests are recorded when they are made and not when they are
    // answered.
    ASSERT_EQ(sdk.Requests().size(), 2u);
    EXPECT_EQ(sdk.Requests()[0].kind, AdKind::RewardVideo);
    EXPECT_EQ(sdk.Requests()[0].slot.userId, "42");
    EXPECT_EQ(sdk.Requests()[1].kind, AdKind::FullScreenVideo);
    EXPECT_EQ(sdk.Requests()[1].slot.codeId, "987654321");

    EXPECT_EQ(AdSdk::Current(), &sdk);
    {
        // The newer SDK becomes the current one while it lives, and its end brings the earlier one
        // back. The table tests rely on this when they build a local SDK beside the fixture's.
        engine::Installed<AdSdk> inner(loop);
        EXPECT_EQ(AdSdk::Current(), &inner);
    }
    EXPECT_EQ(AdSdk::Current(), &sdk);
}

} // namespace
