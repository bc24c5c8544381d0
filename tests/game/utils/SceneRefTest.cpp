/*
 * Checks that a SceneRef yields its scene only while that scene is loaded in the installed world,
 * yet keeps the name afterwards.
 */
#include "game/utils/SceneRef.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <gtest/gtest.h>

TEST(SceneRef, ReadsTheSceneWhileLoadedAndNothingAfterUnload)
{
    engine::Installed<engine::World> world;
    engine::Scene* level = world.CreateScene("Level");
    const SceneRef ref(level);
    EXPECT_EQ(ref.Get(), level);
    EXPECT_TRUE(ref.IsLoaded());

    world.UnloadScene(level);
    EXPECT_EQ(ref.Get(), nullptr);
    world.FlushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Name(), "Level");
}

TEST(SceneRef, EmptyOrFromAnotherWorldReadsNothing)
{
    EXPECT_EQ(SceneRef().Get(), nullptr);
    SceneRef stale;
    {
        engine::Installed<engine::World> first;
        // `stale` outlives the world that made its scene, and a scene of the same name in the
        // second world must not satisfy it.
        stale = SceneRef(first.CreateScene("Level"));
    }
    engine::Installed<engine::World> second;
    second.CreateScene("Level");
    EXPECT_EQ(stale.Get(), nullptr);
}
