/*
 * Sends pointer input through a 1000 by 1000 interface and checks which nodes receive the press,
 * drag, release and click. Test elements carry a component that appends what it hears to one log
 * owned by the fixture, so the order of log entries is the order of delivery. A test queues input
 * first, then runs a frame, and only then reads the log. Buttons without such a component stay
 * silent in the log and are watched through a click counter, or by the absence of entries from the
 * elements beneath them.
 */
#include "AllocationCounter.hpp"
#include "UiFixture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/IDragHandler.hpp>
#include <engine/ui/IPointerDownHandler.hpp>
#include <engine/ui/IPointerUpHandler.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event it receives as "<node>:<kind>" into a shared log.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler,
                       public engine::IPointerClickHandler {
public:
    // The log is held by address, so the recorders of one fixture append to the same vector and
    // their entries interleave in delivery order.
    explicit Recorder(std::vector<std::string>& log) : _log(&log) {}
    void OnPointerDown(const engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(const engine::PointerEventData& data) override
    {
        Write("up");
        // The event arrives by reference, so a copy is kept for tests that look at positions after
        // the frame has ended.
        lastUp = data;
    }
    void OnDrag(const engine::PointerEventData& data) override
    {
        Write("drag");
        lastDrag = data;
    }
    void OnPointerClick(const engine::PointerEventData&) override { Write("click"); }

    engine::PointerEventData lastUp;
    engine::PointerEventData lastDrag;

private:
    // A press on the node "left" is logged as "left:down", which is why elements within a test
    // need distinct names.
    void Write(const char* kind) { _log->push_back(GetNode().Name() + ":" + kind); }
    std::vector<std::string>* _log;
};

// Adds input, event dispatch and the shared log to the canvas fixture. These members are destroyed
// before the base with its world, so a Recorder must not write to the log while it is being torn
// down.
struct EventFixture : gs::test::UiFixture {
    engine::Installed<engine::Input> input;
    engine::Installed<engine::EventSystem> events;
    std::vector<std::string> log;

    // The canvas gets no scaler, so tests give tap positions and rectangle centres in the same
    // units, both running from 0 to 1000.
    EventFixture() : gs::test::UiFixture(1000, 1000)
    {
        input.AttachTo(loop);
        events.AttachTo(loop);
    }

    // A hit-testable element that records what reaches it.
    engine::Node* Element(const std::string& name, engine::Node* parent, glm::vec2 centre, glm::vec2 size)
    {
        engine::Node* node = MakeRect(name, parent, centre, size);
        // The image is what a pointer can hit. With it disabled, or with raycastTarget off, a tap
        // passes to whatever lies below even though the recorder is still there.
        node->AddComponent<engine::Image>();
        node->AddComponent<Recorder>(log);
        return node;
    }

    // Clears the log first, so the result holds this tap alone. One frame is enough for press,
    // release and click, and the returned copy is unaffected by later taps.
    std::vector<std::string> Tap(glm::vec2 at)
    {
        log.clear();
        input.Tap(at);
        Frame();
        return log;
    }
};

using Log = std::vector<std::string>;

TEST(EventSystem, TopmostElementInDrawingOrderTakesTheTap)
{
    EventFixture f;
    f.Element("touch", f.canvasNode, {500, 500}, {1000, 1000});
    // "left" spans x 100 to 500 and "right" 300 to 700, so x 150 hits only the first, 650 only the
    // second and 350 both.
    f.Element("left", f.canvasNode, {300, 500}, {400, 400});
    f.Element("right", f.canvasNode, {500, 500}, {400, 400});
    engine::Node* panel = f.Element("panel", f.canvasNode, {500, 900}, {1000, 200});
    // Centres count from the parent's lower-left corner. The panel starts at (0, 800), so (500,
    // 100) inside it is (500, 900) on the canvas.
    f.Element("panelButton", panel, {500, 100}, {100, 100});
    // This element and the next two each cover a spot where only "touch" lies beneath, so a tap
    // that reaches "touch" proves they were skipped.
    engine::Node* hidden = f.Element("hidden", f.canvasNode, {900, 100}, {200, 200});
    hidden->SetActive(false);
    engine::Node* disabled = f.Element("disabledGraphic", f.canvasNode, {100, 100}, {200, 200});
    disabled->GetComponent<engine::Image>()->SetEnabled(false);
    engine::Node* label = f.Element("label", f.canvasNode, {900, 500}, {200, 200});
    label->GetComponent<engine::Image>()->raycastTarget = false;

    struct Case {
        glm::vec2 at;
        const char* receiver;
    } const cases[] = {
        {{150, 500}, "left"},                               // only the left sibling
        {{350, 500}, "right"},                              // overlap: the later sibling draws on top
        {{650, 500}, "right"},       {{200, 900}, "panel"}, // the panel's background covers what is below
        {{500, 900}, "panelButton"},                        // a child draws over its parent
        {{900, 100}, "touch"},                              // inactive element skipped
        {{100, 100}, "touch"},                              // disabled graphic skipped
        {{900, 500}, "touch"},                              // not a raycast target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiver);
        const std::string r = c.receiver;
        // Comparing the whole log also proves that no covered element heard any part of the tap.
        EXPECT_EQ(f.Tap(c.at), (Log{r + ":down", r + ":up", r + ":click"}));
    }
}

TEST(EventSystem, HigherSortOrderCanvasWinsRegardlessOfCreationOrder)
{
    EventFixture f;
    f.canvas->sortingOrder = 5;
    // Made after the fixture's canvas but with a lower order, 1 against 5, so going by creation
    // order would give the first tap to "bottom".
    engine::Node* lower = f.MakeCanvas("Lower", 1);
    f.Element("top", f.canvasNode, {500, 500}, {100, 100});
    f.Element("bottom", lower, {500, 500}, {100, 100});
    EXPECT_EQ(f.Tap({500, 500}).front(), "top:down");
    // Now 0 against 1: the same tap changes sides, so a new order must count from the next tap on.
    f.canvas->sortingOrder = 0;
    EXPECT_EQ(f.Tap({500, 500}).front(), "bottom:down");
}

TEST(EventSystem, EventsBubbleToTheFirstLiveHandlerAndDisabledHandlersGetNothing)
{
    EventFixture f;
    engine::Node* buttonNode = f.MakeRect("button", f.canvasNode, {500, 500}, {200, 100});
    buttonNode->AddComponent<engine::Image>();
    auto* button = buttonNode->AddComponent<engine::Button>();
    int clicks = 0;
    // The lambda is a named local because the delegate is given its address; it stays in scope for
    // every tap below.
    auto count = [&clicks] { ++clicks; };
    button->onClick.AddListener(engine::Delegate<void()>::FromCallable(&count));
    // Centred at (100, 50) in a 200 by 100 button, the label covers it completely, so the tap hits
    // the text before the button's own image.
    engine::Node* labelNode = f.MakeRect("label", buttonNode, {100, 50}, {200, 100});
    labelNode->AddComponent<engine::Text>()->SetText("go");

    f.Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "the label's hit bubbles to the button";
    button->interactable = false;
    f.Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    // A disabled full-screen handler neither receives nor lets anything else receive.
    engine::Node* touch = f.Element("touch", f.canvasNode, {500, 500}, {1000, 1000});
    // Only the recorder is switched off. The image stays hit-testable and, as the canvas's latest
    // child, lies over the button.
    touch->GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(f.Tap({500, 500}), Log{});
}

TEST(EventSystem, FullScreenFallbackGetsOnlyWhatNoPanelTook)
{
    EventFixture f;
    f.Element("touch", f.canvasNode, {500, 500}, {1000, 1000});
    // The full-size "hud" node has no image, so it blocks nothing although it comes after "touch";
    // only the button inside it takes taps.
    engine::Node* hud = f.MakeFull("hud", f.canvasNode);
    engine::Node* buttonNode = f.MakeRect("hudButton", hud, {100, 900}, {100, 100});
    buttonNode->AddComponent<engine::Image>();
    // This button has no recorder, so a tap it takes leaves the log empty, while a tap falling
    // through would show up as "touch" entries.
    buttonNode->AddComponent<engine::Button>();

    EXPECT_EQ(f.Tap({100, 900}), Log{}) << "a tap on a HUD button never taps the board";
    EXPECT_EQ(f.Tap({500, 500}), (Log{"touch:down", "touch:up", "touch:click"}));
}

TEST(EventSystem, DragThenReleaseReachesThePressedElementOnce)
{
    EventFixture f;
    engine::Node* touch = f.Element("touch", f.canvasNode, {500, 500}, {1000, 1000});
    f.Element("button", f.canvasNode, {900, 900}, {100, 100});
    f.input.PointerDown(0, {100, 100});
    f.Frame();
    f.input.PointerMove(0, {300, 150});
    f.Frame();
    // The last move and the release share a frame, and the drag must still be delivered before the
    // release. The point lies on "button", which spans 850 to 950 both ways.
    f.input.PointerMove(0, {900, 900});
    f.input.PointerUp(0, {900, 900});
    f.Frame();
    EXPECT_EQ(f.log, (Log{"touch:down", "touch:drag", "touch:drag", "touch:up"}))
        << "released over another element: no click anywhere, one release on the pressed one";
    auto* recorder = touch->GetComponent<Recorder>();
    // The delta is measured from the previous drag position, not from the press: (900, 900) minus
    // (300, 150) is (600, 750).
    EXPECT_EQ(recorder->lastDrag.delta, glm::vec2(600, 750));
    EXPECT_EQ(recorder->lastUp.pressPosition, glm::vec2(100, 100));
    EXPECT_EQ(recorder->lastUp.position, glm::vec2(900, 900));
}

TEST(EventSystem, TwoPointersKeepTheirOwnTargets)
{
    EventFixture f;
    f.Element("a", f.canvasNode, {250, 500}, {500, 1000});
    f.Element("b", f.canvasNode, {750, 500}, {500, 1000});
    f.input.PointerDown(1, {100, 100});
    f.input.PointerDown(2, {900, 100});
    f.Frame();
    // The pointers are released in the opposite order to their presses, and the log must follow
    // the releases. Each ends 100 units from its press but on the same element, so it still counts
    // as a click, and without a PointerMove no drag is logged.
    f.input.PointerUp(2, {900, 200});
    f.input.PointerUp(1, {100, 200});
    f.Frame();
    EXPECT_EQ(f.log, (Log{"a:down", "b:down", "b:up", "b:click", "a:up", "a:click"}));
}

TEST(EventSystem, ProgrammaticClickFindsButtonsByPathAndRespectsState)
{
    EventFixture f;
    engine::Node* view = f.MakeFull("GamePlayHudView", f.canvasNode);
    engine::Node* group = f.MakeFull("group", view);
    engine::Node* buttonNode = f.Element("_stepBackButton", group, {100, 100}, {100, 100});
    auto* button = buttonNode->AddComponent<engine::Button>();
    int clicks = 0;
    auto count = [&clicks] { ++clicks; };
    button->onClick.AddListener(engine::Delegate<void()>::FromCallable(&count));

    EXPECT_EQ(engine::EventSystem::FindButton("GamePlayHudView/group/_stepBackButton"), button);
    // The path may leave out a level: "group" is missing here, yet the same button is found.
    EXPECT_EQ(engine::EventSystem::FindButton("GamePlayHudView/_stepBackButton"), button);
    EXPECT_EQ(engine::EventSystem::FindButton("GamePlayHudView/missing"), nullptr);
    // The node exists but carries no Button, which gives null just as a missing node does.
    EXPECT_EQ(engine::EventSystem::FindButton("GamePlayHudView/group"), nullptr);

    EXPECT_TRUE(f.events.Click(buttonNode));
    EXPECT_EQ(clicks, 1);
    // The recorder on the same node hears press and release but no click, while the counter rises
    // by one: a programmatic click ends at the button.
    EXPECT_EQ(f.log, (Log{"_stepBackButton:down", "_stepBackButton:up"}));
    button->interactable = false;
    EXPECT_FALSE(f.events.Click(buttonNode));
    // Made interactable again so that the inactive ancestor is the only reason left for the next
    // refusal.
    button->interactable = true;
    view->SetActive(false);
    EXPECT_FALSE(f.events.Click(buttonNode));
    EXPECT_EQ(engine::EventSystem::FindButton("GamePlayHudView/group/_stepBackButton"), nullptr);
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, AHandlerDestroyedAfterThePressGetsNoRelease)
{
    EventFixture f;
    engine::Node* element = f.Element("gone", f.canvasNode, {500, 500}, {1000, 1000});
    f.input.PointerDown(0, {500, 500});
    f.Frame();
    // The node goes away while pointer 0 is still held, so the later release has no target. The
    // log belongs to the fixture and keeps the press.
    f.world.Destroy(element);
    f.Frame();
    f.input.PointerUp(0, {500, 500});
    f.Frame();
    EXPECT_EQ(f.log, Log{"gone:down"});
}

TEST(EventSystem, FramesWithAndWithoutTapsAllocateNothingOnceWarm)
{
    EventFixture f;
    f.Element("touch", f.canvasNode, {500, 500}, {1000, 1000});
    engine::Node* buttonNode = f.MakeRect("button", f.canvasNode, {500, 500}, {100, 100});
    buttonNode->AddComponent<engine::Image>();
    buttonNode->AddComponent<engine::Button>();
    f.log.reserve(16);
    // Warm-up: one tap on the button and one beside it on "touch", so both routes have run before
    // counting starts.
    f.Tap({500, 500});
    f.Tap({100, 100});
    // Clearing a vector keeps its capacity, so the reserved room is still there.
    f.log.clear();
    gs::test::AllocationCounter counter;
    // Goes to the input directly, because f.Tap returns a copy of the log and copying a filled one
    // allocates.
    f.input.Tap({500, 500});
    f.Frame();
    f.input.PointerDown(0, {500, 500});
    f.Frame();
    // The button spans 450 to 550, so the pointer is still on it at 520 when it is released.
    f.input.PointerMove(0, {520, 500});
    f.Frame();
    f.input.PointerUp(0, {520, 500});
    f.Frame();
    f.Frames(3);
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
