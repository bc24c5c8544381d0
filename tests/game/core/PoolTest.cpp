/*
 * Checks a first-in, first-out pool of reusable objects. Push resets an object and makes it
 * available, and Pop hands out the oldest one, falls back to the factory if there is one, or
 * returns null. The pool does not own its objects.
 */
#include "game/pool/Pool.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Coin : Game::IPoolElement {
    int resets = 0;
    void PoolReset() override { ++resets; }
};

TEST(Pool, PopReturnsTheLongestWaitingObject)
{
    Game::Pool<Coin> pool;
    Coin a, b;
    pool.Push(&a);
    pool.Push(&b);
    EXPECT_EQ(pool.Pop(), &a);
    EXPECT_EQ(pool.Pop(), &b);
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(a.resets, 1);
}

TEST(Pool, TheFactoryServesOnlyWhenNothingIsIdle)
{
    std::vector<std::unique_ptr<Coin>> made;
    // The vector owns the coins; the pool receives plain pointers.
    Game::Pool<Coin> pool([&made] { return made.emplace_back(std::make_unique<Coin>()).get(); });
    Coin* first = pool.Pop();
    ASSERT_NE(first, nullptr);
    pool.Push(first);
    EXPECT_EQ(pool.Pop(), first);
    EXPECT_EQ(made.size(), 1u);
}

TEST(Pool, ClearForgetsIdleObjectsWithoutResettingThem)
{
    Game::Pool<Coin> pool;
    Coin a;
    pool.Push(&a);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    // The single reset comes from Push; Clear adds none.
    EXPECT_EQ(a.resets, 1);
    EXPECT_THROW(pool.Push(nullptr), std::invalid_argument);
}

} // namespace
