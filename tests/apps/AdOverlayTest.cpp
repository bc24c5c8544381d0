// The ad player of the desktop and web games over the real game: a rewarded video shown through it pays on its
// countdown or on a skip once skipping is allowed, and pays nothing when closed early.
#include "AdOverlay.hpp"
#include "Runtime.hpp"

#include "LogCapture.hpp"

#include "game/ads/VideoAdManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/app/Settings.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/core/Node.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Text.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gs::app::RuntimeBackends backends;
        backends.clock = &_clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = std::make_unique<engine::NullAudioBackend>();
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
        _runtime = std::make_unique<gs::app::Runtime>(std::move(backends));
        engine::Settings::Set("ads.behaviour", "interactive");
        ASSERT_TRUE(_runtime->Start());
        _overlay = std::make_unique<gs::app::AdOverlay>(_runtime->Loop(), _runtime->World(), _runtime->Ads());
        for (int i = 0; i < 600 && Game::VideoAdManager::Instance == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(Game::VideoAdManager::Instance, nullptr);
        Frames(30);
    }

    void TearDown() override
    {
        _overlay.reset();
        _runtime.reset();
        engine::Settings::Remove("ads.behaviour");
    }

    void Frame()
    {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
        if (engine::Node* countdown = _runtime->World().FindNode("Countdown")) {
            _countdownTexts.insert(countdown->GetComponent<engine::Text>()->GetText());
        }
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Requests a rewarded video as the game's screens do and runs frames until the player shows it.
    void RequestRewardedVideo()
    {
        Game::VideoAdManager::Instance->callBack = [this](bool ended) { _rewarded = ended; };
        Game::VideoAdManager::Instance->LoadRewardAd();
        for (int i = 0; i < 60 && !_overlay->IsShowing(); ++i) {
            Frame();
        }
        ASSERT_TRUE(_overlay->IsShowing());
    }

    // A press on the button as the pointer would give it; false when it is hidden or absent.
    bool Press(const std::string& path)
    {
        engine::Button* button = engine::EventSystem::FindButton(path);
        return button != nullptr && engine::EventSystem::Current()->Click(&button->GetNode());
    }

    gs::test::LogCapture _log;
    engine::ManualClock _clock;
    std::unique_ptr<gs::app::Runtime> _runtime;
    std::unique_ptr<gs::app::AdOverlay> _overlay;
    std::optional<bool> _rewarded;
    std::set<std::string> _countdownTexts;
};

TEST_F(AdOverlayTest, AVideoWatchedToTheEndOfItsCountdownRewards)
{
    RequestRewardedVideo();
    const int countdownFrames = static_cast<int>(gs::app::AdOverlay::CountdownSeconds / FrameSeconds);
    Frames(countdownFrames - 10);
    EXPECT_TRUE(_overlay->IsShowing()) << "the video ended before its countdown";
    EXPECT_FALSE(_rewarded.has_value());
    Frames(30);
    EXPECT_FALSE(_overlay->IsShowing());
    EXPECT_EQ(_rewarded, std::optional<bool>(true));
    EXPECT_EQ(_countdownTexts, (std::set<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(_runtime->Ads().OnScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, ClosingEarlyRefusesTheReward)
{
    RequestRewardedVideo();
    Frames(30);
    ASSERT_TRUE(Press("AdOverlay/CloseButton"));
    Frames(400);
    EXPECT_FALSE(_overlay->IsShowing());
    EXPECT_FALSE(_rewarded.has_value()) << "a closed video paid its reward";
    EXPECT_TRUE(_log.ContainsText("激励视频 OnAdClose"));
    EXPECT_FALSE(_log.ContainsText("激励视频 OnVideoComplete"));
    EXPECT_EQ(_runtime->Ads().OnScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, SkipIsOfferedOnlyAfterAWhileAndThenRewards)
{
    RequestRewardedVideo();
    Frames(30);
    EXPECT_FALSE(Press("AdOverlay/SkipButton")) << "skip was offered at once";
    EXPECT_FALSE(_overlay->PressSkip());
    EXPECT_TRUE(_overlay->IsShowing());
    Frames(static_cast<int>(gs::app::AdOverlay::SkipAfterSeconds / FrameSeconds));
    ASSERT_TRUE(Press("AdOverlay/SkipButton"));
    Frames(5);
    EXPECT_FALSE(_overlay->IsShowing());
    EXPECT_EQ(_rewarded, std::optional<bool>(true));
}

TEST_F(AdOverlayTest, ASecondVideoGetsAFreshCountdown)
{
    RequestRewardedVideo();
    Frames(60);
    ASSERT_TRUE(Press("AdOverlay/CloseButton"));
    Frames(5);
    RequestRewardedVideo();
    EXPECT_GT(_overlay->Remaining(), gs::app::AdOverlay::CountdownSeconds - 0.1);
    EXPECT_FALSE(Press("AdOverlay/SkipButton"));
}

} // namespace
