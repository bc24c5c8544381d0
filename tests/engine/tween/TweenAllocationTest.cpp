/*
 * Checks that path tweens reuse their memory once a first round has grown it. The same hundred
 * moves run twice on the same nodes, and the allocation counter is opened only for the second
 * round. The manager is updated directly with a rising absolute time, so no frame loop work falls
 * inside the measured stretch.
 */
#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/tween/TweenManager.hpp>

#include "AllocationCounter.hpp"
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Starts a move of every figure along a five-point arc, as the board does on every move.
int StartMoves(engine::TweenManager& tweens, const std::vector<engine::Node*>& figures, int& landed)
{
    const std::array<glm::vec3, 5> arc{{{0, 0.5f, 0}, {0, 2, 0}, {1, 3.25f, 0}, {2, 2, 0}, {2, 0.15f, 0}}};
    for (engine::Node* figure : figures) {
        tweens.Path(figure->GetHandle(), arc, 0.5f, engine::PathType::CatmullRom, 1).OnComplete([&landed] {
            ++landed;
        });
    }
    return static_cast<int>(figures.size());
}

TEST(TweenAllocation, RunningAndRestartingPathTweensAllocatesNothing)
{
    gs::test::EngineFixture engine;
    engine::Installed<engine::TweenManager> tweens(engine.loop);
    std::vector<engine::Node*> figures;
    for (int i = 0; i < 100; ++i) {
        figures.push_back(engine.world.CreateNode("figure"));
    }
    int landed = 0;
    StartMoves(tweens, figures, landed);
    // The first round grows the pool and the path buffers.
    double time = 0.0;
    // Sixty updates cover 1 s, twice the tween duration, so the first round has finished before
    // the second starts.
    for (int i = 0; i < 60; ++i) {
        tweens.Update(time += 1.0 / 60.0);
    }
    ASSERT_EQ(landed, 100);

    gs::test::AllocationCounter allocations;
    StartMoves(tweens, figures, landed);
    for (int i = 0; i < 60; ++i) {
        tweens.Update(time += 1.0 / 60.0);
    }
    // Without this check a second round that never ran would also count zero allocations.
    EXPECT_EQ(landed, 200);
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
