/*
 * Runs the asset loader on a small temporary content folder and checks when its callbacks come,
 * what they carry and what a failure leaves behind. The fixture writes the files, loads the
 * catalog from them and installs the loader on the engine's loop; requests then wait until a test
 * runs a frame. Success and failure arrive through the same callback, and a failed load also logs
 * an error under the operation's name. Scene loads follow the same path but change the world as
 * well, and tasks can await a load instead of passing a callback.
 */
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/audio/AudioClip.hpp>
#include <engine/base/Installed.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/task/Task.hpp>

#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::AssetLoader;
using engine::AssetOperation;
using engine::LoadSceneMode;
using engine::SceneOperation;
using gs::test::LogCapture;
using gs::test::TempContentFolder;

// "Broken" leads to a file that is not JSON and "Absent" to one that is never written, so failures
// after a successful lookup can be told from an unknown address.
constexpr const char* kCatalog = R"({"assets": [
  {"address": "GameConfig", "file": "config/GameConfig.json", "kind": "json"},
  {"address": "Level7", "file": "levels/Level7.json", "kind": "template"},
  {"address": "Assets/Vantrell/Tumblewick/Res/Img/x.png", "file": "img/x.png", "kind": "image"},
  {"address": "Assets/Vantrell/Tumblewick/Res/Audio/WAV/BGM.wav", "file": "audio/BGM.wav", "kind": "audio"},
  {"address": "Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage", "file": "scenes/Gameplay.json", "kind": "scene"},
  {"address": "Assets/Vantrell/Tumblewick/Scenes/Level.stage", "file": "scenes/Level.json", "kind": "scene"},
  {"address": "Broken", "file": "broken.json", "kind": "json"},
  {"address": "Absent", "file": "nowhere/absent.json", "kind": "json"}
]})";

class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest()
    {
        // The files have to be in place before the catalog is loaded further down.
        folder.Write("catalog.json", kCatalog);
        folder.Write("config/GameConfig.json", R"({"DefaultCash": 5})");
        folder.Write("levels/Level7.json", R"({"nodes": [{"name": "Level7", "children": [{"name": "Column"}]}]})");
        folder.Write("img/x.png", TempContentFolder::TinyPng());
        folder.Write("audio/BGM.wav", TempContentFolder::SilentWav(80));
        folder.Write("scenes/Gameplay.json", R"({"nodes": [{"name": "GameStart"}]})");
        folder.Write("scenes/Level.json", R"({"nodes": [{"name": "LevelRoot"}]})");
        folder.Write("broken.json", "{ not json");
        // Outside the catalog's reach: only a path from data could open it.
        folder.Write("../gs-secret.json", "{}");
        auto catalog = engine::AssetCatalog::Load(folder.Root());
        // Built in the body because it needs the loaded catalog, which is why the member is an
        // optional.
        loader.emplace(engine.loop, engine.world, *catalog.Value(), registry);
    }

    // Runs exactly one frame and returns a copy of the operation. An empty optional means that the
    // callback never came, which is different from an operation that failed.
    template <class T> std::optional<AssetOperation<T>> LoadAndRun(const std::string& address)
    {
        std::optional<AssetOperation<T>> result;
        loader->LoadAsset<T>(address, [&result](const AssetOperation<T>& op) { result = op; });
        engine.Frame();
        return result;
    }

    TempContentFolder folder;
    gs::test::EngineFixture engine;
    engine::ComponentRegistry registry;
    // Declared last and so destroyed first, while the loop, the world and the registry it was
    // given still exist.
    std::optional<engine::Installed<AssetLoader>> loader;
};

