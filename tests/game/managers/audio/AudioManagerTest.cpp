// The sound manager over the null audio back end and a throwaway content folder of short WAVs.
#include "game/managers/audio/AudioManager.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/AudioManagerComponents.hpp"

#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AudioCallKind;
using engine::LogLevel;
using Game::Managers::AudioManager;
using Game::Managers::GameManager;
using gs::test::CapturedLine;
using gs::test::LogCapture;
using gs::test::TempContentFolder;

class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters: the recorded instance is cleared before a new manager exists, the WAVs
    // and catalogue are on disk before the loader reads them, and the manager gets its GameManager
    // last, through the context.
    AudioManagerTest()
    {
        AudioManager::ResetForTests();
        std::string entries;
        // Only these three sounds have an address. "item_up" has none, which the failed-load test
        // relies on.
        for (const char* name : {"BGM", "item_down_1", "LevelFinish"}) {
            // The comma goes before each entry but the first, because JSON allows no trailing
            // comma in the array.
            entries += std::string(entries.empty() ? "" : ",") +
                       R"({"address": "Assets/Vantrell/Tumblewick/Res/Audio/WAV/)" + name +
                       R"(.wav", "file": "audio/)" + name + R"(.wav", "kind": "audio"})";
            // 10 ms at 8 kHz, so a one-shot ends within a frame.
            folder.Write(std::string("audio/") + name + ".wav", TempContentFolder::SilentWav(80));
        }
        folder.Write("catalog.json", R"({"assets": [)" + entries + "]}");
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(folder.Root()).Value(), registry);

        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before ownership moves into the audio system, so the tests can
        // read the recorded calls for as long as that system lives.
        audio = backend.get();
        system = std::make_unique<engine::Installed<engine::AudioSystem>>(std::move(backend));
        system->AttachTo(engine.loop);

        startNode = engine.world.CreateNode("GameStart");
        manager = startNode->AddComponent<AudioManager>();
        // Install only names what is to be injected; ApplyInstall has to follow before PlayAudio
        // can be used, as a manager without its GameManager throws.
        context.Install(std::make_shared<Injection::Injector>(&context), gameManager, manager);
        context.ApplyInstall();
    }

    // This body runs before the members are destroyed, so the static record of the manager is
    // cleared while the world that owns it still exists.
    ~AudioManagerTest() override { AudioManager::ResetForTests(); }

    // Counts over every sound since the last ClearCalls, so a test that plays several sounds gets
    // their sum.
    int CountCalls(AudioCallKind kind) const
    {
        return static_cast<int>(std::count_if(audio->Calls().begin(), audio->Calls().end(),
                                              [kind](const engine::AudioCall& call) { return call.kind == kind; }));
    }

    // Lists the live sources of one sound in child order. A stopped source stays a child until
    // destroys are flushed, so nodes with a pending destroy are left out; otherwise a sound just
    // stopped would still be counted.
    std::vector<engine::Node*> SourceNodes(const std::string& name) const
    {
        std::vector<engine::Node*> nodes;
        for (engine::Node* child : startNode->Children()) {
            if (child->Name() == "AudioSource_" + name && !child->IsDestroyPending()) {
                nodes.push_back(child);
            }
        }
        return nodes;
    }

    // The gain the back end was last given for the named sound's voice; -1 when never.
    float LastVolume(const std::string& name) const
    {
        const std::string clip = "Assets/Vantrell/Tumblewick/Res/Audio/WAV/" + name + ".wav";
        // Searching from the newest call backwards gives the current gain during a fade, when the
        // back end receives many SetVolume calls for one clip.
        for (auto call = audio->Calls().rbegin(); call != audio->Calls().rend(); ++call) {
            if (call->kind == AudioCallKind::SetVolume && call->clip == clip) {
                return call->volume;
            }
        }
        return -1.0f;
    }

    // Plays the sound and lets it load.
    void Loaded(const char* name, bool looping)
    {
        // The request is forced and the load arrives in the next frame. Clearing the calls
        // afterwards means the tests count only what they cause themselves. A failed ASSERT here
        // leaves this helper but not the calling test.
        manager->PlayAudio(name, looping, true);
        engine.Frame();
        ASSERT_NE(manager->FindAudioSource(name), nullptr) << name;
        audio->ClearCalls();
    }

    // Members are destroyed in reverse order: the audio system and the loader go before the engine
    // whose loop they are attached to, and the folder goes last.
    TempContentFolder folder;
    gs::test::EngineFixture engine;
    engine::ComponentRegistry registry;
    std::optional<engine::Installed<engine::AssetLoader>> loader;
    engine::NullAudioBackend* audio = nullptr;
    std::unique_ptr<engine::Installed<engine::AudioSystem>> system;
    std::shared_ptr<GameManager> gameManager =
        std::make_shared<GameManager>(std::make_shared<Game::Domain::GameModel>());
    Injection::Context context;
    engine::Node* startNode = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, SoundOffLoadsLogsAndPlaysNothing)
{
    gameManager->Model->isSound = false;
    LogCapture log;
    // One unforced looping request and one forced one-shot show that neither flag gets past the
    // sound setting. The pending count is read before any frame, so the request is dropped before
    // it reaches the loader, not when the asset arrives.
    manager->PlayAudio("BGM", true, false);
    manager->PlayAudio("item_down_1", false, true);
    EXPECT_EQ(loader->PendingCount(), 0u);
    engine.Frames(2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_EQ(startNode->ChildCount(), 0);
}

TEST_F(AudioManagerTest, FirstRequestLoadsThenPlaysItsOwnSourceAtFullVolume)
{
    LogCapture log;
    manager->PlayAudio("BGM", true, false);
    EXPECT_EQ(log.Lines(), (std::vector<CapturedLine>{{LogLevel::Info, "加载音频：BGM"}}));
    // Nothing is stored and no node is made while the load is pending; both appear in the frame in
    // which the clip arrives.
    EXPECT_EQ(manager->FindAudioSource("BGM"), nullptr);
    EXPECT_TRUE(SourceNodes("BGM").empty());

    engine.Frame();
    EXPECT_EQ(log.Lines(),
              (std::vector<CapturedLine>{{LogLevel::Info, "加载音频：BGM"}, {LogLevel::Info, "加载音频成功：BGM"}}));
    const std::vector<engine::Node*> nodes = SourceNodes("BGM");
    ASSERT_EQ(nodes.size(), 1u);
    auto* source = nodes[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    const auto* stored = manager->FindAudioSource("BGM");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->AudioSource(), source);
    EXPECT_TRUE(stored->IsLooping());
    EXPECT_TRUE(stored->IsPlaying());
}

TEST_F(AudioManagerTest, TheMusicSwellsInAndDiesAwayWhileASoundStartsAtOnce)
{
    manager->PlayAudio("BGM", true, false);
    manager->PlayAudio("LevelFinish", false, false);
    // The loop waits for the sound requested last, with ten frames as a bound so that a load that
    // never arrives fails the assertion below instead of hanging.
    for (int frame = 0; frame < 10 && manager->FindAudioSource("LevelFinish") == nullptr; ++frame) {
        engine.Frame();
    }
    ASSERT_NE(manager->FindAudioSource("BGM"), nullptr);
    engine.Frames(5);
    EXPECT_EQ(LastVolume("LevelFinish"), 1.0f);
    // A few frames into the fade the music must be audible but still under a tenth of full gain,
    // while the one-shot was already given 1.0.
    const float early = LastVolume("BGM");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.1f);
    // Frame counts here take a frame as 1/60 s, so seconds times 60 covers the whole fade-in. The
    // frames already run give some slack for reaching exactly 1.0.
    engine.Frames(static_cast<int>(AudioManager::MusicFadeInSeconds * 60.0));
    EXPECT_EQ(LastVolume("BGM"), 1.0f);

    audio->ClearCalls();
    manager->StopAudio("BGM");
    // Seconds times 30 is half the fade-out, hence a gain near 0.5 and no Stop yet. The second
    // half plus 6 spare frames brings the gain to 0, and only then is the voice stopped, once.
    engine.Frames(static_cast<int>(AudioManager::MusicFadeOutSeconds * 30.0));
    EXPECT_NEAR(LastVolume("BGM"), 0.5f, 0.05f) << "halfway out";
    EXPECT_EQ(CountCalls(AudioCallKind::Stop), 0);
    engine.Frames(static_cast<int>(AudioManager::MusicFadeOutSeconds * 30.0) + 6);
    EXPECT_EQ(LastVolume("BGM"), 0.0f);
    EXPECT_EQ(CountCalls(AudioCallKind::Stop), 1);
}

