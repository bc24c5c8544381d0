// "AudioSource" in template files: fields read into the spawned source, the clip fetched by address.
#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/audio/AudioComponents.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Installed.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include <EngineFixture.hpp>
#include <LogCapture.hpp>
#include <TempContentFolder.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using engine::LogLevel;
using engine::NodeTemplate;
using gs::test::TempContentFolder;

// The address works as a lookup key, not a path: the catalog written in the constructor maps it to
// audio/item_up.wav, so the two need not match.
const std::string kUp = "Assets/Vantrell/Tumblewick/Res/Audio/WAV/item_up.wav";

// Wraps the given JSON object text in a template with one node and one component. The text is
// pasted in unescaped, so it must be valid JSON by itself, braces included. The fixed shape is why
// errors are located at nodes[0].components[0].
std::string SourceFile(const std::string& fields)
{
    return R"({"nodes": [{"name": "Speaker", "components": [{"type": "AudioSource", "fields": )" + fields + "}]}]}";
}

class AudioComponentsTest : public ::testing::Test {
protected:
    AudioComponentsTest()
    {
        // Registered before a template is parsed, because Parse looks up the component type and
        // its fields in this registry.
        engine::RegisterAudioComponents(registry);
        folder.Write("catalog.json",
                     R"({"assets": [{"address": ")" + kUp + R"(", "file": "audio/item_up.wav", "kind": "audio"}]})");
        folder.Write("audio/item_up.wav", TempContentFolder::SilentWav(80));
        // The catalog is read from the folder, so catalog.json has to be written before this line.
        // The loader works on the fixture's own loop and world, which is why engine.Frame() can
        // deliver a clip to a source spawned there.
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(folder.Root()).Value(), registry);
        system = std::make_unique<engine::Installed<engine::AudioSystem>>(std::make_unique<engine::NullAudioBackend>());
    }

    // Parses and spawns in one step. A parse failure is recorded as a non-fatal test failure and
    // gives nullptr, so callers check the result before using it.
    AudioSource* Spawn(const std::string& fields)
    {
        auto parsed = NodeTemplate::Parse(SourceFile(fields), "Speaker.json", registry);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        if (!parsed.Ok()) {
            return nullptr;
        }
        engine::Node* node = parsed.Value()->SpawnOne(engine.world);
        return node != nullptr ? node->GetComponent<AudioSource>() : nullptr;
    }

    // Members are destroyed in reverse order: the audio system and the loader go first, then the
    // registry, world and folder that they were set up with.
    TempContentFolder folder;
    gs::test::EngineFixture engine;
    engine::ComponentRegistry registry;
    std::optional<engine::Installed<engine::AssetLoader>> loader;
    std::unique_ptr<engine::Installed<engine::AudioSystem>> system;
};

TEST_F(AudioComponentsTest, FieldsReachTheSpawnedSourceAndTheClipArrivesInALaterFrame)
{
    AudioSource* source = Spawn(R"({"clip": {"asset": ")" + kUp + R"("}, "volume": 0.25, "loop": true})");
    ASSERT_NE(source, nullptr);
    // 0.25 has an exact float value, so comparing for equality is sound here.
    EXPECT_EQ(source->Volume(), 0.25f);
    EXPECT_TRUE(source->Loop());
    // Spawning does not wait for the load: the source exists without a clip until the loop has run
    // a frame.
    EXPECT_EQ(source->Clip(), nullptr);
    engine.Frame();
    ASSERT_NE(source->Clip(), nullptr);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioComponentsTest, OmittedOrEmptyClipLeavesDefaults)
{
    for (const char* fields : {"{}", R"({"clip": ""})"}) {
        AudioSource* source = Spawn(fields);
        ASSERT_NE(source, nullptr) << fields;
        EXPECT_EQ(source->Volume(), 1.0f);
        EXPECT_FALSE(source->Loop());
        // Zero pending loads shows that an empty address is treated as no clip, rather than
        // requested and failed later.
        EXPECT_EQ(loader->PendingCount(), 0u) << fields;
    }
}

TEST_F(AudioComponentsTest, BadFieldsAreLocatedParseErrors)
{
    // The error text is the part after the component's path. The first case, for example, must
    // give in full: Speaker.json: nodes[0].components[0].fields.volume: expected a number, got
    // "loud".
    struct Case {
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {R"({"volume": "loud"})", "fields.volume: expected a number, got \"loud\""},
        {R"({"loop": 1})", "fields.loop: expected a bool, got 1"},
        {R"({"clip": 5})", "fields.clip: expected an asset address {\"asset\": \"...\"}, got 5"},
        {R"({"pitch": 2})", "fields.pitch: unknown field of AudioSource"},
    };
    for (const Case& c : cases) {
        auto parsed = NodeTemplate::Parse(SourceFile(c.fields), "Speaker.json", registry);
        ASSERT_FALSE(parsed.Ok()) << c.fields;
        EXPECT_EQ(parsed.Error(), std::string("Speaker.json: nodes[0].components[0].") + c.error);
    }
}

TEST_F(AudioComponentsTest, ClipThatCannotLoadOrArrivesTooLateIsDropped)
{
    gs::test::LogCapture log;
    // The clip is given here as a bare string, a short form of the {"asset": ...} object used in
    // the first test.
    AudioSource* missing = Spawn(R"({"clip": "Assets/none.wav"})");
    AudioSource* gone = Spawn(R"({"clip": ")" + kUp + R"("})");
    // The source goes before the frame that would hand it its clip, so the load finishes with
    // nobody to receive it. The pointer must not be used after the flush.
    engine.world.Destroy(&gone->GetNode());
    engine.world.FlushDestroys();
    engine.Frame();
    EXPECT_EQ(missing->Clip(), nullptr);
    // The list is compared whole: the unknown address gives one error, and the clip arriving for
    // the destroyed source gives none.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"LoadAsset(Assets/none.wav): no asset has this address"}));
}

TEST_F(AudioComponentsTest, WithoutALoaderTheClipIsALoggedError)
{
    // Removes the loader but leaves the registry, so parsing and spawning still succeed and the
    // clip alone is lost.
    loader.reset();
    gs::test::LogCapture log;
    AudioSource* source = Spawn(R"({"clip": ")" + kUp + R"("})");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"AudioSource on \"Speaker\": no asset loader to load the clip " + kUp}));
}

} // namespace
