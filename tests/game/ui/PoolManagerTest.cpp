/*
 * Exercises the coin pool of PoolManager with a template parsed from JSON text instead of an asset
 * file. An empty pool instantiates the template under the coin root, a returned coin is hidden and
 * handed out again, and clearing forgets the idle coins without destroying them. Other tests take
 * away the root, the template or the CoinItem, and check how Instance() finds or creates the
 * manager. The fixture sets root and template before RunStarts, and the tests use the pool after
 * it.
 */
#include "game/ui/PoolManager.hpp"

#include "LogCapture.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include <gtest/gtest.h>

namespace {

using Game::Managers::PoolManager;
using Game::UI::Hud::CoinItem;

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parser resolves component types by name through this registry, so registration has
        // to precede Parse.
        _registry.Register<CoinItem>("CoinItem");
        _manager = _world.CreateNode("PoolManager")->AddComponent<PoolManager>();
        _root = _world.CreateNode("CoinRoot");
        _manager->coinRoot = _root->GetHandle();
        _manager->coinPrefab = Parse(R"({"nodes": [{"name": "Coin", "components": [{"type": "CoinItem"}]}]})");
        _world.RunStarts();
    }

    std::shared_ptr<const engine::NodeTemplate> Parse(const char* text)
    {
        auto result = engine::NodeTemplate::Parse(text, "Coin.json", _registry);
        EXPECT_TRUE(result.Ok()) << result.Error();
        return result.Value();
    }

    engine::Installed<engine::World> _world;
    engine::ComponentRegistry _registry;
    PoolManager* _manager = nullptr;
    engine::Node* _root = nullptr;
};

TEST_F(PoolManagerTest, AnEmptyCoinPoolSpawnsUnderTheRootAndReusesReturnedCoins)
{
    ASSERT_NE(_manager->CoinPool(), nullptr);
    CoinItem* coin = _manager->CoinPool()->Pop();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetNode().Parent(), _root);
    EXPECT_TRUE(coin->GetNode().ActiveSelf());

    bool landed = false;
    coin->SetCoinInfo(true, [&landed] { landed = true; });
    // Returning the coin drops its completion callback without running it, so a reused coin cannot
    // fire the action of its previous use.
    _manager->CoinPool()->Push(coin);
    EXPECT_FALSE(coin->GetNode().ActiveSelf());
    EXPECT_FALSE(coin->aniCompleteAction);
    EXPECT_EQ(_manager->CoinPool()->Pop(), coin);
    EXPECT_EQ(_root->ChildCount(), 1);
    EXPECT_FALSE(landed);
}

TEST_F(PoolManagerTest, ClearLeavesIdleCoinsHiddenInTheScene)
{
    CoinItem* a = _manager->CoinPool()->Pop();
    CoinItem* b = _manager->CoinPool()->Pop();
    _manager->CoinPool()->Push(a);
    _manager->CoinPool()->Push(b);
    _manager->CoinPool()->Clear();
    EXPECT_EQ(_manager->CoinPool()->Count(), 0);
    EXPECT_EQ(_root->ChildCount(), 2);
    EXPECT_FALSE(a->GetNode().ActiveSelf());
    EXPECT_FALSE(b->GetNode().ActiveSelf());
}

TEST_F(PoolManagerTest, NoCoinWithoutTemplateOrRoot)
{
    _manager->coinRoot = {};
    EXPECT_EQ(_manager->CreateCoin(), nullptr);
    _manager->coinRoot = _root->GetHandle();
    _manager->coinPrefab = nullptr;
    EXPECT_EQ(_manager->CreateCoin(), nullptr);
    EXPECT_EQ(_root->ChildCount(), 0);
}

TEST_F(PoolManagerTest, ATemplateWithoutACoinIsAnErrorNamingTheFile)
{
    gs::test::LogCapture log;
    _manager->coinPrefab = Parse(R"({"nodes": [{"name": "NotACoin"}]})");
    EXPECT_EQ(_manager->CreateCoin(), nullptr);
    // The file name in the message is the one given to Parse.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolManager: the coin template Coin.json has no CoinItem"));
}

TEST_F(PoolManagerTest, InstanceFindsTheSceneManagerAndRecordsIt)
{
    EXPECT_EQ(PoolManager::Instance(), _manager);
    // A later manager does not displace the one already found.
    _world.CreateNode("Second")->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::Instance(), _manager);
}

TEST(PoolManager, InstanceMakesAKeptHostManagerWhenNoneExists)
{
    engine::Installed<engine::World> world;
    PoolManager* made = PoolManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode().Name(), "HostManager");
    EXPECT_EQ(PoolManager::Instance(), made);
    // A manager made this way has been given neither root nor template, so it yields no coin.
    EXPECT_EQ(made->CreateCoin(), nullptr);
}

} // namespace
