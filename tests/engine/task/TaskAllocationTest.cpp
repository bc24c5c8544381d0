/*
 * Checks that a hundred endless tasks, cycling through frame, physics and delay waits, resume
 * without touching the heap once they are running.
 */
#include <engine/base/Installed.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/task/Task.hpp>
#include <engine/task/TaskScheduler.hpp>

#include "AllocationCounter.hpp"
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

engine::Task<void> Loop(int& wakes)
{
    for (;;) {
        co_await engine::NextFrame();
        co_await engine::NextPhysicsStep();
        co_await engine::Delay(10);
        ++wakes;
    }
}

TEST(TaskAllocation, ResumingWaitingTasksAllocatesNothing)
{
    gs::test::EngineFixture engine;
    engine::Installed<engine::TaskScheduler> scheduler(engine.loop);
    int wakes = 0;
    for (int i = 0; i < 100; ++i) {
        Loop(wakes);
    }
    // Starting the tasks and their first waits may allocate, so these frames run before the
    // counter exists. Comparing wakes with warmed shows the counted frames really resumed
    // something.
    engine.Frames(10, 0.02);
    const int warmed = wakes;

    gs::test::AllocationCounter allocations;
    engine.Frames(30, 0.02);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(wakes, warmed);
}

} // namespace