TEST_F(AssetLoaderTest, CompletesInALaterFrameOnly)
{
    std::vector<std::string> calls;
    loader->LoadAsset<nlohmann::json>("GameConfig", [&](const AssetOperation<nlohmann::json>& op) {
        calls.push_back(op.Name);
        // Asked for during a completion: must wait for the next frame too.
        loader->LoadAsset<nlohmann::json>("GameConfig",
                                          [&](const AssetOperation<nlohmann::json>&) { calls.push_back("second"); });
    });
    EXPECT_TRUE(calls.empty()) << "never inline";
    engine.Frame();
    // The operation's name shows both the address and the file it led to.
    EXPECT_EQ(calls, std::vector<std::string>{"LoadAsset(GameConfig -> config/GameConfig.json)"});
    engine.Frame();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AssetLoaderTest, ARequestMadeEarlierInTheSameFrameKeepsItsAddress)
{
    std::vector<std::string> calls;
    bool asked = false;
    // Asked for before this frame's Resume phase: it waits a frame and must not lose its address meanwhile.
    engine.loop.AddHook(engine::FramePhase::Input, [&] {
        // The hook runs in every frame; the flag limits it to one request.
        if (!asked) {
            asked = true;
            loader->LoadAsset<nlohmann::json>(
                "GameConfig", [&](const AssetOperation<nlohmann::json>& op) { calls.push_back(op.Name); });
        }
    });
    engine.Frame();
    // The Input hook asks within frame 1, ahead of the phase that completes loads, and still gets
    // its answer only in frame 2. The name checked afterwards shows that the address survived the
    // wait.
    EXPECT_TRUE(calls.empty());
    engine.Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"LoadAsset(GameConfig -> config/GameConfig.json)"});
}

// The web page's later download: loads of its files wait, in their order, until the files are there; others go on.
TEST_F(AssetLoaderTest, LoadsOfFilesStillOnTheirWayWaitInOrderWhileOthersGoOn)
{
    bool arrived = false;
    std::vector<std::string> askedAbout;
    // Returning true means that the file is still on its way and the load must wait. Here that
    // holds for the Level7 file until the flag is set.
    loader->SetArrivalCheck([&](const std::string& path) {
        askedAbout.push_back(path);
        return !arrived && path.find("Level7") != std::string::npos;
    });
    std::vector<std::string> calls;
    loader->LoadAsset<engine::NodeTemplate>("Level7", [&](const AssetOperation<engine::NodeTemplate>& op) {
        calls.push_back(op.Succeeded ? "Level7" : "Level7 failed");
    });
    loader->LoadAsset<nlohmann::json>("GameConfig",
                                      [&](const AssetOperation<nlohmann::json>&) { calls.push_back("GameConfig"); });
    loader->LoadAsset<engine::NodeTemplate>(
        "Level7", [&](const AssetOperation<engine::NodeTemplate>&) { calls.push_back("Level7 again"); });
    // An unknown address leads to no file, so there is nothing to wait for and it fails at once,
    // even behind loads that are held back.
    loader->LoadAsset<nlohmann::json>("NoSuchAddress", [&](const AssetOperation<nlohmann::json>& op) {
        calls.push_back(op.Succeeded ? "unknown" : "unknown failed");
    });
    engine.Frame();
    // The second frame shows that a waiting load is neither given up nor completed early. The two
    // Level7 requests are the ones still pending.
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"GameConfig", "unknown failed"}));
    EXPECT_EQ(loader->PendingCount(), 2u);
    ASSERT_FALSE(askedAbout.empty());
    EXPECT_EQ(askedAbout.front(), (folder.Root() / "levels/Level7.json").string()) << "asked by the file's path";

    arrived = true;
    // One frame is enough for both held loads, and they complete in the order in which they were
    // requested.
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"GameConfig", "unknown failed", "Level7", "Level7 again"}));
    EXPECT_EQ(loader->PendingCount(), 0u);
}

TEST_F(AssetLoaderTest, TypedResults)
{
    auto json = LoadAndRun<nlohmann::json>("GameConfig");
    ASSERT_TRUE(json && json->Succeeded);
    EXPECT_EQ((*json->Result)["DefaultCash"], 5);

    auto level = LoadAndRun<engine::NodeTemplate>("Level7");
    ASSERT_TRUE(level && level->Succeeded);
    EXPECT_EQ(level->Name, "LoadAsset(Level7 -> levels/Level7.json)");
    ASSERT_EQ(level->Result->Roots().size(), 1u);
    EXPECT_EQ(level->Result->Roots()[0].children[0].name, "Column");

    auto picture = LoadAndRun<engine::Picture>("Assets/Vantrell/Tumblewick/Res/Img/x.png");
    ASSERT_TRUE(picture && picture->Succeeded);
    EXPECT_EQ(picture->Result->Width(), 2);
    EXPECT_EQ(picture->Result->Height(), 1);
    // Copied into a vector so that it can be compared as a whole. The picture is 2 by 1 pixels
    // with four bytes each, so eight bytes: opaque red, then green with alpha 128.
    const std::vector<std::uint8_t> rgba(picture->Result->Rgba().begin(), picture->Result->Rgba().end());
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    auto clip = LoadAndRun<engine::AudioClip>("Assets/Vantrell/Tumblewick/Res/Audio/WAV/BGM.wav");
    ASSERT_TRUE(clip && clip->Succeeded);
    // 80 frames at 8000 per second are 10 milliseconds of sound.
    EXPECT_EQ(clip->Result->FrameCount(), 80u);
    EXPECT_EQ(clip->Result->SampleRate(), 8000);
}

