/*
 * Pins down when coroutine tasks resume, how results and exceptions travel, and who frees a
 * coroutine frame. A task body runs at once up to its first unfinished wait; the scheduler then
 * resumes it at a fixed place in the engine frame, after a fixed step or between Update and
 * LateUpdate. Tests drive the engine frame by frame and compare a shared trace, into which both
 * the task bodies and a recording component write, so the order of entries is the result.
 */
#include <engine/base/Installed.hpp>
#include <engine/task/Awaitables.hpp>
#include <engine/task/Task.hpp>
#include <engine/task/TaskCompletionSource.hpp>
#include <engine/task/TaskScheduler.hpp>

#include "AssertRecorder.hpp"
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/core/Component.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Task;
using gs::test::LogCapture;

// Writes the world's call-ins into the test's trace, to place resumptions inside the frame.
class PhaseRecorder final : public engine::Component {
public:
    explicit PhaseRecorder(std::vector<std::string>& trace) : _trace(trace) {}

protected:
    void FixedUpdate() override { _trace.push_back("fixed"); }
    void Update() override { _trace.push_back("update"); }
    void LateUpdate() override { _trace.push_back("late"); }

private:
    std::vector<std::string>& _trace;
};

// Deriving from the engine fixture lets test bodies use its loop, world, clock and Frame directly.
// The scheduler is optional so that a test can destroy it early. The destructor resets it first,
// while the trace and the loop that suspended tasks may refer to still exist.
struct TaskFixture : ::testing::Test, gs::test::EngineFixture {
    std::optional<engine::Installed<engine::TaskScheduler>> scheduler;
    std::vector<std::string> trace;

    TaskFixture() { scheduler.emplace(loop); }
    ~TaskFixture() override { scheduler.reset(); }

    void RecordPhases() { world.CreateNode("recorder")->AddComponent<PhaseRecorder>(trace); }
    // Exactly `steps` fixed steps of 0.02 s in the frame (none for 0: a frame of 1 ms after an even one).
    void StepFrame(int steps) { Frame(steps == 0 ? 0.001 : 0.02 * steps); }
};

Task<int> Answer()
{
    co_return 42;
}

Task<int> NextFrameValue(int value)
{
    co_await engine::NextFrame();
    co_return value;
}

// The message is taken by value so that the coroutine frame owns it across the wait; a reference
// to the caller's temporary would dangle by the time of the throw.
Task<void> Throws(std::string message)
{
    co_await engine::NextFrame();
    throw std::runtime_error(message);
}

TEST_F(TaskFixture, EagerStartRunsUpToTheFirstWait)
{
    auto body = [this]() -> Task<void> {
        trace.push_back("before");
        co_await engine::NextFrame();
        trace.push_back("after");
    };
    RecordPhases();
    Task<void> task = body();
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(task.IsDone());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "update", "after", "late"}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskFixture, NextPhysicsStepResumesAfterTheFixedStepAndWaitsForOne)
{
    auto body = [this]() -> Task<void> {
        co_await engine::NextPhysicsStep();
        trace.push_back("resumed");
        co_await engine::NextPhysicsStep();
        trace.push_back("resumed again");
    };
    RecordPhases();
    Task<void> task = body();
    StepFrame(0);
    StepFrame(2);
    // The first frame has no fixed step, so the wait carries over. In the second, each of the two
    // steps releases one wait, before Update runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "late", "fixed", "resumed", "fixed", "resumed again", "update",
                                               "late"}));
}

TEST_F(TaskFixture, FramesCountsWholeFrames)
{
    struct Case {
        int frames;
        int resumesInFrame;
    };
    // Frames(0) does not suspend: the body finishes inside the call, while frame is still 0. The
    // others resume during the Frame call with their own number.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        int frame = 0;
        std::optional<int> resumedAt;
        auto body = [&]() -> Task<void> {
            co_await engine::Frames(c.frames);
            resumedAt = frame;
        };
        Task<void> task = body();
        for (frame = 1; frame <= 4; ++frame) {
            Frame();
        }
        EXPECT_EQ(resumedAt, c.resumesInFrame) << "Frames(" << c.frames << ")";
    }
}

