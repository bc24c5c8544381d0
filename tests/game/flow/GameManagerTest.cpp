/*
 * Exercises a GameManager by itself, without the full runtime: reading the saved model, the
 * network query with its callback, the selected-player event and the clearing of the remembered
 * column. Managers are built from a model or from a configuration, and saved data passes between
 * them through a preferences store held in memory. The application settings and ReportManager are
 * reached through static calls, so the fixture resets them around the tests to keep one test's
 * values out of the next.
 */
#include "game/managers/GameManager.hpp"

#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/report/ReportManager.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <engine/base/Application.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::NetworkReachability;
using Game::Managers::GameManager;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ReportManager::ResetForTests(); }
    void TearDown() override
    {
        engine::Application::Reset();
        ReportManager::ResetForTests();
    }

    // As a member, the store is installed before SetUp runs and removed only after TearDown. The
    // test framework builds a new fixture for each test, so each one starts with an empty store.
    engine::Installed<engine::PrefsStore> store{std::make_unique<engine::MemoryPrefsBackend>()};
};

TEST_F(GameManagerTest, ConstructorLoadsTheSavedModel)
{
    GameManager first(std::make_shared<Game::Domain::GameModel>());
    first.Model->TrulyLevel = 7;
    first.Model->Save();

    // This manager is given only a configuration, so the 7 can reach it solely through the store
    // that Save wrote to.
    auto config = std::make_shared<Game::Config::GameConfig>();
    config->Players.resize(1);
    GameManager manager(config);
    ASSERT_NE(manager.Model, nullptr);
    EXPECT_EQ(manager.Model->TrulyLevel, 7);
}

TEST_F(GameManagerTest, IsInternetCallsTheNoNetworkCallbackOnlyWithoutNetwork)
{
    struct Case {
        NetworkReachability reachability;
        bool expected;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const Case& c : cases) {
        GameManager manager(std::make_shared<Game::Domain::GameModel>());
        int calls = 0;
        manager.ON_NO_INTERNET = [&calls] { ++calls; };
        engine::Application::SetInternetReachability(c.reachability);
        EXPECT_EQ(manager.IsInternet(), c.expected);
        // The count is exact: one query without network must call back once, not merely at least
        // once.
        EXPECT_EQ(calls, c.expected ? 0 : 1);
    }
}

// ON_NO_INTERNET is left unset here, so the query has to cope with an empty callback.
TEST_F(GameManagerTest, IsInternetWithoutACallbackStillAnswersFalse)
{
    GameManager manager(std::make_shared<Game::Domain::GameModel>());
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(manager.IsInternet());
}

struct SkinListener {
    int calls = 0;
    void OnChanged() { ++calls; }
};

TEST_F(GameManagerTest, FireSelectedPlayerChangedReachesSubscribersUntilTheyLeave)
{
    GameManager manager(std::make_shared<Game::Domain::GameModel>());
    // Firing with no subscriber must do no harm. Of the three calls in this test only the second
    // falls between Add and Remove, hence the expected count of 1.
    manager.FireSelectedPlayerChanged();

    SkinListener listener;
    auto callback = engine::Delegate<void()>::Bind<&SkinListener::OnChanged>(&listener);
    manager.ON_SELECTED_PLAYER_CHANGED().Add(callback);
    manager.FireSelectedPlayerChanged();
    manager.ON_SELECTED_PLAYER_CHANGED().Remove(callback);
    manager.FireSelectedPlayerChanged();
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(GameManagerTest, DisposeForgetsThePreviousColumn)
{
    engine::Installed<engine::World> world;
    auto* column = world.CreateNode("Column")->AddComponent<Game::Level::ColumnController>();
    GameManager manager(std::make_shared<Game::Domain::GameModel>());
    manager.PreColumn = engine::Handle<Game::Level::ColumnController>(column);
    // Proves that the handle was set, since otherwise the check after Dispose would pass on a
    // handle that had been empty from the start.
    ASSERT_EQ(manager.PreColumn.Get(), column);
    manager.Dispose();
    EXPECT_FALSE(manager.PreColumn);
}

} // namespace
