/*
 * Drives Game::Core::Timer by hand through a manual clock whose millisecond counter the tests set.
 * A test sets the counter, creates a Timer, moves the counter on and calls StepFrame, then looks
 * at the times and at which events reached its recorder. The counter is a signed 32-bit number
 * that wraps, so several cases start close to its limit.
 */
#include "game/core/Timer.hpp"

#include <engine/base/Installed.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Game::Core::Timer;
using Callback = engine::Delegate<void()>;

// Each test sets the current engine clock's tick counter by hand.
class TimerTest : public ::testing::Test {
protected:
    void SetTicks(std::int32_t ms) { clock.SetTickCount(ms); }
    // The sum is formed in unsigned arithmetic because signed overflow is undefined. From
    // 2147483548, adding 500 gives -2147483248, as the real counter would show.
    void AddTicks(std::int32_t ms)
    {
        clock.SetTickCount(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(clock.TickCount()) + static_cast<std::uint32_t>(ms)));
    }
    // Has to be in place before a Timer is created, as the timer's time counts from the tick value
    // it finds then.
    engine::Installed<engine::ManualClock, engine::Clock> clock;
};

// Notes the order in which events arrive. Delegates hold its address, so it must stay put while
// the timer can still call it.
struct Recorder {
    std::vector<std::string>* calls;
    Timer* timer = nullptr;
    bool unsubscribe = false;
    void Tick()
    {
        calls->push_back("tick");
        if (unsubscribe) {
            // Removes itself from the event that is being raised at this moment, the case in which
            // a careless subscriber list would skip or repeat a neighbour.
            timer->TICK().Remove(Callback::Bind<&Recorder::Tick>(this));
        }
    }
    void Second() { calls->push_back("second"); }
    void Late() { calls->push_back("late"); }
    void Fixed() { calls->push_back("fixed"); }
};