TEST_F(AudioManagerTest, UnforcedRequestOfAPlayingSoundDoesNotRestartIt)
{
    Loaded("BGM", true);
    LogCapture log;
    // Each request is logged even though neither reaches the back end, so the log counts requests
    // and not starts.
    manager->PlayAudio("BGM", true, false);
    manager->PlayAudio("BGM", true, false);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"加载音频：BGM", "加载音频：BGM"}));
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_EQ(SourceNodes("BGM").size(), 1u);
}

TEST_F(AudioManagerTest, FinishedOneShotCountsAsPlayingUntilStoppedSoOnlyForceReplaysIt)
{
    Loaded("item_down_1", false);
    // Two frames outlast the 10 ms clip, so the engine source has ended. The stored entry keeps
    // its own playing state, which the end of the clip does not clear, and the two answers differ.
    engine.Frames(2);
    const auto* stored = manager->FindAudioSource("item_down_1");
    ASSERT_FALSE(stored->AudioSource()->IsPlaying());
    EXPECT_TRUE(stored->IsPlaying());

    // Without force the request trusts the stored state, which still says playing, so nothing is
    // sent to the back end.
    manager->PlayAudio("item_down_1", false, false);
    EXPECT_EQ(CountCalls(AudioCallKind::Play), 0);

    // The second forced replay comes before any frame, so it meets a voice that has only just
    // started. Both must reach the back end as a Play.
    manager->PlayAudio("item_down_1", false, true);
    manager->PlayAudio("item_down_1", false, true);
    EXPECT_EQ(CountCalls(AudioCallKind::Play), 2);
    // The replay of a sound still playing starts at once while the first fades out; then one voice is left.
    engine.Frames(20);
    EXPECT_EQ(audio->VoiceCount(), 1u);
    EXPECT_EQ(loader->PendingCount(), 0u);
    EXPECT_EQ(SourceNodes("item_down_1").size(), 1u);
    // The same stored entry and node serve the replays; nothing is loaded or created again.
    EXPECT_EQ(manager->FindAudioSource("item_down_1"), stored);
}

