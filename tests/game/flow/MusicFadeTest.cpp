// The game's music as the player hears it, mixed from the real samples: it starts, is switched off and on in the
// settings by taps, and is held while the game is hidden, each without a click.
#include "GamePause.hpp"
#include "GameRuntimeFixture.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/ui/StartGameHudView.hpp"

#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/MixingAudioBackend.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float MaxStep = 0.02f;

class MusicFadeTest : public gs::test::GameRuntimeFixture {
protected:
    void SetUp() override
    {
        auto audio = std::make_unique<engine::MixingAudioBackend>();
        out = audio.get();
        Boot(nullptr, std::move(audio));
    }

    bool RunUntil(const std::string& state, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (Game::GameLanch::Instance() != nullptr && CurrentState() == state) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    // Frames until the output is heard (at most `limit`); the output frame where it was first.
    std::size_t RunUntilHeard(int limit = 300)
    {
        const std::size_t from = out->FrameCount();
        for (int i = 0; i < limit && out->Loudest(from) < 1e-4f; ++i) {
            Frames(1);
        }
        for (std::size_t at = from; at < out->FrameCount(); ++at) {
            if (out->Loudest(at, at + 1) >= 1e-4f) {
                return at;
            }
        }
        return out->FrameCount();
    }
    // A finger on the middle of a shown interface node.
    bool TapNode(const std::string& root, const std::string& path)
    {
        engine::Node* node = runtime->World().FindNode(root, true);
        node = node != nullptr ? node->Find(path) : nullptr;
        auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr || !node->ActiveInHierarchy()) {
            return false;
        }
        const engine::Rect area = rect->WorldRect();
        runtime->Input().Tap({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        Frames(1);
        return true;
    }
    // The steps from output frame `from` for the next `seconds`.
    float StepsAfter(std::size_t from, double seconds) const
    {
        return out->LargestStep(from == 0 ? 0 : from - 1, from + static_cast<std::size_t>(seconds * out->SampleRate()));
    }
    std::size_t Seconds(double seconds) const { return static_cast<std::size_t>(seconds * out->SampleRate()); }

    engine::MixingAudioBackend* out = nullptr;
};

TEST_F(MusicFadeTest, MusicStartsStopsPausesAndResumesWithoutAClick)
{
    const double window = engine::AudioSystem::FadeSeconds + engine::AudioSystem::QuietSeconds + 0.05;
    ASSERT_TRUE(RunUntil("Game.States.GameWaitPlayState"));
    Game::GameLanch::Instance()->View->startBtn->Press();
    ASSERT_TRUE(RunUntil("Game.States.GamePlayState"));
    using Game::Managers::AudioManager;
    const std::size_t started = RunUntilHeard();
    ASSERT_LT(started, out->FrameCount()) << "the music never started";
    Frames(static_cast<int>(AudioManager::MusicFadeInSeconds * 60.0) + 30);
    EXPECT_LE(StepsAfter(started, window), MaxStep) << "at the music's start";
    // It swells in: its first quarter second is well under what it plays once in.
    const float first = out->Loudest(started, started + Seconds(0.25));
    const float full = out->Loudest(out->FrameCount() - Seconds(0.25));
    EXPECT_GT(full, 0.05f);
    EXPECT_LT(first, full * 0.4f) << "the music starts at full level";
    const int dieAway = static_cast<int>((AudioManager::MusicFadeOutSeconds + 0.3) * 60.0);

    // Sound off and on again in the settings panel, by taps.
    ASSERT_TRUE(TapNode("GamePlayHudView", "traditionalSetupButton"));
    Frames(30);
    std::size_t at = out->FrameCount();
    ASSERT_TRUE(TapNode("TraditionalSettingsHudView", "Panel/Sound/Switch"));
    Frames(15);
    EXPECT_GT(out->Loudest(out->FrameCount() - Seconds(0.05)), full * 0.3f) << "the music is cut off, not dying away";
    Frames(dieAway - 15);
    EXPECT_LE(StepsAfter(at, window), MaxStep) << "at sound off";
    EXPECT_LT(out->Loudest(out->FrameCount() - Seconds(0.2)), 1e-6f) << "the music is off";
    at = out->FrameCount();
    ASSERT_TRUE(TapNode("TraditionalSettingsHudView", "Panel/Sound/Switch"));
    const std::size_t again = RunUntilHeard();
    ASSERT_LT(again, out->FrameCount()) << "the music never came back";
    Frames(30);
    EXPECT_LE(StepsAfter(again, window), MaxStep) << "at sound on";

    // Hidden and shown again, as a phone locked and unlocked.
    gs::app::GamePause pause(*runtime);
    at = out->FrameCount();
    pause.Pause();
    Frames(30);
    EXPECT_LE(StepsAfter(at, window), MaxStep) << "at the pause";
    EXPECT_LT(out->Loudest(out->FrameCount() - Seconds(0.2)), 1e-6f) << "silent while hidden";
    at = out->FrameCount();
    pause.Resume();
    Frames(30);
    EXPECT_LE(StepsAfter(at, window), MaxStep) << "at the resume";
    EXPECT_GT(out->Loudest(out->FrameCount() - Seconds(0.2)), 0.05f) << "the music plays on";
}

} // namespace