TEST_F(TimerTest, NegativeTimeScaleStopsGameTimeButNotTicks)
{
    SetTicks(10'000);
    Timer timer;
    std::vector<std::string> calls;
    Recorder recorder{&calls};
    timer.TICK().Add(Callback::Bind<&Recorder::Tick>(&recorder));

    timer.SetTimeScale(0.5f);
    AddTicks(200);
    timer.StepFrame();
    // 200 ms at half speed is 0.1 s of game time.
    EXPECT_NEAR(timer.DeltaTime(), 0.1f, 1e-4f);

    timer.SetTimeScale(-2.0f);
    EXPECT_EQ(timer.TimeScale(), 0.0f);
    const float time = timer.Time();
    AddTicks(500);
    timer.StepFrame();
    EXPECT_EQ(timer.Time(), time);
    EXPECT_EQ(timer.DeltaTime(), 0.0f);
    // Unscaled time starts at zero with the timer, whatever the counter shows, and ignores the
    // scale: 0.2 s plus 0.5 s.
    EXPECT_NEAR(timer.UnscaladeTime(), 0.7f, 1e-4f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimerTest, OneSecondTickFollowsTickWhenAWholeSecondIsCrossed)
{
    struct Case {
        std::int32_t from, to;
        std::vector<std::string> expected;
    };
    // Whole seconds are those of the counter, not of the timer's age: 999 to 1000 is one
    // millisecond long and still raises the event. 1500 to 3500 passes two whole seconds, yet the
    // event comes once per frame at most.
    const Case cases[] = {
        {500, 999, {"tick"}},
        {999, 1000, {"tick", "second"}},
        {1000, 1999, {"tick"}},
        {1500, 3500, {"tick", "second"}},
    };
    for (const Case& item : cases) {
        SetTicks(item.from);
        Timer timer;
        std::vector<std::string> calls;
        Recorder recorder{&calls};
        timer.TICK().Add(Callback::Bind<&Recorder::Tick>(&recorder));
        timer.ONE_SECOND_TICK().Add(Callback::Bind<&Recorder::Second>(&recorder));
        SetTicks(item.to);
        timer.StepFrame();
        EXPECT_EQ(calls, item.expected) << item.from << " -> " << item.to;
    }
}

// The counter wraps from 2^31 - 1 to -2^31 after 49.7 days; far from zero a float of seconds is coarse.
TEST_F(TimerTest, FrameStepStaysRightAcrossTheCounterWrapAndFarFromZero)
{
    struct Case {
        std::int32_t from;
        std::int32_t stepMs;
        bool second;
    };
    // Around 2,000,000 seconds neighbouring float values lie 0.125 s apart, so subtracting two
    // float times would turn a 16 ms frame into 0 or 0.125 s. The step has to be taken from the
    // integer counter. The last case goes from 2000000990 to 2000001007 and so passes a whole
    // second.
    constexpr std::int32_t max = 2'147'483'647;
    const Case cases[] = {
        {max - 99, 500, true}, // 2147483.548 s -> wrapped, past the next whole second
        {max - 10, 16, false}, // 2147483.637 s -> 2147483.653 s, wrapped
        {-17, 16, false},      // from negative up to -1
        {-8, 16, true},        // -0.008 s -> 0.008 s
        {2'000'000'000, 16, false},
        {2'000'000'990, 17, true},
    };
    for (const Case& item : cases) {
        SetTicks(item.from);
        Timer timer;
        std::vector<std::string> calls;
        Recorder recorder{&calls};
        timer.TICK().Add(Callback::Bind<&Recorder::Tick>(&recorder));
        timer.ONE_SECOND_TICK().Add(Callback::Bind<&Recorder::Second>(&recorder));
        for (int frame = 1; frame <= 3; ++frame) {
            AddTicks(item.stepMs);
            timer.StepFrame();
            EXPECT_NEAR(timer.DeltaTime(), item.stepMs / 1000.0f, 1e-5f) << item.from << " frame " << frame;
            EXPECT_NEAR(timer.UnscaladeTime(), frame * item.stepMs / 1000.0f, 1e-4f) << item.from;
            // Checked on the first frame alone, since calls keeps growing and later frames may
            // cross a second of their own.
            if (frame == 1) {
                EXPECT_EQ(calls.size(), item.second ? 2u : 1u) << item.from;
            }
        }
    }
}

// Over many frames of uneven length the second event comes once per second of play, wherever the counter
// starts, including just before its wrap; a second is never raised twice in a row or skipped.
TEST_F(TimerTest, OneSecondTickComesOncePerSecondOverManyUnevenFrames)
{
    constexpr std::int32_t max = 2'147'483'647;
    // The last start is the lowest 32-bit value; it is written as a subtraction because 2147483648
    // without its sign does not fit the type.
    const std::int32_t starts[] = {
        0, 1, 999, 123'456, -5'000, -1, max - 15'000, max - 4'321, max - 1, -2'147'483'647 - 1};
    constexpr std::int64_t playMs = 30'000;
    constexpr std::int32_t longestStep = 90;
    for (const std::int32_t start : starts) {
        SetTicks(start);
        Timer timer;
        std::int64_t played = 0;
        std::vector<std::int64_t> seconds;
        // Stores how much play had passed at each event, which lets the gaps be measured
        // afterwards.
        struct Probe {
            std::vector<std::int64_t>* seconds;
            const std::int64_t* played;
            void Second() { seconds->push_back(*played); }
        } probe{&seconds, &played};
        timer.ONE_SECOND_TICK().Add(Callback::Bind<&Probe::Second>(&probe));
        // A fixed seed for each start, so a failure repeats with the same frames; the unsigned
        // arithmetic may wrap freely.
        std::uint32_t noise = 12345u + static_cast<std::uint32_t>(start);
        while (played < playMs) {
            noise = noise * 1664525u + 1013904223u;
            // Mostly 60 Hz frames, now and then a long stall and a few zero-length steps.
            const std::uint32_t roll = (noise >> 16) % 100;
            // Of a hundred rolls, 5 give a zero step, 85 give 16 to 18 ms and 10 give the 90 ms
            // stall.
            const std::int32_t step = roll < 5 ? 0 : roll < 90 ? 16 + static_cast<std::int32_t>(roll % 3) : longestStep;
            AddTicks(step);
            // Must come before StepFrame, because the probe reads this value while the event is
            // being raised.
            played += step;
            timer.StepFrame();
        }
        const auto whole = static_cast<std::size_t>(played / 1000);
        EXPECT_GE(seconds.size(), whole) << "start " << start;
        // One event more than the whole seconds played is right when play starts partway through a
        // second: from 999 the first comes almost at once.
        EXPECT_LE(seconds.size(), whole + 1) << "start " << start;
        for (std::size_t i = 1; i < seconds.size(); ++i) {
            const std::int64_t gap = seconds[i] - seconds[i - 1];
            // An event is raised by the first frame past the second, late by less than the longest
            // step, so two of them can be 90 ms closer or further apart than 1000.
            EXPECT_GE(gap, 1000 - longestStep) << "start " << start << " second " << i;
            EXPECT_LE(gap, 1000 + longestStep) << "start " << start << " second " << i;
        }
    }
}

TEST_F(TimerTest, ATickSubscriberThatUnsubscribesItselfIsNotCalledAgain)
{
    SetTicks(0);
    Timer timer;
    std::vector<std::string> first, second;
    Recorder leaving{&first, &timer, true};
    Recorder staying{&second};
    timer.TICK().Add(Callback::Bind<&Recorder::Tick>(&leaving));
    timer.TICK().Add(Callback::Bind<&Recorder::Tick>(&staying));
    timer.StepFrame();
    // The counter has not moved, and ticks are still raised: subscribers are called per frame, not
    // per elapsed time.
    timer.StepFrame();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(TimerTest, LateAndPhysicsStepsRaiseTheirOwnEvents)
{
    SetTicks(0);
    Timer timer;
    std::vector<std::string> calls;
    Recorder recorder{&calls};
    timer.POST_TICK().Add(Callback::Bind<&Recorder::Late>(&recorder));
    timer.FIXED_TICK().Add(Callback::Bind<&Recorder::Fixed>(&recorder));
    timer.StepPhysics();
    timer.StepLateFrame();
    // Each step raises its own event and no other of the two, in the order the steps are called.
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "late"}));
}

} // namespace
