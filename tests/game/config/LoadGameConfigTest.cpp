/*
 * Runs GameConfig::LoadGameConfig against a temporary content folder and an asset loader. The
 * catalogue maps the address "GameConfig" to a file, the returned task finishes while frames are
 * run, and its result is a configuration or null. Only a loader that was never installed shows up
 * as an exception.
 */
#include "game/config/GameConfig.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/base/Installed.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/task/TaskScheduler.hpp>

#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "TempContentFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Game::Config::GameConfig;
using gs::test::LogCapture;

class LoadGameConfigTest : public ::testing::Test {
protected:
    // The catalogue must be on disk before the loader is built from it. Calling this again
    // replaces the previous loader.
    void Start(const char* catalog)
    {
        folder.Write("catalog.json", catalog);
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(folder.Root()).Value(), registry);
    }

    gs::test::TempContentFolder folder;
    gs::test::EngineFixture engine;
    engine::Installed<engine::TaskScheduler> scheduler{engine.loop};
    engine::ComponentRegistry registry;
    // Declared last and therefore destroyed first, while the engine, scheduler and registry it was
    // built with still exist.
    std::optional<engine::Installed<engine::AssetLoader>> loader;
};

TEST_F(LoadGameConfigTest, YieldsTheConfigurationInALaterFrame)
{
    Start(R"({"assets": [{"address": "GameConfig", "file": "GameConfig.json", "kind": "json"}]})");
    // One member is enough: missing fields keep their defaults and do not make the load fail.
    folder.Write("GameConfig.json", R"({"DefaultCash": 70})");
    LogCapture log;
    auto task = GameConfig::LoadGameConfig();
    EXPECT_FALSE(task.IsDone());
    engine.Frames(2);
    ASSERT_TRUE(task.IsDone());
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->DefaultCash, 70);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "【GameConfig】加载失败"));
}

TEST_F(LoadGameConfigTest, FailuresYieldNone)
{
    struct Case {
        const char* catalog;
        const char* file;
    };
    // In order: an unknown address, broken JSON, JSON that is not an object, and a path leading
    // out of the content folder. Callers see the same null for each.
    const Case cases[] = {
        {R"({"assets": []})", "{}"},
        {R"({"assets": [{"address": "GameConfig", "file": "GameConfig.json", "kind": "json"}]})", "{ not json"},
        {R"({"assets": [{"address": "GameConfig", "file": "GameConfig.json", "kind": "json"}]})", "[]"},
        {R"({"assets": [{"address": "GameConfig", "file": "../../etc/passwd", "kind": "json"}]})", "{}"},
    };
    for (const Case& c : cases) {
        Start(c.catalog);
        folder.Write("GameConfig.json", c.file);
        LogCapture log;
        auto task = GameConfig::LoadGameConfig();
        engine.Frames(2);
        ASSERT_TRUE(task.IsDone()) << c.catalog << c.file;
        EXPECT_EQ(task.Result(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "【GameConfig】加载失败")) << c.catalog << c.file;
    }
}

TEST(LoadGameConfigWiringTest, NoLoaderThrowsToTheAwaiter)
{
    // With no loader the task ends at once and keeps the exception until Result is called.
    auto task = GameConfig::LoadGameConfig();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::logic_error);
}

} // namespace