TEST_F(AudioManagerTest, ReplayTakesTheLoopingFlagOfTheNewRequest)
{
    Loaded("BGM", true);
    // The sound was loaded as looping and is replayed with looping off. Both the stored entry and
    // the engine source must change, or the music would go on repeating.
    manager->PlayAudio("BGM", false, true);
    EXPECT_FALSE(manager->FindAudioSource("BGM")->IsLooping());
    EXPECT_FALSE(manager->FindAudioSource("BGM")->AudioSource()->Loop());
}

TEST_F(AudioManagerTest, StopAudioStopsDestroysAndForgetsSoTheNextPlayLoadsAgain)
{
    Loaded("LevelFinish", false);
    engine::Node* first = SourceNodes("LevelFinish").front();
    manager->StopAudio("LevelFinish");
    // Checked before any frame runs: a one-shot is stopped at once, unlike the music, which fades
    // out first. Its node is only marked for destruction, so it can still be asked here.
    EXPECT_EQ(CountCalls(AudioCallKind::Stop), 1);
    EXPECT_EQ(manager->FindAudioSource("LevelFinish"), nullptr);
    EXPECT_TRUE(first->IsDestroyPending());

    LogCapture log;
    manager->PlayAudio("LevelFinish", false, true);
    // Stopping removed the stored entry, so the next request has to go through the loader again
    // instead of reusing a source.
    EXPECT_EQ(loader->PendingCount(), 1u);
    engine.Frame();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"加载音频：LevelFinish", "加载音频成功：LevelFinish"}));
    ASSERT_EQ(SourceNodes("LevelFinish").size(), 1u);
    EXPECT_NE(manager->FindAudioSource("LevelFinish"), nullptr);
}