TEST_F(AssetLoaderTest, FailuresCallBackWithoutResultAndLogThePlace)
{
    struct Case {
        const char* address;
        const char* name;
        const char* errorStart;
    };
    const std::string absent = (folder.Root() / "nowhere/absent.json").string();
    // The arrow and file appear in the name only if the address was found. "../gs-secret.json"
    // exists on disk next to the folder, so its failure shows that an address is looked up in the
    // catalog and not opened as a path. The last row asks for a template as JSON, which fails on
    // the kind although the file is valid JSON. "Absent" has an empty start because its message
    // begins with the temporary folder's path; the full text is checked after the loop.
    const Case cases[] = {
        {"Level999", "LoadAsset(Level999)", "no asset has this address"},
        {"../../etc/passwd", "LoadAsset(../../etc/passwd)", "no asset has this address"},
        {"../gs-secret.json", "LoadAsset(../gs-secret.json)", "no asset has this address"},
        {"/etc/passwd", "LoadAsset(/etc/passwd)", "no asset has this address"},
        {"Absent", "LoadAsset(Absent -> nowhere/absent.json)", ""},
        {"Broken", "LoadAsset(Broken -> broken.json)", "not a JSON document"},
        {"Level7", "LoadAsset(Level7 -> levels/Level7.json)", "a template asset is not a JSON document"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto op = LoadAndRun<nlohmann::json>(c.address);
        ASSERT_TRUE(op.has_value()) << c.address;
        EXPECT_FALSE(op->Succeeded) << c.address;
        EXPECT_EQ(op->Result, nullptr);
        EXPECT_EQ(op->Name, c.name);
        // rfind with position 0 matches only at the start of the text, and an empty start matches
        // anything.
        EXPECT_EQ(op->Error.rfind(c.errorStart, 0), 0u) << op->Error;
        // The logged line is the operation's name and error joined by a colon, and it is the only
        // error of the case.
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{op->Name + ": " + op->Error});
    }
    auto missing = LoadAndRun<nlohmann::json>("Absent");
    EXPECT_EQ(missing->Error, absent + ": cannot read (no such file)");

    // The file is there and readable, but its kind does not fit the requested type. The message
    // names the kind from the catalog.
    auto notPicture = LoadAndRun<engine::Picture>("GameConfig");
    EXPECT_EQ(notPicture->Error, "a json asset is not a picture");
    auto notSound = LoadAndRun<engine::AudioClip>("Assets/Vantrell/Tumblewick/Res/Img/x.png");
    EXPECT_EQ(notSound->Error, "a image asset is not a sound");
}

TEST_F(AssetLoaderTest, CorruptPictureAndTemplateFail)
{
    // The loader already exists when the files are replaced, so the failures below also show that
    // contents are read when a load runs and not when the loader is built.
    folder.Write("img/x.png", "not a png");
    // Well-formed JSON with a number as the node's name, so it is the reading of the template that
    // fails and not the parsing.
    folder.Write("levels/Level7.json", R"({"nodes": [{"name": 3}]})");
    LogCapture log;
    auto picture = LoadAndRun<engine::Picture>("Assets/Vantrell/Tumblewick/Res/Img/x.png");
    EXPECT_FALSE(picture->Succeeded);
    EXPECT_EQ(picture->Error.rfind("img/x.png: not a readable PNG picture", 0), 0u);
    auto level = LoadAndRun<engine::NodeTemplate>("Level7");
    EXPECT_FALSE(level->Succeeded);
    EXPECT_NE(level->Error.find("levels/Level7.json"), std::string::npos) << level->Error;
}

