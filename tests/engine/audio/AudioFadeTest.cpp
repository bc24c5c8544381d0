// What the player hears when sounds start, stop, pause and resume: the mixed output of the real samples must have
// no step between neighbouring samples larger than a smooth sound's own, at any of those moments.
#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/MixingAudioBackend.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::MixingAudioBackend;

// The loudest step a click-free output may have; the test clips' own steps stay well under it.
constexpr float MaxStep = 0.02f;

// A low tone over an offset, so it starts and ends far from silence (+0.2 at its first sample), as a music
// loop may; `seconds` long at 44.1 kHz.
std::shared_ptr<engine::AudioClip> Tone(const char* name, double seconds, int channels = 1)
{
    const int rate = 44100;
    // At 110 Hz, 0.3 s holds 33 whole cycles, so a looped tone meets its own start smoothly at the
    // seam. A length that cut a cycle at its peak would put a step in the clip itself and fail the
    // test for the wrong reason.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The value runs from -0.1 to 0.5. Its steepest step is 0.3 * 2 * pi * 110 / 44100, about
        // 0.005, well under MaxStep, while a cut straight from silence to the first sample would
        // be a step of 0.2, ten times the limit.
        const double value = 0.2 + 0.3 * std::sin(2.0 * std::numbers::pi * 110.0 * t);
        for (int c = 0; c < channels; ++c) {
            // Channels after the first are inverted, so a stereo tone has different content on
            // each side. The peak of 0.5 stays well inside the 16-bit range.
            samples.push_back(static_cast<std::int16_t>(std::lround(value * (c == 0 ? 1.0 : -1.0) * 32767.0)));
        }
    }
    return std::make_shared<engine::AudioClip>(name, channels, rate, std::move(samples));
}

// The members are public because the case lambdas reach them through an AudioFadeTest reference,
// which protected access would not allow from a test's body.
class AudioFadeTest : public ::testing::Test {
public:
    AudioFadeTest()
    {
        auto backend = std::make_unique<MixingAudioBackend>();
        // The system takes ownership on the next line, so this raw pointer is valid as long as
        // _system lives.
        _out = backend.get();
        _system = std::make_unique<engine::Installed<AudioSystem>>(std::move(backend));
    }

    AudioSource* Source(const char* name, std::shared_ptr<engine::AudioClip> clip, bool loop)
    {
        auto* source = _world.CreateNode(name)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }

    // Frames of uneven length, as a real loop's are; destroyed nodes go at each frame's end.
    void Run(double seconds)
    {
        // The pattern includes a frame of zero length, which must not upset a fade. _frame is kept
        // between calls, so a later Run goes on in the pattern instead of starting it again.
        static constexpr double Steps[] = {1.0 / 60.0, 1.0 / 60.0, 0.017, 1.0 / 30.0, 0.0, 0.012};
        // Runs whole frames until the time is reached, so it can overshoot by up to one step, at
        // most 1/30 s. The checks leave room for that.
        for (double done = 0.0; done < seconds; ++_frame) {
            const double step = Steps[_frame % std::size(Steps)];
            _system->Advance(step);
            _world.FlushDestroys();
            done += step;
        }
    }

    // Gives the next measurement a silent start. Destroyed sources still fade out, so 0.2 s are
    // run before the recording is cleared; otherwise the tail of one case would count in the next.
    void ClearSources()
    {
        for (AudioSource* source : _world.FindObjectsOfType<AudioSource>(true)) {
            _world.Destroy(&source->GetNode());
        }
        _world.FlushDestroys();
        Run(0.2);
        _out->ClearRecording();
    }

    // A position in the recorded output. Now() - Frames(0.2) is where the last 0.2 s begin; the
    // values are unsigned, so at least that much must have been recorded.
    std::size_t Now() const { return _out->FrameCount(); }
    std::size_t Frames(double seconds) const { return static_cast<std::size_t>(seconds * _out->SampleRate()); }

    // _world is declared after _system and so is destroyed first: sources still alive at the end
    // of a test let go of their voices while the system exists.
    std::unique_ptr<engine::Installed<AudioSystem>> _system;
    MixingAudioBackend* _out = nullptr;
    engine::Installed<engine::World> _world;
    std::size_t _frame = 0;
};

