// The audio source component over the null back end: play, stop, loop, clip changes and its lifetime on a node.
#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <LogCapture.hpp>

#include <gtest/gtest.h>

namespace {

using engine::AudioCallKind;
using engine::AudioSource;
using engine::NullAudioBackend;

// One second at 4 Hz.
std::shared_ptr<engine::AudioClip> Clip(const char* name)
{
    return std::make_shared<engine::AudioClip>(name, 1, 4, std::vector<std::int16_t>(4));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
    {
        auto backend = std::make_unique<NullAudioBackend>();
        // Kept for looking at the output; the system owns the back end, so this pointer lives only
        // as long as _system.
        _backend = backend.get();
        _system = std::make_unique<engine::Installed<engine::AudioSystem>>(std::move(backend));
    }

    AudioSource* MakeSource(const char* nodeName) { return _world.CreateNode(nodeName)->AddComponent<AudioSource>(); }

    std::vector<AudioCallKind> CallKinds() const
    {
        std::vector<AudioCallKind> kinds;
        for (const auto& call : _backend->Calls()) {
            kinds.push_back(call.kind);
        }
        return kinds;
    }

    std::unique_ptr<engine::Installed<engine::AudioSystem>> _system;
    NullAudioBackend* _backend = nullptr;
    // Declared last and so destroyed first, while the system its sources play through is still
    // there.
    engine::Installed<engine::World> _world;
};

TEST_F(AudioSourceTest, PlaysItsClipWithItsSettings)
{
    AudioSource* source = MakeSource("AudioSource_BGM");
    source->SetClip(Clip("BGM"));
    source->SetVolume(0.5f);
    source->SetLoop(true);
    EXPECT_EQ(_backend->VoiceCount(), 0u) << "nothing reaches the output before Play";

    source->Play();
    ASSERT_FALSE(_backend->Calls().empty());
    // Play has to be the latest call, made once buffer and loop are set, because the record
    // carries the voice's state at that moment. It is copied, as later calls add to the record.
    const auto play = _backend->Calls().back();
    EXPECT_EQ(play.kind, AudioCallKind::Play);
    EXPECT_EQ(play.clip, "BGM");
    EXPECT_EQ(play.volume, 0.0f) << "it starts silent and fades in";
    EXPECT_TRUE(play.loop);
    EXPECT_TRUE(source->IsPlaying());
    // Exactly one fade length takes the voice from 0 to the source's own volume of 0.5.
    _system->Advance(engine::AudioSystem::FadeSeconds);
    EXPECT_EQ(_backend->Voice(play.voice)->volume, 0.5f);

    // Three times the clip's length: a one-shot would have ended long before.
    _system->Advance(3.0);
    EXPECT_TRUE(source->IsPlaying()) << "looping";

    // Settings changed on a live voice reach the output at once.
    source->SetLoop(false);
    // Out of range on purpose: 2.0 is clamped to 1.0, both in the source and at the output.
    source->SetVolume(2.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_FALSE(_backend->Voice(play.voice)->loop);
    EXPECT_EQ(_backend->Voice(play.voice)->volume, 1.0f);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying()) << "stopped for the game at once";
    EXPECT_TRUE(_backend->Voice(play.voice)->playing) << "while the output fades it out";
    // Ten frames are about 0.17 s, enough for the stop's fade to end. The voice itself remains, so
    // its state can still be read afterwards.
    for (int frame = 0; frame < 10; ++frame) {
        _system->Advance(1.0 / 60.0);
    }
    EXPECT_FALSE(_backend->Voice(play.voice)->playing);
    EXPECT_EQ(_backend->Voice(play.voice)->volume, 0.0f);
}

TEST_F(AudioSourceTest, OneShotEndsAndPlayRestarts)
{
    AudioSource* source = MakeSource("AudioSource_item_up");
    source->SetClip(Clip("item_up"));
    source->Play();
    // Advances the back end directly and not through the system, so playback time passes without
    // any fade being worked on.
    _backend->Advance(0.5);
    source->Play(); // restart: the full second again from here
    // 0.75 s since the restart. Had the first Play simply gone on, 1.25 s would have passed and
    // the one-second clip would be over.
    _backend->Advance(0.75);
    EXPECT_TRUE(source->IsPlaying());
    _backend->Advance(0.25);
    EXPECT_FALSE(source->IsPlaying()) << "the output's state, not the last call";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(_backend->VoiceCount(), 1u) << "one voice for the source's whole life";
    EXPECT_EQ(_backend->BufferCount(), 1u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndSwapsTheBuffer)
{
    AudioSource* source = MakeSource("s");
    // The test holds on to the first clip, so its buffer has to go because the source released it,
    // not because the clip died.
    const auto first = Clip("item_down_1");
    source->SetClip(first);
    source->Play();
    source->SetClip(Clip("item_down_2"));
    EXPECT_FALSE(source->IsPlaying());
    // Zero also shows that the new clip gets no buffer yet: that waits for the next Play.
    EXPECT_EQ(_backend->BufferCount(), 0u) << "the old clip's buffer is released";
    source->Play();
    EXPECT_EQ(_backend->Calls().back().clip, "item_down_2");
    // A null clip is allowed and leaves the source with nothing to play.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SilentCasesPlayNothing)
{
    gs::test::LogCapture log;
    AudioSource* noClip = MakeSource("no clip");
    noClip->Play();
    EXPECT_FALSE(noClip->IsPlaying());

    AudioSource* disabled = MakeSource("disabled");
    disabled->SetClip(Clip("a"));
    disabled->SetEnabled(false);
    disabled->Play();
    EXPECT_FALSE(disabled->IsPlaying());
    // The whole list is compared, so this also shows that playing without a clip logs no warning.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"AudioSource on \"disabled\": cannot play while disabled"});

    // Uninstalls the system without destroying it, so _backend can still be read below while a new
    // source finds no system to play through.
    _system->Uninstall();
    AudioSource* noSystem = MakeSource("no system");
    noSystem->SetClip(Clip("b"));
    noSystem->Play();
    EXPECT_FALSE(noSystem->IsPlaying());
    // None of the three attempts got as far as creating a voice.
    EXPECT_EQ(_backend->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, StopsOnDisableAndReleasesOnDestroy)
{
    AudioSource* source = MakeSource("AudioSource_LevelFinish");
    const auto clip = Clip("LevelFinish");
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    // Deactivating the node stops the source just as disabling the component would.
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetNode().SetActive(true);
    EXPECT_FALSE(source->IsPlaying()) << "re-enabling does not resume";

    // A second source on the same clip shares its buffer, which outlives the first source.
    AudioSource* other = MakeSource("other");
    other->SetClip(clip);
    other->Play();
    source->Play();
    // Two voices are playing, but buffers are shared by clip, so there is still one.
    EXPECT_EQ(_backend->BufferCount(), 1u);

    _world.Destroy(&source->GetNode());
    EXPECT_EQ(_backend->VoiceCount(), 2u) << "destroy is deferred to the end of the frame";
    _world.FlushDestroys();
    EXPECT_EQ(_backend->VoiceCount(), 1u);
    // The second source still counts as a user of the buffer, so the first one's release must not
    // free it.
    EXPECT_EQ(_backend->BufferCount(), 1u);
    EXPECT_TRUE(other->IsPlaying());

    // Destroys just the component this time, not its node; the voice and the last use of the
    // buffer must go all the same.
    _world.Destroy(other);
    _world.FlushDestroys();
    EXPECT_EQ(_backend->VoiceCount(), 0u);
    EXPECT_EQ(_backend->BufferCount(), 0u);
}

TEST_F(AudioSourceTest, OutlivingItsAudioSystemIsSafe)
{
    AudioSource* source = MakeSource("s");
    source->SetClip(Clip("BGM"));
    source->Play();
    // The back end goes with its system, so _backend dangles from here on and the rest of the test
    // looks at the new one.
    _system.reset();
    EXPECT_FALSE(source->IsPlaying());
    // The voice this source knew is gone with the system, so Stop must find nothing to do.
    source->Stop();

    // A new system at possibly the same address must not be handed the old voice ids.
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& fresh = *backend;
    engine::Installed<engine::AudioSystem> next(std::move(backend));
    EXPECT_FALSE(source->IsPlaying());
    // Play sets the source up afresh, with a voice from the new system.
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(fresh.VoiceCount(), 1u);
    // Its voice is now given back to the new system, which is still alive because it leaves scope
    // after this.
    _world.Destroy(source);
    _world.FlushDestroys();
    EXPECT_EQ(fresh.VoiceCount(), 0u);
}

} // namespace