TEST_F(AssetLoaderTest, ScenesLoadAdditivelyOrAsTheOnlyScene)
{
    engine::Scene* launch = engine.world.CreateScene("Launch");
    engine.world.SetActiveScene(launch);
    // The launch scene is freed at the end of the frame that unloads it; after that only its id is safe to use.
    const std::uint64_t launchId = launch->Id();
    engine::Node* survivor = engine.world.CreateNode("Survivor");
    // Takes the node out of reach of the single load further down, which unloads the scenes around
    // it.
    engine.world.DontDestroyOnLoad(survivor);

    std::vector<SceneOperation> done;
    // All four scene loads report into one list, so an operation's index follows the order of the
    // requests.
    auto record = [&done](const SceneOperation& op) { done.push_back(op); };
    loader->LoadScene("Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage", LoadSceneMode::Additive, record);
    engine.Frame();
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(done[0].Succeeded);
    EXPECT_EQ(done[0].Result->Name(), "Gameplay");
    EXPECT_EQ(done[0].Mode, LoadSceneMode::Additive);
    EXPECT_EQ(done[0].Name, "LoadScene(Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage -> scenes/Gameplay.json)");
    // An additive load brings its nodes into the world but leaves the active scene as it was.
    EXPECT_EQ(engine.world.ActiveScene(), launch);
    EXPECT_TRUE(launch->IsLoaded());
    EXPECT_NE(engine.world.FindNode("GameStart"), nullptr);

    // A single load replaces both the launch scene and the one added before it, and makes the new
    // scene active, all within one frame.
    loader->LoadScene("Assets/Vantrell/Tumblewick/Scenes/Level.stage", LoadSceneMode::Single, record);
    engine.Frame();
    ASSERT_EQ(done.size(), 2u);
    ASSERT_TRUE(done[1].Succeeded);
    EXPECT_EQ(engine.world.ActiveScene(), done[1].Result);
    for (const engine::Scene* scene : engine.world.LoadedScenes()) {
        EXPECT_NE(scene->Id(), launchId) << scene->Name();
    }
    EXPECT_EQ(engine.world.GetSceneByName("Launch"), nullptr);
    EXPECT_EQ(engine.world.FindNode("GameStart"), nullptr);
    EXPECT_NE(engine.world.FindNode("LevelRoot"), nullptr);
    EXPECT_EQ(engine.world.FindNode("Survivor"), survivor) << "kept-alive nodes survive a single load";

    // Opened only now, so the count at the end covers just the two failing loads.
    LogCapture log;
    // The catalog has no Menu scene, and Level7 in the next request is a template. Both fail in
    // the same frame.
    loader->LoadScene("Assets/Vantrell/Tumblewick/Scenes/Menu.stage", LoadSceneMode::Single, record);
    loader->LoadScene("Level7", LoadSceneMode::Additive, record);
    engine.Frame();
    ASSERT_EQ(done.size(), 4u);
    EXPECT_FALSE(done[2].Succeeded);
    EXPECT_EQ(done[3].Error, "a template asset is not a scene");
    EXPECT_TRUE(done[1].Result->IsLoaded()) << "a failed single load unloads nothing";
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(AssetLoaderTest, TasksAwaitLoads)
{
    engine::Installed<engine::TaskScheduler> scheduler(engine.loop);
    // The loader is a parameter and not a capture, because a coroutine lambda's captures live in
    // the lambda object while its parameters are kept in the coroutine's own frame.
    auto load = [](AssetLoader& assets) -> engine::Task<int> {
        auto op = co_await assets.LoadAssetAsync<nlohmann::json>("GameConfig");
        // The -1 marks a failed load, so the 5 expected below can only come from the file.
        co_return op.Succeeded ? (*op.Result)["DefaultCash"].get<int>() : -1;
    };
    engine::Task<int> task = load(*loader);
    // The load does not complete inline, so the task is still suspended at its co_await until
    // frames run.
    EXPECT_FALSE(task.IsDone());
    engine.Frames(2);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 5);
}

TEST_F(AssetLoaderTest, DestroyedLoaderDropsPendingLoads)
{
    bool called = false;
    loader->LoadAsset<nlohmann::json>("GameConfig",
                                      [&called](const AssetOperation<nlohmann::json>&) { called = true; });
    // The request is still waiting when the loader goes. The frame after it shows that the loop no
    // longer calls into the destroyed loader and that the callback is dropped, not called with a
    // failure.
    loader.reset();
    engine.Frame();
    EXPECT_FALSE(called);
    // The fixture's loader was the only one installed, so none is current once it is gone.
    EXPECT_EQ(AssetLoader::Current(), nullptr);
}

} // namespace
