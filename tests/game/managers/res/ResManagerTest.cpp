/*
 * Checks how resource kinds and names become catalogue addresses, and how assets, pictures and
 * scenes are loaded through them. The fixture writes a small content folder and installs a loader
 * over it, which the shared ResManager instance then uses. Requests are answered in a later frame,
 * so the tests ask first, change or check something while the load is pending, and then step one
 * frame. Names left out of the catalogue exercise the failure paths.
 */
#include "game/managers/res/ResManager.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/audio/AudioClip.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Scene.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LoadSceneMode;
using Game::Managers::ResManager;
using Game::Managers::ResType;
using gs::test::LogCapture;
using gs::test::TempContentFolder;

// Stands in for the UI image widget.
class FakeImage final : public engine::Component {
public:
    // Keeps the picture handed over when a load arrives; until then the pointer stays null, which
    // is how a test tells that nothing was shown.
    void SetPicture(std::shared_ptr<const engine::Picture> picture) { shown = std::move(picture); }
    std::shared_ptr<const engine::Picture> shown;
};

class ResManagerTest : public ::testing::Test {
protected:
    ResManagerTest()
    {
        // The addresses must match what ResManager builds from kind and name. Level 8 and the
        // scene "Level" have no entry, so loading them fails.
        folder.Write("catalog.json", R"({"assets": [
          {"address": "Level7", "file": "levels/Level7.json", "kind": "template"},
          {"address": "Assets/Vantrell/Tumblewick/Res/Img/skin1.png", "file": "img/skin1.png", "kind": "image"},
          {"address": "Assets/Vantrell/Tumblewick/Res/Audio/WAV/BGM.wav", "file": "audio/BGM.wav", "kind": "audio"},
          {"address": "Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage", "file": "scenes/Gameplay.json",
           "kind": "scene"}]})");
        folder.Write("levels/Level7.json", R"({"nodes": [{"name": "Level7"}]})");
        folder.Write("img/skin1.png", TempContentFolder::TinyPng());
        folder.Write("audio/BGM.wav", TempContentFolder::SilentWav(10));
        folder.Write("scenes/Gameplay.json", R"({"nodes": [{"name": "GameStart"}]})");
        // The catalogue is read from disk at this point, so all files have to be written first.
        // The loader stays installed until the fixture is destroyed.
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(folder.Root()).Value(), registry);
    }

    ResManager& res = ResManager::Instance();
    TempContentFolder folder;
    gs::test::EngineFixture engine;
    engine::ComponentRegistry registry;
    std::optional<engine::Installed<engine::AssetLoader>> loader;
};

TEST_F(ResManagerTest, AddressesByKind)
{
    struct Case {
        ResType type;
        const char* name;
        const char* address;
    };
    // A level name is appended to "Level", so "7" gives "Level7". Sounds and images get their
    // folder in front and bring their own extension, while a plain prefab name is used unchanged.
    const Case cases[] = {
        {ResType::LevelPrefab, "7", "Level7"},
        {ResType::Audio, "BGM.wav", "Assets/Vantrell/Tumblewick/Res/Audio/WAV/BGM.wav"},
        {ResType::Img, "skin1.png", "Assets/Vantrell/Tumblewick/Res/Img/skin1.png"},
        {ResType::Prefab, "CoinItem", "CoinItem"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(res.GetAddress(c.type, c.name), c.address);
    }
}

TEST_F(ResManagerTest, LoadAssetSyncCallsBackInALaterFrameOnSuccessOnly)
{
    // The callbacks append in the order they run, so one list shows both the order of arrival and
    // the absence of a call.
    std::vector<std::string> calls;
    res.LoadAssetSync<engine::NodeTemplate>(ResType::LevelPrefab, "7",
                                            [&](bool ok, std::shared_ptr<const engine::NodeTemplate> level) {
                                                ASSERT_TRUE(ok);
                                                calls.push_back(level->Roots()[0].name);
                                            });
    res.LoadAssetSync<engine::AudioClip>(ResType::Audio, "BGM.wav",
                                         [&](bool ok, std::shared_ptr<const engine::AudioClip> clip) {
                                             calls.push_back(ok && clip ? "clip" : "no clip");
                                         });
    // This callback ignores its flag on purpose: if a failed load called back at all, "Level8"
    // would appear in the list.
    res.LoadAssetSync<engine::NodeTemplate>(
        ResType::LevelPrefab, "8",
        [&](bool, std::shared_ptr<const engine::NodeTemplate>) { calls.push_back("Level8"); });
    // Despite the method's name nothing has been called back yet; the results come with the next
    // frame, in the order of the requests.
    EXPECT_TRUE(calls.empty());
    LogCapture log;
    engine.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"Level7", "clip"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load res: LoadAsset(Level8)"));
}

TEST_F(ResManagerTest, LoadImgShowsThePictureWhileTheImageExists)
{
    engine::Node* kept = engine.world.CreateNode("Kept");
    engine::Node* gone = engine.world.CreateNode("Gone");
    FakeImage* keptImage = kept->AddComponent<FakeImage>();
    FakeImage* goneImage = gone->AddComponent<FakeImage>();
    // LoadImg takes the bare name, so "skin1" must end up at the catalogue's skin1.png address.
    res.LoadImg(keptImage, "skin1");
    res.LoadImg(goneImage, "skin1");
    // One image goes while both loads are pending. Its picture must be dropped on arrival without
    // touching the destroyed component, and the other image must still get its own.
    engine.world.Destroy(gone);
    engine.world.FlushDestroys();

    engine.Frame();
    ASSERT_NE(keptImage->shown, nullptr);
    EXPECT_EQ(keptImage->shown->Width(), 2);
}

TEST_F(ResManagerTest, LoadSceneLogsAndCallsBackWithTheAskedMode)
{
    LogCapture log;
    std::vector<std::string> scenes;
    // The mode is recorded as a suffix, "+" for additive and "!" otherwise, so "Gameplay+" proves
    // both the scene and the mode.
    auto record = [&scenes](engine::Scene* scene, LoadSceneMode mode) {
        scenes.push_back(scene->Name() + (mode == LoadSceneMode::Additive ? "+" : "!"));
    };
    res.LoadScene("Gameplay", LoadSceneMode::Additive, record);
    // This scene is not in the catalogue: the request is logged like the first, but ends in an
    // error line and no callback.
    res.LoadScene("Level", LoadSceneMode::Additive, record);
    engine.Frame();

    EXPECT_EQ(scenes, std::vector<std::string>{"Gameplay+"});
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"加载资源包Assets/Vantrell/Tumblewick/Scenes/Gameplay.stage",
                                        "加载资源包Assets/Vantrell/Tumblewick/Scenes/Level.stage"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "加载场景失败Assets/Vantrell/Tumblewick/Scenes/Level.stage"));
}

// A plain TEST without the fixture, so no loader is installed. The call itself throws; the problem
// is not left to a later frame or a callback.
TEST(ResManagerWiringTest, NoLoaderIsAWiringError)
{
    EXPECT_THROW(ResManager::Instance().LoadScene("Gameplay", LoadSceneMode::Single), std::logic_error);
}

} // namespace
