// The ad player of the desktop and web games over the real game: a rewarded video shown through it pays on its
// countdown or on a skip once skipping is allowed, pays nothing when closed early, and names what it pays.
#include "AdOverlay.hpp"
#include "Runtime.hpp"

#include "DrawnSizes.hpp"
#include "LogCapture.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/ads/VideoReward.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/asset/ContentRoot.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

// Sixty frames make one second of clock time, so the tests turn seconds into frames by dividing by
// this value.
constexpr double FrameSeconds = 1.0 / 60.0;

// Runs the real game and the ad player on null backends and a manual clock. Time passes just in
// Frame, so a test decides to the frame how far a countdown has come.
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
        // Goes in before Start, so the setting already stands when the game comes up.
        engine::Settings::Set("ads.behaviour", "interactive");
        ASSERT_TRUE(_runtime->Start());
        _overlay = std::make_unique<gs::app::AdOverlay>(_runtime->Loop(), _runtime->World(), _runtime->Ads());
        // The ad manager may appear some frames after the start. The limit of 600 frames, ten
        // seconds of clock time, turns a game that never creates it into a failure below instead
        // of an endless loop.
        for (int i = 0; i < 600 && Game::VideoAdManager::Instance == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(Game::VideoAdManager::Instance, nullptr);
        Frames(30);
    }

    void TearDown() override
    {
        // The player was built on the runtime's loop, world and ads, so it has to go first. The
        // setting and the screen size outlive both and are put back for the next test.
        _overlay.reset();
        _runtime.reset();
        engine::Settings::Remove("ads.behaviour");
        engine::Screen::Reset();
    }

    void Frame()
    {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
        // Read after each frame, so no number the countdown shows is missed. Without such a node
        // nothing is recorded.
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
    void RequestRewardedVideo(const std::optional<Game::VideoReward>& reward = std::nullopt)
    {
        // Without a call _rewarded stays empty, which lets a test tell a callback that never came
        // from one that came with false.
        Game::VideoAdManager::Instance->callBack = [this](bool ended) { _rewarded = ended; };
        if (reward) {
            Game::VideoAdManager::Instance->LoadRewardAd(*reward);
        } else {
            Game::VideoAdManager::Instance->LoadRewardAd();
        }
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
    // At five seconds this gives about 300 frames: the video must still play after 290 and be over
    // after 320. The margin takes up rounding and the frames that pass while the player opens.
    const int countdownFrames = static_cast<int>(gs::app::AdOverlay::CountdownSeconds / FrameSeconds);
    Frames(countdownFrames - 10);
    EXPECT_TRUE(_overlay->IsShowing()) << "the video ended before its countdown";
    EXPECT_FALSE(_rewarded.has_value());
    Frames(30);
    EXPECT_FALSE(_overlay->IsShowing());
    EXPECT_EQ(_rewarded, std::optional<bool>(true));
    // Holds both ends of the countdown: neither a 6 nor a 0 was read after a frame.
    EXPECT_EQ(_countdownTexts, (std::set<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(_runtime->Ads().OnScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, ClosingEarlyRefusesTheReward)
{
    RequestRewardedVideo();
    Frames(30);
    ASSERT_TRUE(Press("AdOverlay/CloseButton"));
    // About 6.7 seconds, longer than the whole countdown, so one still running behind the closed
    // player would pay within it.
    Frames(400);
    EXPECT_FALSE(_overlay->IsShowing());
    // Closing early makes no call at all, so the value is empty rather than false.
    EXPECT_FALSE(_rewarded.has_value()) << "a closed video paid its reward";
    EXPECT_TRUE(_log.ContainsText("激励视频 OnAdClose"));
    EXPECT_FALSE(_log.ContainsText("激励视频 OnVideoComplete"));
    EXPECT_EQ(_runtime->Ads().OnScreenAd(), nullptr);
}

TEST_F(AdOverlayTest, SkipIsOfferedOnlyAfterAWhileAndThenRewards)
{
    RequestRewardedVideo();
    Frames(30);
    // Tried two ways half a second in: as a pointer press on the button, then straight on the
    // player, which has to refuse by itself.
    EXPECT_FALSE(Press("AdOverlay/SkipButton")) << "skip was offered at once";
    EXPECT_FALSE(_overlay->PressSkip());
    EXPECT_TRUE(_overlay->IsShowing());
    // Comes on top of the 30 frames already run, so the video is about half a second past the
    // point where skipping opens.
    Frames(static_cast<int>(gs::app::AdOverlay::SkipAfterSeconds / FrameSeconds));
    ASSERT_TRUE(Press("AdOverlay/SkipButton"));
    Frames(5);
    EXPECT_FALSE(_overlay->IsShowing());
    EXPECT_EQ(_rewarded, std::optional<bool>(true));
}

TEST_F(AdOverlayTest, ASecondVideoGetsAFreshCountdown)
{
    RequestRewardedVideo();
    // Uses up one second of the first countdown. Had the second video carried on from there, it
    // would miss the check below, which leaves just 0.1 seconds, or six frames.
    Frames(60);
    ASSERT_TRUE(Press("AdOverlay/CloseButton"));
    Frames(5);
    RequestRewardedVideo();
    EXPECT_GT(_overlay->Remaining(), gs::app::AdOverlay::CountdownSeconds - 0.1);
    EXPECT_FALSE(Press("AdOverlay/SkipButton"));
}

// On phones held both ways, read from what is drawn and from the live hit test: every text's em at least 12 CSS
// pixels inside its box, and the close and skip buttons at least 44x44.
TEST_F(AdOverlayTest, EveryTextAndButtonIsReadableAndTappableOnPhonesHeldBothWays)
{
    engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf"));
    engine::InterfaceBatch batch{atlas};
    for (const glm::ivec2 screen :
         {glm::ivec2(390, 844), glm::ivec2(360, 640), glm::ivec2(844, 390), glm::ivec2(932, 430)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine::Screen::SetSize(screen.x, screen.y);
        RequestRewardedVideo(Game::VideoReward::ChallengeSeconds(30));
        // With the skip offered, so every button shows.
        Frames(static_cast<int>(gs::app::AdOverlay::SkipAfterSeconds / FrameSeconds) + 10);
        ASSERT_TRUE(_overlay->IsShowing());
        // Both checks add to one list, and ADD_FAILURE does not end the test, so one problem does
        // not hide the next.
        std::vector<std::string> found;
        batch.Build();
        gs::test::FindUnreadableTexts(batch, found);
        gs::test::FindSmallTargets(found);
        for (const std::string& problem : found) {
            ADD_FAILURE() << problem;
        }
        ASSERT_TRUE(Press("AdOverlay/CloseButton"));
        Frames(5);
    }
}

TEST_F(AdOverlayTest, TheVideoNamesWhatItPaysInTheGamesWordsAndPromisesAPlainRewardWhenNothingIsNamed)
{
    engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf"));
    engine::InterfaceBatch batch{atlas};
    struct Case {
        const char* name;
        std::optional<Game::VideoReward> reward;
        std::string line;
    };
    const Case cases[] = {
        {"the shop's coins", Game::VideoReward::Coins(500), "金币 +500"},
        {"step backs", Game::VideoReward::StepBacks(5), "回退 +5"},
        {"the challenge's extra time", Game::VideoReward::ChallengeSeconds(30), "挑战时间 +30秒"},
        {"nothing named", std::nullopt, "看完视频即可领取奖励"},
    };
    // A phone of 390x844 CSS pixels at three device pixels each, and a landscape desktop.
    for (const glm::ivec2 screen : {glm::ivec2(1170, 2532), glm::ivec2(1920, 1080)}) {
        engine::Screen::SetSize(screen.x, screen.y);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            RequestRewardedVideo(c.reward);
            Frames(2);
            // The last request is the one just made. It carries the reward's name to the ad
            // service, or an empty name when none was given.
            ASSERT_EQ(_runtime->Ads().Requests().back().slot.rewardName, c.reward ? c.reward->name : "");
            engine::Node* overlay = _runtime->World().FindNode("AdOverlay");
            ASSERT_NE(overlay, nullptr);
            engine::Node* line = overlay->Find(c.reward ? "RewardPlate/Reward" : "Reward");
            ASSERT_NE(line, nullptr);
            const auto* text = line->GetComponent<engine::Text>();
            EXPECT_EQ(text->GetText(), c.line);
            EXPECT_EQ(overlay->Find("RewardCaption") != nullptr, c.reward.has_value())
                << "\"看完视频即可领取\" stands over a named reward";
            // Laid out as drawn: on the screen, on one line within its box, every character in the font.
            auto* rect = line->GetComponent<engine::RectTransform>();
            const engine::Rect box = rect->WorldRect();
            EXPECT_TRUE(box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= static_cast<float>(screen.x) &&
                        box.y + box.height <= static_cast<float>(screen.y));
            // The font size is in the rect's own units, and the drawn width over the rect's width
            // turns it into screen pixels. A rect 300 wide drawn 900 wide scales a size of 40 to
            // 120.
            const float pixels = static_cast<float>(text->fontSize) * box.width / rect->Size().x;
            const glm::vec2 size = batch.Measure(*text, pixels);
            EXPECT_LE(size.x, box.width);
            EXPECT_LE(size.y, box.height);
            // NextCharacter moves the index past the character it reads, three bytes for a Chinese
            // one, so the loop has no step of its own.
            for (std::size_t at = 0; at < c.line.size();) {
                const char32_t character = engine::GlyphAtlas::NextCharacter(c.line, at);
                EXPECT_TRUE(character == U' ' || atlas.Contains(character)) << static_cast<std::uint32_t>(character);
            }
            ASSERT_TRUE(Press("AdOverlay/CloseButton"));
            Frames(5);
            // A video still open here would end the wait in the next RequestRewardedVideo at once,
            // and the next case would read the old reward.
            ASSERT_FALSE(_overlay->IsShowing());
        }
    }
}

} // namespace