TEST_F(AudioManagerTest, StopAudioOfAnUnknownSoundDoesNothing)
{
    Loaded("BGM", true);
    LogCapture log;
    // One name was never played and the other differs from the loaded sound only in case, so this
    // also fixes that names are matched case-sensitively.
    manager->StopAudio("item_up");
    manager->StopAudio("bgm");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(audio->Calls().empty());
    EXPECT_NE(manager->FindAudioSource("BGM"), nullptr);
}

TEST_F(AudioManagerTest, OverlappingFirstRequestsEachPlayButOnlyTheFirstIsStored)
{
    LogCapture log;
    // Neither request finds a stored source while the first load is pending, so both start a load.
    // The stored entry comes from the first to arrive and therefore loops, although the later
    // request asked for no loop.
    manager->PlayAudio("BGM", true, false);
    manager->PlayAudio("BGM", false, true);
    EXPECT_EQ(loader->PendingCount(), 2u);
    engine.Frame();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"加载音频：BGM", "加载音频：BGM", "加载音频成功：BGM", "加载音频成功：BGM"}));
    const std::vector<engine::Node*> nodes = SourceNodes("BGM");
    ASSERT_EQ(nodes.size(), 2u);
    for (engine::Node* node : nodes) {
        EXPECT_TRUE(node->GetComponent<engine::AudioSource>()->IsPlaying()) << "both sources sound";
    }
    const auto* stored = manager->FindAudioSource("BGM");
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsLooping());
    EXPECT_EQ(stored->AudioSource(), nodes[0]->GetComponent<engine::AudioSource>());
}

TEST_F(AudioManagerTest, StopAudioAlsoSilencesTheSourceOfAnOverlappingRequest)
{
    // Without this the second looping "BGM" could never be stopped by switching sound off.
    manager->PlayAudio("BGM", true, false);
    manager->PlayAudio("BGM", true, true);
    engine.Frame();
    ASSERT_EQ(SourceNodes("BGM").size(), 2u);
    manager->StopAudio("BGM");
    engine.Frame();
    EXPECT_TRUE(SourceNodes("BGM").empty());
    EXPECT_EQ(manager->FindAudioSource("BGM"), nullptr);
}

TEST_F(AudioManagerTest, LoadArrivingAfterAStopOrSoundOffDoesNotStart)
{
    struct Case {
        const char* what;
        bool stop;
        bool soundOff;
    };
    // The two cases cancel the pending load in different ways, by a stop of the sound and by the
    // sound setting, and both must be noticed when the clip arrives.
    for (const Case& c : {Case{"stopped while loading", true, false}, Case{"sound off while loading", false, true}}) {
        SCOPED_TRACE(c.what);
        // The second case leaves sound off, so the setting is restored on each pass; a request
        // made with it off would never load.
        gameManager->Model->isSound = true;
        manager->PlayAudio("BGM", true, false);
        if (c.stop) {
            manager->StopAudio("BGM");
        }
        if (c.soundOff) {
            gameManager->Model->isSound = false;
        }
        engine.Frame();
        EXPECT_TRUE(SourceNodes("BGM").empty());
        EXPECT_EQ(manager->FindAudioSource("BGM"), nullptr);
        EXPECT_EQ(CountCalls(AudioCallKind::Play), 0);
    }
    // A request after the stop loads and plays as usual.
    gameManager->Model->isSound = true;
    manager->PlayAudio("BGM", true, false);
    engine.Frame();
    EXPECT_EQ(SourceNodes("BGM").size(), 1u);
}

