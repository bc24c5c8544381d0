/*
 * Pointer and key feeds are run through a real frame loop, and the state a game would read is
 * compared before and after each step. The fixture ties an input to the engine's loop; a test
 * queues feeds, calls Frame() to apply them, then reads flags, positions, keys and events. What an
 * assertion sees therefore depends on which side of a Frame() call it stands. The last two tests
 * need no loop: they build contexts by hand and check which input Current() returns as inputs and
 * their installation guards end in varying order.
 */
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/Installed.hpp>
#include <engine/input/Input.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

using engine::PointerEvent;
using Type = engine::PointerEventType;

struct InputTest : ::testing::Test {
    gs::test::EngineFixture engine;
    engine::Installed<engine::Input> input;

    // Attaching is what lets Frame() apply the queued feeds. The engine is declared before the
    // input, so it is built first and destroyed last, and the loop outlives the input attached to
    // it.
    InputTest() { input.AttachTo(engine.loop); }

    std::vector<PointerEvent> Poll()
    {
        std::vector<PointerEvent> events;
        PointerEvent event;
        while (input.PollEvent(event)) {
            events.push_back(event);
        }
        return events;
    }
};

TEST_F(InputTest, FeedsApplyAtTheNextFrameInOrder)
{
    input.PointerDown(0, {10, 20});
    input.PointerMove(0, {15, 25});
    EXPECT_FALSE(input.Pressed()) << "nothing changes before the frame";
    engine.Frame();
    EXPECT_TRUE(input.Pressed());
    EXPECT_TRUE(input.PressedThisFrame());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(15, 25));
    // The two points in an event are the current position and the place where that pointer went
    // down. The drag to (15, 25) therefore still carries (10, 20), and so does the release a frame
    // later.
    EXPECT_EQ(Poll(),
              (std::vector<PointerEvent>{{Type::Press, 0, {10, 20}, {10, 20}}, {Type::Drag, 0, {15, 25}, {10, 20}}}));

    input.PointerUp(0, {40, 50});
    engine.Frame();
    EXPECT_FALSE(input.PressedThisFrame());
    EXPECT_TRUE(input.ReleasedThisFrame());
    EXPECT_FALSE(input.Pressed());
    EXPECT_EQ(Poll(), (std::vector<PointerEvent>{{Type::Release, 0, {40, 50}, {10, 20}}}));

    // A frame without feeds must clear the one-frame flags and the event list, or a release would
    // be seen twice.
    engine.Frame();
    EXPECT_FALSE(input.ReleasedThisFrame());
    EXPECT_TRUE(input.FrameEvents().empty());
}

TEST_F(InputTest, KeysApplyAtTheNextFrameWakeTheLoopAndLastUntilATouch)
{
    using engine::Key;
    // The loop has to be idle first, otherwise the later check that a key sets a deadline would
    // pass without proving anything.
    engine.Frame();
    engine.Frame();
    ASSERT_EQ(engine.loop.NextDeadline(), engine::FrameLoop::NoDeadline) << "the loop sleeps with nothing to do";
    input.KeyPress({Key::Digit3});
    input.KeyPress({Key::Z, true, false});
    EXPECT_NE(engine.loop.NextDeadline(), engine::FrameLoop::NoDeadline) << "a key wakes the sleeping loop";
    EXPECT_TRUE(input.FrameKeys().empty());
    EXPECT_FALSE(input.KeyboardInUse());
    engine.Frame();
    EXPECT_EQ(std::vector<engine::KeyEvent>(input.FrameKeys().begin(), input.FrameKeys().end()),
              (std::vector<engine::KeyEvent>{{Key::Digit3}, {Key::Z, true, false}}));
    EXPECT_TRUE(input.KeyboardInUse());
    engine.Frame();
    EXPECT_TRUE(input.FrameKeys().empty());
    EXPECT_TRUE(input.KeyboardInUse()) << "the keyboard stays in use between keys";
    input.Tap({5, 5});
    engine.Frame();
    EXPECT_FALSE(input.KeyboardInUse()) << "a touch puts the keyboard's marks away";
}

TEST_F(InputTest, TapIsAPressAndReleaseInOneFrame)
{
    input.Tap({300, 400});
    engine.Frame();
    EXPECT_TRUE(input.PressedThisFrame());
    EXPECT_TRUE(input.ReleasedThisFrame());
    EXPECT_FALSE(input.Pressed());
    // Both edge flags are set while the lasting state is already back to "up", so code that looks
    // only at Pressed() misses a tap completely.
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 400));
    EXPECT_EQ(Poll(), (std::vector<PointerEvent>{{Type::Press, 0, {300, 400}, {300, 400}},
                                                 {Type::Release, 0, {300, 400}, {300, 400}}}));
}

