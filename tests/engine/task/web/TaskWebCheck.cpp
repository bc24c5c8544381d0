// The browser build's coroutines: waits, awaiting a failing task, teardown, and a path tween, on the frame loop.
#include <engine/base/EngineLog.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/task/Task.hpp>
#include <engine/task/TaskCompletionSource.hpp>
#include <engine/task/TaskScheduler.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/tween/TweenManager.hpp>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

// Check counts failed conditions here instead of stopping, so one run can report several broken
// checks; main turns a nonzero count into exit code 1.
int failures = 0;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

// The wait forces a real suspension, so Parent receives the 2 through a resume and not from a call
// that finished at once.
engine::Task<int> Child()
{
    co_await engine::NextFrame();
    co_return 2;
}

engine::Task<void> Fails()
{
    // The 50 is in milliseconds: main gives it ten frames of 0.02 s. The throw follows a
    // suspension, so it reaches Parent through co_await, not through the call itself.
    co_await engine::Delay(50);
    throw std::runtime_error("boom");
}

// Both references are used after suspensions, so the caller must keep source and caught alive
// until the coroutine has finished.
engine::Task<int> Parent(engine::TaskCompletionSource<int>& source, bool& caught)
{
    const int two = co_await Child();
    try {
        co_await Fails();
    } catch (const std::runtime_error&) {
        caught = true;
    }
    co_await engine::NextPhysicsStep();
    co_return two + co_await source.GetCompletion();
}

engine::Task<void> Forever()
{
    for (;;) {
        co_await engine::NextFrame();
    }
}

} // namespace

int main()
{
    engine::EngineLog::SetEcho(false);
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::World> world;
    engine::Installed<engine::FrameLoop> loop(clock);
    {
        // Leaving this block tears down the tweens and then the scheduler, with Forever still
        // suspended, while loop, world and clock still exist.
        engine::Installed<engine::TaskScheduler> scheduler(loop);
        engine::Installed<engine::TweenManager> tweens(loop);
        engine::TaskCompletionSource<int> source;
        bool caught = false;
        engine::Task<int> parent = Parent(source, caught);
        // The returned task is dropped, yet the coroutine must keep running: the final frame count
        // includes it.
        Forever();
        engine::Node* node = world.CreateNode("figure");
        const std::array<glm::vec3, 2> points{{{0, 2, 0}, {2, 2, 0}}};
        bool landed = false;
        tweens.Path(node->GetHandle(), points, 0.5f, engine::PathType::CatmullRom, 1).OnComplete([&] {
            landed = true;
        });
        for (int i = 0; i < 10; ++i) {
            clock.Advance(0.02);
            loop.RunFrame();
        }
        Check(caught, "awaiting a failing task throws into the awaiter");
        Check(!parent.IsDone(), "waits for the completion");
        source.SetResult(40);
        clock.Advance(0.02);
        loop.RunFrame();
        Check(parent.IsDone() && parent.Result() == 42, "completion resumes in the Resume phase");
        // Eleven frames have covered 0.22 s so far; twenty more reach 0.62 s, past the path's 0.5
        // s.
        for (int i = 0; i < 20; ++i) {
            clock.Advance(0.02);
            loop.RunFrame();
        }
        Check(landed && node->Position().x == 2.0f, "path tween lands at its duration");
        // The finished parent still counts because its Task variable is in scope; the frames of
        // Child and Fails are gone.
        Check(scheduler.FrameCount() == 2, "the endless task and the finished parent are alive");
    }
    std::printf(failures == 0 ? "web task check passed\n" : "web task check failed\n");
    return failures == 0 ? 0 : 1;
}
