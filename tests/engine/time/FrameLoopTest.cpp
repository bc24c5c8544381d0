/*
 * Drives the frame loop by hand and checks how it splits time into fixed steps, orders its phases
 * and treats its hooks. A test builds an engine fixture, registers hooks or components that write
 * to a local log or flag, then calls Frame with a delta in seconds and compares what was recorded.
 * The clock moves only by those deltas, so step counts and times can be stated as numbers. Logs
 * and recorders are declared before the fixture, so they outlive the callbacks that refer to them.
 */
#include "AssertRecorder.hpp"
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/time/SystemClock.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::FrameLoop;
using engine::FramePhase;
using Log = std::vector<std::string>;

namespace {

// One row of the step table: steps[i] is the number of fixed steps expected in the frame that
// advances by deltas[i], so both lists need the same length.
struct StepCase {
    const char* name;
    std::vector<double> deltas;
    std::vector<int> steps;
};

// GoogleTest finds this overload through the namespace of StepCase and prints the row's name
// instead of its raw bytes.
void PrintTo(const StepCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class FixedSteps : public testing::TestWithParam<StepCase> {};

// Writes the name of a lifecycle callback to the log as it runs. The log is borrowed and must
// outlive the component, since OnDestroy writes to it too.
class Recorder : public engine::Component {
public:
    explicit Recorder(Log& log) : _log(&log) {}

protected:
    void FixedUpdate() override { _log->push_back("FixedUpdate"); }
    void Update() override { _log->push_back("Update"); }
    void LateUpdate() override { _log->push_back("LateUpdate"); }
    void OnDestroy() override { _log->push_back("OnDestroy"); }

private:
    Log* _log;
};

} // namespace

TEST_P(FixedSteps, RunFromTheAccumulatorAt50Hz)
{
    gs::test::EngineFixture engine;
    std::vector<int> steps;
    for (double delta : GetParam().deltas) {
        engine.Frame(delta);
        steps.push_back(engine.loop.FixedStepsThisFrame());
    }
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedSteps,
    testing::Values(StepCase{"SixtyFramesPerSecond", {0.016, 0.016, 0.016, 0.016, 0.016, 0.016}, {0, 1, 1, 1, 1, 0}},
                    StepCase{"TwentyFramesPerSecond", {0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3}},
                    StepCase{"ExactlyOneStep", {0.02, 0.02, 0.02}, {1, 1, 1}},
                    // The cap drops the stall's backlog instead of catching up over later frames.
                    StepCase{"LongStallIsCapped", {5.0, 0.016, 0.016}, {8, 0, 1}},
                    StepCase{"NoTimePassed", {0.0, 0.0}, {0, 0}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(FrameLoop, PhasesRunInFrameOrder)
{
    Log log;
    gs::test::EngineFixture engine;
    engine::Node* node = engine.world.CreateNode("n");
    node->AddComponent<Recorder>(log);
    // The hooks are registered out of frame order on purpose, so the logged order can only come
    // from their phases.
    engine.loop.AddHook(FramePhase::Render, [&] {
        log.push_back("Render");
        engine.world.Destroy(node);
    });
    engine.loop.AddHook(FramePhase::Tweens, [&] { log.push_back("Tweens"); });
    engine.loop.AddHook(FramePhase::Resume, [&] { log.push_back("Resume"); });
    engine.loop.AddHook(FramePhase::PhysicsStep, [&] { log.push_back("PhysicsStep"); });
    engine.loop.AddHook(FramePhase::Input, [&] { log.push_back("Input"); });
    // 0.04 s holds two fixed steps, so FixedUpdate and PhysicsStep appear as two alternating pairs
    // before the single Update.
    engine.Frame(0.04);
    EXPECT_EQ(log, (Log{"Input", "FixedUpdate", "PhysicsStep", "FixedUpdate", "PhysicsStep", "Update", "Resume",
                        "Tweens", "LateUpdate", "Render", "OnDestroy"}));
}

TEST(FrameLoop, HooksMayAddAndRemoveHooksWhileRunning)
{
    Log log;
    gs::test::EngineFixture engine;
    int self = 0;
    // The hook needs its own id, which exists only once AddHook returns, so it captures self by
    // reference. It goes on using its captures after removing itself, so the loop has to keep the
    // function alive until the call returns.
    self = engine.loop.AddHook(FramePhase::Resume, [&] {
        log.push_back("once");
        engine.loop.RemoveHook(self);
        engine.loop.AddHook(FramePhase::Resume, [&] { log.push_back("added"); });
    });
    const int other = engine.loop.AddHook(FramePhase::Resume, [&] { log.push_back("other"); });
    // This frame logs "once" and "other" but not "added": a hook added during a phase waits for
    // the next frame.
    engine.Frame();
    engine.loop.RemoveHook(other);
    engine.Frame();
    EXPECT_EQ(log, (Log{"once", "other", "added"}));
}

TEST(FrameLoop, ThrowingHookIsLoggedAndTheFrameGoesOn)
{
    gs::test::LogCapture capture;
    gs::test::AssertRecorder asserts;
    gs::test::EngineFixture engine;
    bool rendered = false;
    engine.loop.AddHook(FramePhase::Input, [] { throw std::logic_error("bad hook"); });
    engine.loop.AddHook(FramePhase::Render, [&] { rendered = true; });
    engine.Frame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "std::logic_error: bad hook"));
    EXPECT_TRUE(rendered);
    // The parentheses select the count-and-value constructor, so the list holds Expected(1) copies
    // of the message.
    EXPECT_EQ(asserts.Messages(), std::vector<std::string>(gs::test::AssertRecorder::Expected(1),
                                                           "a callback threw std::logic_error: bad hook"));
}

TEST(FrameLoop, TimeValuesFollowTheClockAndTheScale)
{
    gs::test::EngineFixture engine;
    engine.Frame(0.1);
    EXPECT_EQ(engine.loop.FrameCount(), 1);
    EXPECT_DOUBLE_EQ(engine.loop.DeltaTime(), 0.1);
    // The scale affects game time only: 0.1 s at half speed adds 0.05, giving 0.15 scaled against
    // 0.2 unscaled.
    engine.loop.SetTimeScale(0.5);
    engine.Frame(0.1);
    EXPECT_DOUBLE_EQ(engine.loop.DeltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(engine.loop.UnscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(engine.loop.Time(), 0.15);

    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    engine.loop.SetTimeScale(-2.0);
    EXPECT_EQ(engine.loop.TimeScale(), 0.0);
    engine.Frame(1.0);
    EXPECT_DOUBLE_EQ(engine.loop.Time(), 0.15);
    EXPECT_DOUBLE_EQ(engine.loop.UnscaledTime(), 1.2);
    EXPECT_EQ(engine.loop.FixedStepsThisFrame(), 0); // paused game time runs no physics

    double fixedDelta = 0.0;
    engine.loop.SetTimeScale(1.0);
    // During a physics step DeltaTime reports the fixed step, not the frame's 0.03 s. Should no
    // step run, fixedDelta stays 0 and the check fails.
    engine.loop.AddHook(FramePhase::PhysicsStep, [&] { fixedDelta = engine.loop.DeltaTime(); });
    engine.Frame(0.03);
    EXPECT_DOUBLE_EQ(fixedDelta, FrameLoop::DefaultFixedDeltaTime);
}

// The fixture's clock replaces the system clock while it lives, and leaving the block must restore
// the very same object, hence the pointer comparison.
TEST(FrameLoop, CurrentLoopAndClockAreSetForItsLifetime)
{
    engine::Clock* before = &engine::Clock::Current();
    EXPECT_NE(dynamic_cast<engine::SystemClock*>(before), nullptr);
    {
        gs::test::EngineFixture engine;
        EXPECT_EQ(FrameLoop::Current(), &engine.loop);
        EXPECT_EQ(&engine::Clock::Current(), &engine.clock);
    }
    EXPECT_EQ(FrameLoop::Current(), nullptr);
    EXPECT_EQ(&engine::Clock::Current(), before);
}