TEST_F(AudioFadeTest, NoStartStopPauseOrResumeStepsInTheMixedOutput)
{
    // Each act leaves its sources as they are, and the loop below runs the shared checks.
    // silentAtEnd tells whether the last 0.2 s must be silent or still sounding.
    struct Case {
        const char* name;
        std::function<void(AudioFadeTest&)> act;
        bool silentAtEnd;
    };
    const Case cases[] = {
        {"a loop starts, plays over its seam and stops",
         [](AudioFadeTest& t) {
             AudioSource* music = t.Source("AudioSource_BGM", Tone("BGM", 0.3), true);
             music->Play();
             // One second of a 0.3 s loop crosses the seam three times.
             t.Run(1.0);
             music->Stop();
             EXPECT_FALSE(music->IsPlaying());
         },
         true},
        {"suspended and resumed while playing",
         [](AudioFadeTest& t) {
             t.Source("AudioSource_BGM", Tone("BGM", 0.3, 2), true)->Play();
             t.Run(0.4);
             t._system->SetSuspended(true);
             t.Run(0.3);
             // Looks at the last 0.1 s of the 0.3 s suspended, which leaves the fade-out about 0.2
             // s to finish.
             EXPECT_LT(t._out->Loudest(t.Now() - t.Frames(0.1)), 1e-6f) << "silent while suspended";
             t._system->SetSuspended(false);
             t.Run(0.2);
             // No frame runs between the two calls, so the output has to turn back without having
             // gone silent.
             t._system->SetSuspended(true);
             t._system->SetSuspended(false); // back before the fade ended
         },
         false},
        {"restarted while playing, twice in one frame",
         [](AudioFadeTest& t) {
             AudioSource* drop = t.Source("AudioSource_item_down_1", Tone("item_down_1", 0.3), false);
             drop->Play();
             t.Run(0.2);
             drop->Play();
             drop->Play();
             EXPECT_TRUE(drop->IsPlaying());
             // Two voices, not three: the second Play in the same frame must not leave another
             // sound fading.
             EXPECT_EQ(t._system->VoiceCount(), 2u) << "the new sound starts at once while the old one fades";
             t.Run(0.1);
             EXPECT_EQ(t._system->VoiceCount(), 1u);
         },
         true},
        {"sound switched off: the source is destroyed while it plays",
         [](AudioFadeTest& t) {
             AudioSource* music = t.Source("AudioSource_BGM", Tone("BGM", 0.3), true);
             music->Play();
             t.Run(0.5);
             // This only marks the node. The shared Run(0.5) removes it at the end of its first
             // frame, and the sound must then fade out without its source.
             t._world.Destroy(&music->GetNode());
         },
         true},
        {"the clip changes while it plays",
         [](AudioFadeTest& t) {
             AudioSource* source = t.Source("AudioSource_BGM", Tone("BGM", 0.3), true);
             source->Play();
             t.Run(0.3);
             // The old tone is cut off in mid-play and must fade, while the new one starts under
             // the same source. Being 0.25 s long and not looped, it ends by itself within the
             // shared Run(0.5).
             source->SetClip(Tone("LevelFinish", 0.25));
             source->SetLoop(false);
             source->Play();
         },
         true},
        {"a one-shot plays to its end, then stop and play come in the same frame",
         [](AudioFadeTest& t) {
             AudioSource* lift = t.Source("AudioSource_item_up", Tone("item_up", 0.2), false);
             lift->Play();
             t.Run(0.4);
             EXPECT_FALSE(lift->IsPlaying());
             lift->Play();
             t.Run(0.05);
             // Three calls with no frame between them: the last one decides, and the sound started
             // 0.05 s ago still has to fade.
             lift->Stop();
             lift->Play();
             lift->Stop();
         },
         true},
        {"a source asking for no fade at all still gets the shortest",
         [](AudioFadeTest& t) {
             AudioSource* music = t.Source("AudioSource_BGM", Tone("BGM", 0.3, 2), true);
             // Zero and NaN both have to end up as a usable fade length; a fade taken as zero
             // would be a plain cut and exceed MaxStep.
             music->SetFades(0.0, std::nan(""));
             music->Play();
             t.Run(0.3);
             music->Stop();
         },
         true},
        {"stopped and played again while the stop fades",
         [](AudioFadeTest& t) {
             AudioSource* music = t.Source("AudioSource_BGM", Tone("BGM", 0.3), true);
             music->Play();
             t.Run(0.3);
             music->Stop();
             t.Run(0.02);
             music->Play();
             t.Run(0.3);
             // Volume changes on a playing voice are held to the same limit: going from full to
             // nothing and back must be ramped as well.
             music->SetVolume(0.0f);
             t.Run(0.1);
             music->SetVolume(1.0f);
             t.Run(0.1);
             music->Stop();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSources();
        c.act(*this);
        Run(0.5);
        // Guards the step check, which complete silence would pass. The tone peaks at 0.5, so 0.25
        // leaves a wide margin.
        EXPECT_GT(_out->Loudest(), 0.25f) << "it was heard";
        EXPECT_LE(_out->LargestStep(), MaxStep);
        if (c.silentAtEnd) {
            EXPECT_LT(_out->Loudest(Now() - Frames(0.2)), 1e-6f) << "and it fell silent";
            // A source that still exists keeps its clip's buffer even when stopped. Only the case
            // that destroys its source ends with none, and the one that changes clips must have
            // let go of the first.
            EXPECT_EQ(_system->BufferCount(), _world.FindObjectsOfType<AudioSource>().empty() ? 0u : 1u);
        } else {
            EXPECT_GT(_out->Loudest(Now() - Frames(0.2)), 0.25f) << "and it plays on";
        }
    }
}

// The music swells in and dies away over the fades its source asks for, with no step on the way.
TEST_F(AudioFadeTest, ASourcesOwnFadesSwellTheMusicInAndLetItDieAway)
{
    ClearSources();
    AudioSource* music = Source("AudioSource_BGM", Tone("BGM", 0.3, 2), true);
    music->SetFades(1.0, 0.5);
    music->Play();
    Run(0.25);
    // The tone's peak of 0.5 at about a quarter of the fade comes to roughly 0.13.
    EXPECT_LT(_out->Loudest(), 0.2f) << "a quarter of the way in";
    Run(1.0);
    EXPECT_GT(_out->Loudest(Now() - Frames(0.2)), 0.45f) << "fully in";
    music->Stop();
    Run(0.25);
    // Halfway through the 0.5 s fade the peak is about 0.25. The 0.05 s window spans over five
    // cycles of the tone, so it is sure to contain peaks, and its earlier part is a little louder,
    // hence the upper bound of 0.35.
    const float halfway = _out->Loudest(Now() - Frames(0.05));
    EXPECT_GT(halfway, 0.15f) << "still dying away";
    EXPECT_LT(halfway, 0.35f);
    EXPECT_FALSE(music->IsPlaying());
    Run(0.4);
    EXPECT_LT(_out->Loudest(Now() - Frames(0.1)), 1e-6f) << "silent";
    EXPECT_LE(_out->LargestStep(), MaxStep);

    // Played again while dying away, and given shorter fades on the way: it comes back at the new rate.
    music->Play();
    Run(0.1);
    // Changed in the middle of the swell. At the old one-second fade the tone would have reached
    // only about 0.2 after 0.4 s, so passing 0.45 shows that the new length took over.
    music->SetFades(0.2, 0.2);
    Run(0.3);
    EXPECT_GT(_out->Loudest(Now() - Frames(0.1)), 0.45f);
    EXPECT_LE(_out->LargestStep(), MaxStep);
}

// Every shipped sound rises from silence where it starts and falls to silence where it ends.
TEST_F(AudioFadeTest, EveryShippedClipStartsAndEndsWithoutAStep)
{
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GS_CONTENT_DIR) / "audio")) {
        const auto clip = engine::AudioClip::FromFile(entry.path());
        ASSERT_NE(clip, nullptr) << entry.path();
        SCOPED_TRACE(entry.path().filename().string());
        ++clips;
        ClearSources();
        // Records some silence first, so that start - 1 below is a real frame and the step into
        // the first sample can be measured.
        Run(0.05);
        AudioSource* source = Source("clip", clip, false);
        source->Play();
        // No frame runs between Play and this line, so the clip's first sample falls at this
        // position.
        const std::size_t start = Now();
        Run(clip->Length() + 0.2);
        EXPECT_FALSE(source->IsPlaying());
        const std::size_t end = start + Frames(clip->Length());
        const std::size_t edge = Frames(AudioSystem::EdgeSeconds);
        // Only the edges are measured, since a recorded sound may well have larger steps of its
        // own inside. The range begins one frame early to include the step out of silence.
        EXPECT_LE(_out->LargestStep(start - 1, start + edge), MaxStep) << "at the start";
        EXPECT_LE(_out->LargestStep(end - edge, end + edge), MaxStep) << "at the end";
    }
    // An empty or wrong folder would pass the loop without checking anything.
    EXPECT_GE(clips, 7);
}

} // namespace