TEST_F(TaskFixture, NextFrameAwaitedDuringUpdateWaitsForTheFollowingFrame)
{
    struct Waiter final : engine::Component {
        std::vector<std::int64_t>& resumedIn;
        Task<void> task;
        explicit Waiter(std::vector<std::int64_t>& frames) : resumedIn(frames) {}
        void Update() override
        {
            // A default-made task is not valid, so the wait starts in the first Update alone. That
            // frame's resume phase is still to come and must not release it, hence the recorded
            // frame 2.
            if (!task.IsValid()) {
                task = Wait();
            }
        }
        Task<void> Wait()
        {
            co_await engine::NextFrame();
            resumedIn.push_back(engine::FrameLoop::Current()->FrameCount());
        }
    };
    std::vector<std::int64_t> resumedIn;
    world.CreateNode("waiter")->AddComponent<Waiter>(resumedIn);
    Frame();
    EXPECT_TRUE(resumedIn.empty());
    Frame();
    EXPECT_EQ(resumedIn, (std::vector<std::int64_t>{2}));
}

TEST_F(TaskFixture, WaitingAgainFromAResumedTaskTakesTheNextFrame)
{
    int resumes = 0;
    auto body = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            // This wait is registered during the resume phase itself. If the same phase picked it
            // up again, one Frame would run all three rounds.
            co_await engine::NextFrame();
            ++resumes;
        }
    };
    Task<void> task = body();
    Frame();
    EXPECT_EQ(resumes, 1);
    Frame();
    EXPECT_EQ(resumes, 2);
}

TEST_F(TaskFixture, DelaySpansFramesOnRealTime)
{
    std::optional<double> resumedAt;
    auto body = [&]() -> Task<void> {
        co_await engine::Delay(100);
        resumedAt = clock.RealtimeSinceStartup();
    };
    Task<void> task = body();
    // Real time, not game time: a paused game still lets delays run out.
    loop.SetTimeScale(0.0);
    // Four frames of 20 ms make 80 ms, short of the 100 ms delay; the fifth reaches it.
    Frames(4, 0.02);
    EXPECT_FALSE(resumedAt);
    Frame(0.02);
    ASSERT_TRUE(resumedAt);
    EXPECT_NEAR(*resumedAt, 0.1, 1e-9);
}

TEST_F(TaskFixture, AwaitingReturnsTheValueAndAFinishedTaskResumesAtOnce)
{
    auto body = [&]() -> Task<int> {
        Task<int> ready = Answer();
        // Answer has already finished, so this await goes straight on and the trace entry appears
        // before any Frame call. The next await does suspend, and the sum is 42 + 1 = 43.
        const int first = co_await ready;
        trace.push_back("same frame");
        const int second = co_await NextFrameValue(1);
        co_return first + second;
    };
    Task<int> task = body();
    EXPECT_EQ(trace, (std::vector<std::string>{"same frame"}));
    Frame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 43);
}

TEST_F(TaskFixture, AwaitingATaskThatThrowsPropagatesAndLogsNothing)
{
    LogCapture log;
    std::string caught;
    auto body = [&]() -> Task<void> {
        try {
            co_await Throws("boom");
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    // The outer task is discarded, but the inner failure is delivered to its awaiter, which counts
    // as observed and so is not logged.
    body();
    Frame();
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskFixture, AnExceptionNobodyAwaitsIsLoggedOnce)
{
    LogCapture log;
    gs::test::AssertRecorder asserts;
    Throws("discarded");
    {
        Task<void> held = Throws("held then dropped");
        Frame();
        // With no handle left, the discarded task's failure is reported as soon as it ends. The
        // held one could still be asked for its result, so it is reported when its handle is
        // dropped.
        EXPECT_EQ(log.Texts(engine::LogLevel::Exception), (std::vector<std::string>{"std::runtime_error: discarded"}));
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Exception),
              (std::vector<std::string>{"std::runtime_error: discarded", "std::runtime_error: held then dropped"}));
    EXPECT_EQ(asserts.Count(), gs::test::AssertRecorder::Expected(2));
    EXPECT_EQ(scheduler->FrameCount(), 0u);
}

TEST_F(TaskFixture, ResultOfAFailedTaskRethrowsAndCountsAsObserved)
{
    LogCapture log;
    {
        Task<void> task = Throws("seen");
        Frame();
        EXPECT_THROW(task.Result(), std::runtime_error);
    }
    EXPECT_TRUE(log.Lines().empty());
    Task<int> running = NextFrameValue(1);
    // Asking a task that is still waiting for its result is an error and does not block.
    EXPECT_THROW(running.Result(), std::logic_error);
}

TEST_F(TaskFixture, DiscardedTaskKeepsRunningAndFreesItsFrame)
{
    int steps = 0;
    // Named: a coroutine lambda's captures live in the closure, which must outlive the frame.
    auto body = [&]() -> Task<void> {
        co_await engine::NextFrame();
        ++steps;
        co_await engine::Delay(20);
        ++steps;
    };
    body();
    // The scheduler's FrameCount is the number of live coroutine frames, not of engine frames. It
    // falls back to 0 when the discarded task ends, without a handle to free it.
    EXPECT_EQ(scheduler->FrameCount(), 1u);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scheduler->FrameCount(), 0u);
}