TEST_F(AudioManagerTest, FailedLoadLogsTheLoaderLineStoresNothingAndTheNextRequestTriesAgain)
{
    const std::string operation = "LoadAsset(Assets/Vantrell/Tumblewick/Res/Audio/WAV/item_up.wav)";
    LogCapture log;
    // The second pass shows that a failure is not remembered: the address is asked for again and
    // gives the same lines, with nothing stored in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        manager->PlayAudio("item_up", false, true);
        EXPECT_EQ(loader->PendingCount(), 1u) << attempt;
        engine.Frame();
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"加载音频：item_up", operation + ": no asset has this address",
                                                         "Failed to load res: " + operation}));
        // Only the request line is at Info level, so the two failure lines are reported at another
        // level.
        EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"加载音频：item_up"}));
        EXPECT_EQ(manager->FindAudioSource("item_up"), nullptr);
        EXPECT_EQ(startNode->ChildCount(), 0);
    }
}

TEST_F(AudioManagerTest, SoundArrivingAfterTheManagerIsGoneIsDropped)
{
    manager->PlayAudio("BGM", true, false);
    // The manager's node is destroyed while the load is still pending. The frame that follows must
    // neither log nor play anything on behalf of a manager that no longer exists.
    engine.world.Destroy(startNode);
    engine.world.FlushDestroys();
    LogCapture log;
    engine.Frame();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(AudioManagerTest, SourceDestroyedBehindTheManagersBackIsLoadedAgain)
{
    Loaded("BGM", true);
    // Here the node is destroyed without StopAudio, so the manager is not told. The unforced
    // request must still see that its source is gone and load a new one, not take it for a playing
    // sound.
    engine.world.Destroy(SourceNodes("BGM").front());
    engine.world.FlushDestroys();
    manager->PlayAudio("BGM", true, false);
    EXPECT_EQ(loader->PendingCount(), 1u);
    engine.Frame();
    EXPECT_EQ(SourceNodes("BGM").size(), 1u);
    EXPECT_TRUE(manager->FindAudioSource("BGM")->AudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, PlayingWithoutAnInjectedGameManagerIsAWiringError)
{
    // This manager is added after the context was applied, so nothing injects a GameManager into
    // it.
    auto* bare = engine.world.CreateNode("Bare")->AddComponent<AudioManager>();
    EXPECT_THROW(bare->PlayAudio("BGM", true, false), std::logic_error);
}

TEST_F(AudioManagerTest, InstanceIsTheRecordedThenTheFoundThenANewManager)
{
    EXPECT_EQ(AudioManager::Instance(), manager);
    engine.world.Destroy(startNode);
    engine.world.FlushDestroys();

    // With the recorded manager destroyed and no other in the world, Instance creates one on a
    // root node of its own and gives the same one from then on.
    AudioManager* created = AudioManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetNode().Name(), "AudioManager");
    EXPECT_EQ(created->GetNode().Parent(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), created);

    // Clearing the record alone leaves the node in place, so Instance has to search the scenes
    // first; creating straight away would leave two managers.
    AudioManager::ResetForTests();
    EXPECT_EQ(AudioManager::Instance(), created) << "found again in the loaded scenes";
}

TEST_F(AudioManagerTest, ASceneManagerIsTheOneInstanceFinds)
{
    // The fixture's manager is removed and the record cleared, so the one spawned from the
    // template is the only one that can be found.
    engine.world.Destroy(startNode);
    engine.world.FlushDestroys();
    AudioManager::ResetForTests();
    engine::ComponentRegistry sceneTypes;
    // The component type must be registered before Parse, which looks up the "AudioManager" named
    // in the template in this registry.
    Game::Managers::RegisterAudioManagerComponents(sceneTypes);
    auto parsed =
        engine::NodeTemplate::Parse(R"({"nodes": [{"name": "GameStart", "components": [{"type": "AudioManager"}]}]})",
                                    "Gameplay.stage", sceneTypes);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    engine::Node* spawned = parsed.Value()->SpawnOne(engine.world);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(AudioManager::Instance(), spawned->GetComponent<AudioManager>());
}

} // namespace
