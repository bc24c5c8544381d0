// The silent back end's voice states and call records, and the audio system's shared buffers on top of it.
#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Installed.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

namespace {

using engine::AudioCall;
using engine::AudioCallKind;
using engine::NullAudioBackend;

// One second of silence at 4 Hz: easy lengths for Advance.
std::shared_ptr<engine::AudioClip> Clip(const char* name, int frames = 4)
{
    return std::make_shared<engine::AudioClip>(name, 1, 4, std::vector<std::int16_t>(static_cast<std::size_t>(frames)));
}

TEST(NullAudioBackendTest, RecordsEveryCallWithTheVoiceState)
{
    // A record holds the voice's state after the call, which is why the volume of 1.5 shows up as
    // 1.0 and why later calls repeat the buffer, volume and loop set earlier.
    NullAudioBackend backend;
    const auto bgm = Clip("BGM");
    const auto buffer = backend.CreateBuffer(*bgm);
    const auto voice = backend.CreateVoice();
    backend.SetBuffer(voice, buffer);
    backend.SetVolume(voice, 1.5f);
    backend.SetLoop(voice, true);
    backend.Play(voice);
    backend.Stop(voice);
    // Id 0 means no buffer. The voice has to let go of it, or be destroyed, before DestroyBuffer,
    // which throws for a buffer still in use.
    backend.SetBuffer(voice, 0);
    backend.DestroyVoice(voice);
    backend.DestroyBuffer(buffer);
    // Calls about a buffer alone have voice 0, and calls on a voice without a buffer have buffer 0
    // and an empty clip name.
    const std::vector<AudioCall> expected = {
        {AudioCallKind::CreateBuffer, 0, buffer, "BGM"},
        {AudioCallKind::CreateVoice, voice, 0, "", 1.0f, false},
        {AudioCallKind::SetBuffer, voice, buffer, "BGM", 1.0f, false},
        {AudioCallKind::SetVolume, voice, buffer, "BGM", 1.0f, false}, // clamped
        {AudioCallKind::SetLoop, voice, buffer, "BGM", 1.0f, true},
        {AudioCallKind::Play, voice, buffer, "BGM", 1.0f, true},
        {AudioCallKind::Stop, voice, buffer, "BGM", 1.0f, true},
        {AudioCallKind::SetBuffer, voice, 0, "", 1.0f, true},
        {AudioCallKind::DestroyVoice, voice, 0, "", 1.0f, true},
        {AudioCallKind::DestroyBuffer, 0, buffer, "BGM"},
    };
    EXPECT_EQ(backend.Calls(), expected);
    EXPECT_EQ(backend.VoiceCount(), 0u);
    EXPECT_EQ(backend.BufferCount(), 0u);

    // Only the record is switched off: voices are still created, played and destroyed, but the
    // list keeps its length.
    backend.SetRecording(false);
    const auto quiet = backend.CreateVoice();
    backend.Play(quiet);
    backend.DestroyVoice(quiet);
    EXPECT_EQ(backend.Calls().size(), expected.size());
}

TEST(NullAudioBackendTest, OneShotEndsAndLoopKeepsPlaying)
{
    NullAudioBackend backend;
    const auto clip = Clip("item_up");
    const auto buffer = backend.CreateBuffer(*clip);
    const auto once = backend.CreateVoice();
    const auto looped = backend.CreateVoice();
    // Never given a buffer, so it has nothing to play.
    const auto empty = backend.CreateVoice();
    backend.SetBuffer(once, buffer);
    backend.SetBuffer(looped, buffer);
    backend.SetLoop(looped, true);
    backend.Play(once);
    backend.Play(looped);
    backend.Play(empty);
    EXPECT_TRUE(backend.IsPlaying(once));
    EXPECT_FALSE(backend.IsPlaying(empty)) << "no buffer: stops at once";

    backend.Advance(0.75);
    EXPECT_TRUE(backend.IsPlaying(once));
    // Together exactly one second, the clip's full length: reaching the end already counts as
    // ended.
    backend.Advance(0.25);
    EXPECT_FALSE(backend.IsPlaying(once));
    EXPECT_TRUE(backend.IsPlaying(looped));
    // The loop wraps at the end, so after one second the position is back at 0 and not at 1.
    EXPECT_DOUBLE_EQ(backend.Voice(looped)->position, 0.0);

    // Play restarts from the beginning, also while playing.
    backend.Advance(0.5);
    backend.Play(looped);
    EXPECT_DOUBLE_EQ(backend.Voice(looped)->position, 0.0);
    // This voice had run out, and Play is enough to start it again with the buffer it still has.
    backend.Play(once);
    EXPECT_TRUE(backend.IsPlaying(once));

    // A new buffer stops the voice.
    backend.SetBuffer(looped, buffer);
    // It was even the same buffer: setting one stops the voice whether or not it changes.
    EXPECT_FALSE(backend.IsPlaying(looped));
}

TEST(NullAudioBackendTest, MisuseIsAWiringError)
{
    NullAudioBackend backend;
    const auto buffer = backend.CreateBuffer(*Clip("a"));
    const auto voice = backend.CreateVoice();
    backend.SetBuffer(voice, buffer);
    // 99 is an id this back end has not handed out. Unknown ids throw instead of being ignored,
    // for queries such as IsPlaying too.
    EXPECT_THROW(backend.Play(99), std::invalid_argument);
    EXPECT_THROW(backend.IsPlaying(99), std::invalid_argument);
    EXPECT_THROW(backend.SetBuffer(voice, 99), std::invalid_argument);
    // The id is valid here and the state is wrong, hence the more general exception type.
    EXPECT_THROW(backend.DestroyBuffer(buffer), std::logic_error) << "still set on a voice";
}

TEST(AudioSystemTest, SharesOneBufferPerClipAndCleansUp)
{
    auto owned = std::make_unique<NullAudioBackend>();
    // Taken before the move, to look at the back end once the system owns it. It is valid only
    // inside the block below.
    NullAudioBackend& backend = *owned;
    {
        engine::Installed<engine::AudioSystem> system(std::move(owned));
        const auto a = Clip("a");
        const auto first = system.AcquireBuffer(a);
        // Asking again gives the same id but counts as another user, so two acquires need two
        // releases.
        EXPECT_EQ(system.AcquireBuffer(a), first);
        EXPECT_NE(system.AcquireBuffer(Clip("b")), first);
        // A null clip gives 0, the id that stands for no buffer.
        EXPECT_EQ(system.AcquireBuffer(nullptr), 0u);
        EXPECT_EQ(backend.BufferCount(), 2u);
        system.ReleaseBuffer(*a);
        EXPECT_EQ(backend.BufferCount(), 2u) << "one user left";
        system.ReleaseBuffer(*a);
        // The one left belongs to "b", which is never released here and is left for the system's
        // destructor.
        EXPECT_EQ(backend.BufferCount(), 1u);

        // Left holding a buffer on a voice: the destructor must free the voice first or the null back end throws.
        const auto voice = system.CreateVoice();
        backend.SetBuffer(voice, system.AcquireBuffer(a));
        EXPECT_EQ(backend.VoiceCount(), 1u);
        EXPECT_EQ(engine::AudioSystem::Current(), &system);
    }
    // The back end is gone by now, so all that can be checked is that the system no longer counts
    // as the current one.
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
}

// Sounds run on real time: a time scale of 0 (a paused game) must not hold a one-shot sound forever.
TEST(AudioSystemTest, FrameLoopAdvancesTheOutputOnRealTime)
{
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::FrameLoop> loop(clock);
    loop.SetTimeScale(0.0);
    auto owned = std::make_unique<NullAudioBackend>();
    NullAudioBackend& backend = *owned;
    // Not wrapped in Installed: attaching it to the loop is enough for its time to advance.
    // Declared after the loop, it is also destroyed before it.
    engine::AudioSystem system(std::move(owned));
    system.AttachTo(loop);
    const auto clip = Clip("Bottle_Complete"); // one second
    const auto voice = system.CreateVoice();
    backend.SetBuffer(voice, system.AcquireBuffer(clip));
    backend.Play(voice);
    // Three frames of 0.3 s make 0.9 s, just short of the clip's end. With scaled time they would
    // add up to zero.
    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(0.3);
        loop.RunFrame();
    }
    EXPECT_TRUE(backend.IsPlaying(voice));
    // Brings the total to 1.1 s, past the end with some room, so rounding in the sums of 0.3
    // cannot decide the result.
    clock.Advance(0.2);
    loop.RunFrame();
    EXPECT_FALSE(backend.IsPlaying(voice));

    system.Detach();
    // Started again from the beginning. The 5 s that follow would end a one-second clip if the
    // loop still drove the system.
    backend.Play(voice);
    clock.Advance(5.0);
    loop.RunFrame();
    EXPECT_TRUE(backend.IsPlaying(voice)) << "detached";
}

} // namespace