TEST_F(TaskFixture, CompletionResumesInTheNextResumePhaseNotInline)
{
    engine::TaskCompletionSource<std::string> source;
    std::vector<std::string> got;
    auto waiter = [&]() -> Task<void> { got.push_back(co_await source.GetCompletion()); };
    Task<void> first = waiter();
    Task<void> second = waiter();
    EXPECT_TRUE(source.SetResult("loaded"));
    // The first result stays: a second call is refused and changes nothing. A waiter that comes
    // after completion continues at once, which is why the last count is 3 without another Frame.
    EXPECT_FALSE(source.SetResult("again"));
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_EQ(got, (std::vector<std::string>{"loaded", "loaded"}));
    Task<void> late = waiter();
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(TaskFixture, CompletionSetDuringUpdateResumesInThatFramesResumePhase)
{
    struct Completer final : engine::Component {
        engine::TaskCompletionSource<void>& source;
        std::vector<std::string>& trace;
        Completer(engine::TaskCompletionSource<void>& s, std::vector<std::string>& t) : source(s), trace(t) {}
        void Update() override
        {
            source.SetResult();
            trace.push_back("set");
        }
    };
    engine::TaskCompletionSource<void> source;
    auto waiter = [&]() -> Task<void> {
        co_await source.GetCompletion();
        trace.push_back("resumed");
    };
    Task<void> task = waiter();
    RecordPhases();
    world.CreateNode("loader")->AddComponent<Completer>(source, trace);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "set", "resumed", "late"}));
}

TEST_F(TaskFixture, CompletionCarriesAnException)
{
    engine::TaskCompletionSource<void> source;
    bool failed = false;
    auto waiter = [&]() -> Task<void> {
        try {
            co_await source.GetCompletion();
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    Task<void> task = waiter();
    source.SetException(std::make_exception_ptr(std::runtime_error("no such address")));
    Frame();
    EXPECT_TRUE(failed);
}

TEST_F(TaskFixture, WaitingWithoutASchedulerIsAWiringError)
{
    scheduler.reset();
    auto body = []() -> Task<void> { co_await engine::NextFrame(); };
    // The wait fails inside the body, so the error is stored in the task and comes out through
    // Result, not from this call.
    Task<void> task = body();
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::logic_error);
}

// Run under the leak checker: every frame below is still suspended when the scheduler goes.
TEST_F(TaskFixture, DestroyingTheSchedulerFreesEverySuspendedFrame)
{
    engine::TaskCompletionSource<int> never;
    auto destroyed = std::make_shared<int>(0);
    struct Guard {
        std::shared_ptr<int> count;
        ~Guard() { ++*count; }
    };
    auto leaf = [&]() -> Task<int> {
        Guard guard{destroyed};
        co_return co_await never.GetCompletion();
    };
    auto middle = [&]() -> Task<int> {
        Guard guard{destroyed};
        co_return co_await leaf();
    };
    auto delayed = [&]() -> Task<void> {
        Guard guard{destroyed};
        co_await engine::Delay(100000);
    };
    auto physics = [&]() -> Task<void> {
        Guard guard{destroyed};
        co_await engine::NextPhysicsStep();
    };
    Task<int> held = middle();
    delayed();
    physics();
    Task<int> finished = Answer();
    // Four frames are suspended: middle, leaf, delayed and physics. The fifth is the finished
    // Answer, kept by its handle; it has no guard, so four destructions are expected and its
    // result survives the scheduler.
    EXPECT_EQ(scheduler->FrameCount(), 5u);
    scheduler.reset();
    EXPECT_EQ(*destroyed, 4);
    // The handle must learn that its frame is gone, or destroying it at the end of the test would
    // free the frame twice.
    EXPECT_FALSE(held.IsValid());
    EXPECT_EQ(finished.Result(), 42);
    // The waiter went with its frame, so a late result reaches nobody.
    EXPECT_TRUE(never.SetResult(1));
}

} // namespace
