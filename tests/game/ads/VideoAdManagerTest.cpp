/*
 * Drives the ad manager against the engine's ad SDK, whose outcome for each ad is picked by a
 * setting, and checks the log lines, the value handed to the caller's callback and what is left in
 * the manager. A request makes progress as frames run, so the tests load, run a number of frames
 * and then compare. Rewarded and full-screen ads share one manager and its one callback slot,
 * which a call empties and the next caller overwrites. The last test leaves the SDK aside and
 * checks the form of the ids in a settings file.
 */
#include "AdGlueFixture.hpp"

#include "game/ads/An_FullScreenVideoAd.hpp"
#include "game/ads/ExampleExpressRewardAd.hpp"

#include <engine/base/Settings.hpp>

#include <cctype>

using engine::LogLevel;
using Game::VideoAdManager;
using Strings = std::vector<std::string>;

namespace gs::test {
namespace {

TEST_F(AdGlueTest, FirstManagerBecomesInstanceAndSurvivesSceneLoads)
{
    // Draws the two numbers this seed gives, then seeds again so that the managers draw the same
    // two; a further draw from the engine's generator in between would break the match.
    engine::Random::Seed(5);
    const int first = engine::Random::Range(0, 9999999);
    const int second = engine::Random::Range(0, 9999999);
    engine::Random::Seed(5);

    VideoAdManager* manager = CreateManager();
    EXPECT_EQ(VideoAdManager::Instance, manager);
    EXPECT_EQ(VideoAdManager::userID, first);
    EXPECT_EQ(manager->GetNode().GetScene()->Name(), engine::World::DontDestroyOnLoadSceneName);

    engine::Node* otherNode = world.CreateNode("Second");
    otherNode->AddComponent<VideoAdManager>();
    EXPECT_EQ(VideoAdManager::userID, second) << "drawn again by every manager";
    const engine::NodeHandle other = otherNode->GetHandle();
    Frame();
    EXPECT_FALSE(other.IsValid()) << "the second manager destroys its own node";
    EXPECT_EQ(VideoAdManager::Instance, manager);
    EXPECT_EQ(sdk.Requests().size(), 0u);
}

TEST_F(AdGlueTest, StartsTheSdkOnItsFirstFrame)
{
    struct Case {
        const char* start;
        const char* line;
    };
    const Case cases[] = {
        {"success", "Vidlark SDK 初始化结束：success: True, message: ok"},
        {"failure", "Vidlark SDK 初始化结束：success: False, message: start refused (failure)"},
    };
    for (const Case& c : cases) {
        engine::Settings::Set("ads.start", c.start);
        log.Clear();
        engine::Node* node = world.CreateNode("Manager");
        node->AddComponent<VideoAdManager>();
        // Only the first case can check this: the same SDK object serves both, so by the second it
        // has already been started.
        EXPECT_FALSE(sdk.IsInitialised() && c.start == std::string("success")) << "nothing before the first frame";
        Frames(2);
        EXPECT_EQ(log.Lines(), (std::vector<CapturedLine>{{LogLevel::Info, c.line}}));
        // Without this the next case's manager would be a duplicate of a living one, and a
        // duplicate destroys its own node.
        world.Destroy(node);
        Frame();
    }

    const engine::AdConfig& config = sdk.Config();
    EXPECT_EQ(config.appId, AppId);
    EXPECT_EQ(config.appName, "Glimmerstack");
    EXPECT_TRUE(config.useMediation);
    EXPECT_TRUE(config.debug);
    const engine::PrivacyConfig& privacy = config.privacyConfig;
    EXPECT_FALSE(privacy.canUsePhoneState);
    EXPECT_FALSE(privacy.canUseLocation);
    EXPECT_DOUBLE_EQ(privacy.latitude, 39.4);
    EXPECT_DOUBLE_EQ(privacy.longitude, 115.7);
    EXPECT_TRUE(privacy.canUseRecordAudio);
    EXPECT_FALSE(privacy.mediation.canUseOaid);
    EXPECT_FALSE(privacy.mediation.limitPersonalAds);
    EXPECT_FALSE(privacy.mediation.programmaticRecommend);
    EXPECT_FALSE(privacy.mediation.forbiddenCaid);
    EXPECT_TRUE(privacy.canUseWifiState) << "other options keep the SDK's defaults";
}

TEST_F(AdGlueTest, RewardedVideoPlaysThroughWithItsLines)
{
    struct Case {
        const char* behaviour;
        Strings playback;
        Strings calls;
    };
    const Case cases[] = {
        {"complete", {"激励视频 OnVideoComplete", "激励视频 OnRewardArrived"}, {"true"}},
        {"skip", {"激励视频 OnVideoSkip"}, {"true"}},
        {"video_error", {"激励视频 OnVideoError"}, {}},
        {"close_early", {}, {}},
    };
    VideoAdManager* manager = StartManager();
    for (const Case& c : cases) {
        Behave(c.behaviour);
        log.Clear();
        Strings calls;
        // The callback holds a reference to this pass's vector. After "video_error" it is still
        // pending when that vector is gone, so it must be replaced here before another ad is
        // loaded.
        Expect(*manager, calls);
        manager->LoadRewardAd();
        Frames(12);
        Strings expected = {"加载激励视频广告", "激励视频 OnRewardVideoAdLoad", "激励视频 OnRewardVideoCached",
                            "激励视频 OnRewardVideoCached", "激励视频 OnAdShow"};
        expected.insert(expected.end(), c.playback.begin(), c.playback.end());
        expected.push_back("激励视频 OnAdClose");
        EXPECT_EQ(log.Texts(LogLevel::Info), expected) << c.behaviour;
        EXPECT_EQ(log.Texts().size(), expected.size());
        EXPECT_EQ(calls, c.calls) << c.behaviour;
        EXPECT_EQ(static_cast<bool>(manager->callBack), c.calls.empty()) << "an uncalled callback stays pending";
        EXPECT_EQ(manager->RewardAd, nullptr) << "disposed on close";
    }
    ASSERT_FALSE(sdk.Requests().empty());
    EXPECT_EQ(sdk.Requests().back().slot.codeId, RewardSlot);
    EXPECT_EQ(sdk.Requests().back().slot.userId, std::to_string(VideoAdManager::userID));
    EXPECT_EQ(sdk.Requests().back().slot.orientation, engine::AdOrientation::Vertical);
}

TEST_F(AdGlueTest, SkipThenCompleteCallsOnceWithTrue)
{
    VideoAdManager* manager = StartManager();
    Strings calls;
    Expect(*manager, calls);
    // The listener is built with no manager passed in, yet its events reach the running manager's
    // callback. The skip calls it and empties the slot, so the completion that follows finds
    // nothing to call and only writes its line.
    Game::ExampleExpressRewardAd::RewardAdInteractionListener listener;
    listener.OnVideoSkip();
    listener.OnVideoComplete();
    EXPECT_EQ(calls, Strings{"true"});
    EXPECT_FALSE(manager->callBack);
    EXPECT_EQ(log.Texts(), (Strings{"激励视频 OnVideoSkip", "激励视频 OnVideoComplete"}));
}

TEST_F(AdGlueTest, SecondRewardedRequestReplacesTheCallback)
{
    VideoAdManager* manager = StartManager();
    Strings first;
    Strings second;
    Expect(*manager, first);
    manager->LoadRewardAd();
    Expect(*manager, second);
    // Both requests are made before another frame runs, and callBack is one slot, so whichever ad
    // ends can reach only the second callback; twenty frames bring one call, not two.
    manager->LoadRewardAd();
    Frames(20);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, Strings{"true"});
}

TEST_F(AdGlueTest, HeldRewardedAdIsDisposedBeforeTheNextRequest)
{
    // This behaviour leaves an ad on screen until the test acts on it, so the next request finds
    // one still held.
    Behave("interactive");
    VideoAdManager* manager = StartManager();
    manager->LoadRewardAd();
    Frames(5);
    // This copy of the shared pointer keeps the ad alive after the manager lets go of it, so its
    // disposed state can still be asked.
    const std::shared_ptr<engine::RewardVideoAd> held = manager->RewardAd;
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(sdk.OnScreenAd(), held.get());

    manager->LoadRewardAd();
    EXPECT_TRUE(held->IsDisposed());
    EXPECT_EQ(manager->RewardAd, nullptr);
    EXPECT_EQ(sdk.Requests().size(), 2u);
    EXPECT_FALSE(sdk.Complete()) << "the disposed ad left the screen";
}

// An interstitial reports false on a skip, where the rewarded ad reports true. It also calls back
// with false after an early close or a video error, where the rewarded ad leaves the callback
// pending.
TEST_F(AdGlueTest, InterstitialCallsThePendingCallbackWithItsOwnFlag)
{
    struct Case {
        const char* behaviour;
        Strings playback;
        Strings calls;
    };
    const Case cases[] = {
        {"complete", {"Vidlark fullScreenVideoAd complete  on main thread: "}, {"true"}},
        {"close_early", {}, {"false"}},
        {"skip", {"Vidlark fullScreenVideoAd OnSkippedVideo  on main thread"}, {"false"}},
        {"video_error", {"Vidlark fullScreenVideoAd OnVideoError  on main thread:"}, {"false"}},
    };
    VideoAdManager* manager = StartManager();
    for (const Case& c : cases) {
        // The rewarded request fails to load and leaves its callback pending for the interstitial.
        engine::Settings::Set("ads.reward.behaviour", "load_error");
        // The rewarded key set above outranks this general one for rewarded requests, so this
        // value steers just the interstitial.
        Behave(c.behaviour);
        Strings calls;
        Expect(*manager, calls);
        manager->LoadRewardAd();
        Frames(3);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(manager->callBack);

        log.Clear();
        manager->LoadInsertAD();
        Frames(12);
        Strings expected = {
            "Vidlark OnFullScreenAdLoad  on main thread: ", "Vidlark OnFullScreenVideoCached  on main thread: ",
            "Vidlark fullScreenVideoAd show  on main thread:"};
        expected.insert(expected.end(), c.playback.begin(), c.playback.end());
        expected.push_back("Vidlark fullScreenVideoAd close  on main thread:");
        EXPECT_EQ(log.Texts(), expected) << c.behaviour;
        EXPECT_EQ(calls, c.calls) << c.behaviour;
        EXPECT_FALSE(manager->callBack);
        EXPECT_EQ(manager->fullScreenVideoAd, nullptr);
    }
    EXPECT_EQ(sdk.Requests().back().slot.codeId, FullScreenSlot);
    EXPECT_EQ(sdk.Requests().back().slot.userId, "") << "no user id for an interstitial";
}

TEST_F(AdGlueTest, LoadErrorsAreOnlyLogged)
{
    engine::Settings::Set("ads.error_code", "40020");
    engine::Settings::Set("ads.error_message", "slot closed");
    Behave("load_error");
    VideoAdManager* manager = StartManager();
    manager->LoadRewardAd();
    manager->LoadInsertAD();
    Frames(4);
    // The two kinds report a failed load differently: the rewarded one at Info level with code and
    // text, the full-screen one at Error level with the text alone.
    EXPECT_EQ(log.Lines(), (std::vector<CapturedLine>{
                               {LogLevel::Info, "加载激励视频广告"},
                               {LogLevel::Info, "激励视频 OnError :40020 Message :slot closed"},
                               {LogLevel::Error, "Vidlark OnFullScreenError: slot closed  on main thread: "},
                           }));
    EXPECT_EQ(manager->RewardAd, nullptr);
    EXPECT_EQ(manager->fullScreenVideoAd, nullptr);
}

TEST_F(AdGlueTest, BarClicksAndTemplateLoadsOnlyWriteTheirLines)
{
    Behave("interactive");
    VideoAdManager* manager = StartManager();
    manager->LoadRewardAd();
    Frames(5);
    ASSERT_TRUE(sdk.ClickBar());
    ASSERT_TRUE(sdk.Close());
    Frames(3);
    manager->LoadInsertAD();
    Frames(4);
    ASSERT_TRUE(sdk.ClickBar());
    Frame();
    EXPECT_TRUE(log.ContainsText("激励视频 OnAdVideoBarClick"));
    EXPECT_TRUE(log.ContainsText("Vidlark fullScreenVideoAd bar click  on main thread: "));

    log.Clear();
    Game::ExampleExpressRewardAd::RewardVideoAdListener listener;
    auto express = std::make_shared<engine::RewardVideoAd>(engine::AdSlot{}, engine::AdBehaviour::Complete);
    // Called by hand with an ad the SDK never loaded: the template callback writes its line but
    // neither shows the ad nor stores it in the manager.
    listener.OnExpressRewardVideoAdLoad(express);
    EXPECT_EQ(log.Texts(), Strings{"激励视频 OnExpressRewardVideoAdLoad"});
    EXPECT_FALSE(express->IsShown());
    EXPECT_NE(manager->RewardAd, express);
}

TEST_F(AdGlueTest, CallbackMayRequestTheNextAdFromInsideItself)
{
    VideoAdManager* manager = StartManager();
    Strings calls;
    // The callback installs its successor while it is itself running, so the manager has to empty
    // the slot before it makes the call; emptying it afterwards would wipe the successor, and
    // "second" would never be recorded.
    manager->callBack = [&](bool isEnded) {
        calls.push_back(isEnded ? "first" : "first false");
        manager->callBack = [&](bool again) { calls.push_back(again ? "second" : "second false"); };
        manager->LoadRewardAd();
    };
    manager->LoadRewardAd();
    Frames(30);
    EXPECT_EQ(calls, (Strings{"first", "second"}));
}

TEST(ServiceSettingsFile, HoldsIdsOfTheRequiredForms)
{
    // Settings are global to the process: clearing first makes sure the values come from the file,
    // and clearing at the end keeps them from later tests.
    engine::Settings::Clear();
    ASSERT_TRUE(engine::Settings::LoadFile(GS_SERVICE_SETTINGS));
    const std::pair<const char*, std::size_t> forms[] = {
        {"ads.app_id", 7}, {"ads.reward_slot_id", 9}, {"ads.fullscreen_slot_id", 9}, {"verify.game_id", 5}};
    for (const auto& [key, digits] : forms) {
        const std::string value = engine::Settings::Get(key);
        // The size check also catches an empty value, for which the digit loop below would run
        // zero times and pass.
        EXPECT_EQ(value.size(), digits) << key;
        for (char ch : value) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch))) << key;
        }
    }
    engine::Settings::Clear();
}

} // namespace
} // namespace gs::test
