// When the fronts may sleep between frames: the loop's next deadline as the services ask for frames, and the
// pacing the desktop and the web fronts apply to it.
#include "IdlePacing.hpp"
#include "Runtime.hpp"

#include "TempContentFolder.hpp"

#include <engine/audio/NullAudioBackend.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/task/Task.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/tween/TweenManager.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using engine::FrameLoop;
using gs::app::IdlePacing;

constexpr double Frame = 1.0 / 60.0;

TEST(IdlePacingTest, SleepsUntilTheDeadlineWithinItsLimitAndNeverBeforeTheFrameIsDue)
{
    struct Case {
        const char* name;
        double deadline;
        bool held;
        double wake;
    };
    // The last frame ran at 10 s; the frame rate allows the next at 10.016 s.
    const double last = 10.0;
    const double due = 10.016;
    const Case cases[] = {
        {"something moves", last, false, due},
        {"due before the frame", 10.01, false, due},
        {"a timer in 0.2 s", 10.2, false, 10.2},
        {"a timer in 3 s, shown", 13.0, false, last + IdlePacing::ShownLimitSeconds},
        {"a timer in 3 s, minimised", 13.0, true, 13.0},
        {"nothing due, shown", FrameLoop::NoDeadline, false, last + IdlePacing::ShownLimitSeconds},
        {"nothing due, minimised", FrameLoop::NoDeadline, true, last + IdlePacing::HeldLimitSeconds},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(IdlePacing::WakeTime(due, c.deadline, last, c.held), c.wake) << c.name;
    }
    // The browser's animation frame at 10.1 s, a timer due at 10.2 s: skipped; at 10.2 s: run.
    EXPECT_GT(IdlePacing::WakeTime(10.1, 10.2, last, false), 10.1);
    EXPECT_LE(IdlePacing::WakeTime(10.2, 10.2, last, false), 10.2);
}

class IdleFramesTest : public ::testing::Test {
protected:
    IdleFramesTest()
    {
        folder.Write("catalog.json", R"({"assets": []})");
        gs::app::RuntimeBackends backends;
        backends.clock = &clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = std::make_unique<engine::NullAudioBackend>();
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
        backends.contentRoot = folder.Root();
        runtime = std::make_unique<gs::app::Runtime>(std::move(backends));
        runtime->Render().SetDrawOnlyChanges(true);
        // The launch scene is missing from this catalog: the world stays empty and still.
        EXPECT_TRUE(runtime->Start());
        for (int i = 0; i < 3; ++i) {
            RunFrame();
        }
    }

    void RunFrame()
    {
        clock.Advance(Frame);
        runtime->RunFrame();
    }
    double Now() const { return clock.RealtimeSinceStartup(); }
    FrameLoop& Loop() { return runtime->Loop(); }

    gs::test::TempContentFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<gs::app::Runtime> runtime;
};

TEST_F(IdleFramesTest, EachServiceAsksForTheFramesItNeedsAndAStillGameForNone)
{
    ASSERT_EQ(Loop().NextDeadline(), FrameLoop::NoDeadline) << "nothing moves, nothing is due";

    float value = 0.0f;
    std::optional<engine::Task<void>> task;
    struct Case {
        const char* name;
        std::function<void()> start;
        // Seconds from the end of the frame after `start` to the deadline; nullopt: no deadline.
        std::optional<double> in;
    };
    const Case cases[] = {
        {"a task waiting 2 s", [&] { task = []() -> engine::Task<void> { co_await engine::Delay(2000); }(); },
         2.0 - Frame},
        {"a task waiting frames", [&] { task = []() -> engine::Task<void> { co_await engine::Frames(2); }(); }, 0.0},
        {"a tween",
         [&] { engine::TweenManager::Require().Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 2.0f); },
         0.0},
        {"a tween while the game is paused",
         [&] {
             engine::TweenManager::Require().Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 2.0f);
             Loop().SetTimeScale(0.0);
         },
         std::nullopt},
        {"a frame asked of the render system", [&] { runtime->Render().RequestFrame(); }, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        RunFrame();
        if (c.in) {
            EXPECT_NEAR(Loop().NextDeadline() - Now(), *c.in, 1e-6);
        } else {
            EXPECT_EQ(Loop().NextDeadline(), FrameLoop::NoDeadline);
        }
        // Everything started runs out (a paused game goes on again), and a still game asks for nothing.
        Loop().SetTimeScale(1.0);
        clock.Advance(3.0);
        for (int i = 0; i < 4; ++i) {
            RunFrame();
        }
        ASSERT_TRUE(!task || task->IsDone());
        EXPECT_EQ(Loop().NextDeadline(), FrameLoop::NoDeadline);
    }

    // Game time stands still at scale 0, runs half as fast at 0.5.
    Loop().SetTimeScale(0.0);
    RunFrame();
    Loop().WakeAfterGameTime(3.0);
    EXPECT_EQ(Loop().NextDeadline(), FrameLoop::NoDeadline);
    Loop().SetTimeScale(0.5);
    RunFrame();
    Loop().WakeAfterGameTime(3.0);
    EXPECT_NEAR(Loop().NextDeadline() - Now(), 6.0, 1e-9);
}

TEST_F(IdleFramesTest, InputBetweenFramesWakesASleepingLoopAtOnce)
{
    Loop().WakeAfter(4.0);
    ASSERT_GT(IdlePacing::WakeTime(Now() + Frame, Loop().NextDeadline(), Now(), false), Now() + Frame);
    // The front sleeps; the window system delivers a press meanwhile.
    clock.Advance(0.1);
    runtime->Input().PointerDown(0, {10.0f, 10.0f});
    EXPECT_LE(Loop().NextDeadline(), Now());
    EXPECT_DOUBLE_EQ(IdlePacing::WakeTime(Now(), Loop().NextDeadline(), Now() - 0.1, false), Now());
    // While the pointer is held the frames go on (a drag may start); released and answered, none.
    RunFrame();
    RunFrame();
    EXPECT_LE(Loop().NextDeadline(), Now());
    runtime->Input().PointerUp(0, {10.0f, 10.0f});
    RunFrame();
    RunFrame();
    EXPECT_EQ(Loop().NextDeadline(), FrameLoop::NoDeadline);
}

} // namespace