TEST_F(InputTest, SecondTouchIsCountedButTheFirstPointerLeads)
{
    input.PointerDown(3, {100, 100});
    input.PointerDown(7, {500, 500});
    input.PointerMove(7, {520, 520});
    engine.Frame();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 100));

    input.PointerUp(7, {520, 520});
    input.PointerMove(3, {110, 90});
    engine.Frame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FALSE(input.ReleasedThisFrame()) << "the second touch's release is not the primary's";
    EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 90));
    // The first frame's events were left unread, yet only this frame's two come out: unread events
    // do not carry over. Pointer 7 still reports its press point (500, 500) although it moved a
    // frame earlier.
    EXPECT_EQ(Poll(), (std::vector<PointerEvent>{{Type::Release, 7, {520, 520}, {500, 500}},
                                                 {Type::Drag, 3, {110, 90}, {100, 100}}}));

    // With the first lifted, the other touch does not take over until it is pressed anew.
    input.PointerDown(8, {600, 600});
    // Pointer 8 goes down in the same frame in which 3 lifts, so one touch remains counted while
    // Pressed() is false: that flag follows the leading pointer, not the count.
    input.PointerUp(3, {110, 90});
    engine.Frame();
    EXPECT_TRUE(input.ReleasedThisFrame());
    EXPECT_FALSE(input.Pressed());
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputTest, OddFeedsAreSafe)
{
    gs::test::LogCapture log;
    input.PointerUp(4, {1, 1});   // never went down
    input.PointerMove(0, {5, 6}); // hover
    input.PointerDown(0, {7, 8});
    input.PointerDown(0, {9, 9});                                       // lost release
    input.PointerMove(1, {std::numeric_limits<float>::quiet_NaN(), 0}); // garbage
    // Pointer 0 already takes one of the ten places, so ids 10 to 18 fill the other nine and 19 is
    // the one turned away.
    for (int id = 10; id < 10 + engine::Input::MaxPointers; ++id) {
        input.PointerDown(id, {0, 0});
    }
    engine.Frame();
    EXPECT_EQ(input.TouchCount(), engine::Input::MaxPointers);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(9, 9));
    const auto events = Poll();
    ASSERT_GE(events.size(), 2u);
    // The first event is the press at (7, 8), so neither the release of pointer 4 nor the hover
    // produced one. The repeated press becomes a drag that keeps the first press point.
    EXPECT_EQ(events[0], (PointerEvent{Type::Press, 0, {7, 8}, {7, 8}}));
    EXPECT_EQ(events[1], (PointerEvent{Type::Drag, 0, {9, 9}, {7, 8}}));
    // Only the non-finite position and the pointer over the limit are logged; the stray release,
    // the hover and the repeated press pass silently.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Input: pointer 1 reported a non-finite position; ignored");
    EXPECT_EQ(log.Lines()[1].text, "Input: more than 10 pointers down; pointer 19 ignored");
}

TEST_F(InputTest, FeedingFromAConsumerWaitsForTheNextFrame)
{
    // The hook answers a release with a new tap, which ends in a release again. Were feeds applied
    // at once, this polling loop would never run dry; queued, they give exactly one tap, or two
    // events, per frame.
    engine.loop.AddHook(engine::FramePhase::Input, [this] {
        PointerEvent event;
        while (input.PollEvent(event)) {
            if (event.type == Type::Release) {
                input.Tap({1, 2}, 5);
            }
        }
    });
    input.Tap({0, 0});
    engine.Frame();
    EXPECT_EQ(input.FrameEvents().size(), 2u);
    engine.Frame();
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    EXPECT_EQ(input.FrameEvents()[0].pointerId, 5);
}

} // namespace

// Two inputs and their installations end in every one of the 24 orders; after each step Current() is the later
// installed input whose object and installation both still live, or none. A stale pointer here is a use after free
// that the sanitizer build reports.
TEST(InputInstallTest, CurrentNeverDanglesWhateverOrderInputsAndInstallationsEndIn)
{
    // The values are laid out so that part / 2 gives the index of the pair: 0 and 1 belong to the
    // first input, 2 and 3 to the second. The list must also start in ascending order, because
    // next_permutation stops after the last ordering and would skip those before its start.
    enum Part { FirstInput, FirstGuard, SecondInput, SecondGuard };
    std::vector<int> order = {FirstInput, FirstGuard, SecondInput, SecondGuard};
    int orders = 0;
    do {
        SCOPED_TRACE(testing::PrintToString(order));
        engine::EngineContext context;
        // Optionals let an input or guard be ended by reset() at a chosen step instead of at the
        // end of the scope.
        std::optional<engine::Input> inputs[2];
        inputs[0].emplace();
        inputs[1].emplace();
        EXPECT_EQ(engine::Input::Current(), nullptr) << "an input does not make itself current";
        std::optional<engine::EngineContext::ServiceGuard<engine::Input>> guards[2];
        guards[0].emplace(context.Install(*inputs[0]));
        guards[1].emplace(context.Install(*inputs[1]));
        EXPECT_EQ(engine::Input::Current(), &*inputs[1]);
        for (const int part : order) {
            if (part == FirstInput || part == SecondInput) {
                inputs[part / 2].reset();
            } else {
                guards[part / 2].reset();
            }
            engine::Input* expected = nullptr;
            // A later match overwrites an earlier one, so the second pair wins while complete.
            // With the order FirstGuard, SecondInput, the expectation is the second input after
            // one step and null after two.
            for (int i = 0; i < 2; ++i) {
                if (inputs[i] && guards[i]) {
                    expected = &*inputs[i];
                }
            }
            ASSERT_EQ(engine::Input::Current(), expected);
        }
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(InputInstallTest, AnInputInstalledInARunIsGoneFromItWhenDestroyedWhileAnInnerRunIsCurrent)
{
    engine::EngineContext outer;
    std::optional<engine::Input> input(std::in_place);
    const auto guard = outer.Install(*input);
    {
        engine::EngineContext inner;
        EXPECT_EQ(engine::Input::Current(), nullptr) << "a run starts without the services around it";
        // The guard in the outer context is still alive here and the inner context is current, so
        // the input has to vanish from a context that is not the current one. The check after the
        // block, with the outer context current again, would expose a pointer left behind.
        input.reset();
    }
    EXPECT_EQ(engine::Input::Current(), nullptr);
}
