/*
 * Checks the behaviour of UI events, toggles, sliders, grid layout and aspect fitting. The event
 * tests use listeners that change the list while it is being invoked, and a shared log shows who
 * was called and in what order. The toggle and slider tests record notifications through a
 * delegate and also look at the node each widget drives. The layout tests call Layout or Apply
 * themselves and then measure the resulting rectangles.
 */
#include "UiFixture.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/AspectRatioFitter.hpp>
#include <engine/ui/GridLayoutGroup.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Toggle.hpp>
#include <engine/ui/UiEvent.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Rect;

// Listener whose behaviour on each call is chosen by the test.
struct Listener {
    // Shared by the listeners of a test and not owned, so the order of entries is the order of
    // calls.
    std::vector<std::string>* log;
    std::string name;
    // Has to be set before any of the three actions below is switched on, because Call uses it
    // without a check.
    engine::UiEvent<>* event = nullptr;
    Listener* removeOnCall = nullptr;
    Listener* addOnCall = nullptr;
    bool clearOnCall = false;

    // Logs first, so a listener that removes itself still leaves its entry. The actions run while
    // the event is still inside Invoke.
    void Call()
    {
        log->push_back(name);
        if (removeOnCall != nullptr) {
            event->RemoveListener(removeOnCall->Delegate());
        }
        if (addOnCall != nullptr) {
            event->AddListener(addOnCall->Delegate());
        }
        if (clearOnCall) {
            event->RemoveAllListeners();
        }
    }
    // Binds this object's address, so the listener must stay where it is while the event can call
    // it. A newly built delegate for the same object still matches the one added earlier, which
    // lets Call remove others by it.
    engine::Delegate<void()> Delegate() { return engine::Delegate<void()>::Bind<&Listener::Call>(this); }
};

TEST(UiEvent, ListenersChangedDuringInvokeTakeEffectSafely)
{
    std::vector<std::string> log;
    engine::UiEvent<> event;
    Listener a{&log, "a", &event};
    Listener b{&log, "b", &event};
    Listener c{&log, "c", &event};
    Listener d{&log, "d", &event};

    // a removes b before its turn; c adds d, which waits for the next invoke.
    a.removeOnCall = &b;
    c.addOnCall = &d;
    event.AddListener(a.Delegate());
    event.AddListener(b.Delegate());
    event.AddListener(c.Delegate());
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    // Both actions are switched off so that the second pass shows the list as the first one left
    // it: a, c, d. Otherwise c would add d again.
    a.removeOnCall = nullptr;
    c.addOnCall = nullptr;
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(event.ListenerCount(), 3);

    // A listener removing itself, and one clearing the list, end the calls cleanly.
    log.clear();
    a.removeOnCall = &a;
    // The clear also silences d, which comes after c in the same pass, so the log ends at c.
    c.clearOnCall = true;
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(event.ListenerCount(), 0);
}

// The receiver a is added twice, and one removal takes out both entries. The receiver b uses the
// same method but is a different object, so it stays.
TEST(UiEvent, RemoveListenerMatchesTheSameReceiverAndMethodOnly)
{
    std::vector<std::string> log;
    engine::UiEvent<> event;
    Listener a{&log, "a", &event};
    Listener b{&log, "b", &event};
    event.AddListener(a.Delegate());
    event.AddListener(b.Delegate());
    event.AddListener(a.Delegate());
    event.RemoveListener(a.Delegate());
    event.Invoke();
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

// Going through the calls: the first set notifies, the repeat does not, the silent change to false
// does not, and setting false again changes nothing. The click then turns it on and notifies,
// while the click on a disabled toggle is ignored. That leaves two entries, both true.
TEST(Toggle, FiresOnceOnEachRealChange)
{
    gs::test::UiFixture ui;
    engine::Node* node = ui.MakeRect("toggle", ui.canvasNode, {0, 0}, {10, 10});
    engine::Node* mark = ui.MakeRect("mark", node, {0, 0}, {10, 10});
    auto* toggle = node->AddComponent<engine::Toggle>();
    toggle->graphic = mark->GetHandle();
    std::vector<bool> seen;
    auto record = [&seen](bool on) { seen.push_back(on); };
    // The delegate is given the callable's address, so the lambda is kept in a named variable that
    // lasts through the calls below.
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>::FromCallable(&record));

    toggle->SetIsOn(true);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    toggle->OnPointerClick({});
    toggle->interactable = false;
    toggle->OnPointerClick({});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(mark->ActiveSelf());
    // Skipping the notification must not skip the picture: the mark is still hidden.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->ActiveSelf());
}

TEST(Slider, ClampsToItsRangeAndNotifiesOnlyOnChange)
{
    gs::test::UiFixture ui;
    engine::Node* node = ui.MakeRect("slider", ui.canvasNode, {500, 500}, {200, 20});
    engine::Node* fill = ui.MakeFull("fill", node);
    auto* slider = node->AddComponent<engine::Slider>();
    slider->fillRect = fill->GetHandle();
    std::vector<float> seen;
    auto record = [&seen](float v) { seen.push_back(v); };
    slider->onValueChanged.AddListener(engine::Delegate<void(float)>::FromCallable(&record));

    struct Case {
        float set;
        float stored;
    } const cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.8f, 0.8f}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.stored);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f, 0.8f}));
    // The fill is sized through its right anchor, which follows the normalized value.
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.8f);

    // Lowering the maximum pulls the stored 0.8 down to 0.5, which is now the top of the range and
    // so reads as 1.
    slider->SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    // Minimum and maximum are both 0 here, so normalizing has to avoid 0 / 0.
    slider->SetMaxValue(0.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f) << "an empty range reads as empty, not NaN";
}

struct GridCase {
    const char* name;
    engine::GridConstraint constraint;
    engine::GridCorner corner;
    engine::GridAxis axis;
    engine::TextAnchor alignment;
    int activeChildren;
    // Lower-left corners of the active children in screen pixels, in child order.
    std::vector<glm::vec2> corners;
};

// Cells advance by 120 across and 60 down. The first one from the upper left sits at x = 10 and y
// = 300 - 10 - 50 = 240. Starting from the lower right reverses the filling order inside the
// block, while the alignment still keeps the block at the upper left. The centred pair is 220 wide
// in 380 of free width, so it starts at 10 + 80 = 90.
TEST(GridLayoutGroup, PlacesActiveChildrenInCells)
{
    using C = engine::GridConstraint;
    using K = engine::GridCorner;
    using A = engine::GridAxis;
    using T = engine::TextAnchor;
    // A 400x300 grid area at the screen's lower-left, padding 10 all round, cells 100x50, spacing 20x10.
    const GridCase cases[] = {
        {"flexible fills rows of three",
         C::Flexible,
         K::UpperLeft,
         A::Horizontal,
         T::UpperLeft,
         4,
         {{10, 240}, {130, 240}, {250, 240}, {10, 180}}},
        {"two fixed columns",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         T::UpperLeft,
         3,
         {{10, 240}, {130, 240}, {10, 180}}},
        {"vertical axis fills columns",
         C::FixedRowCount,
         K::UpperLeft,
         A::Vertical,
         T::UpperLeft,
         3,
         {{10, 240}, {10, 180}, {130, 240}}},
        {"from the lower right",
         C::FixedColumnCount,
         K::LowerRight,
         A::Horizontal,
         T::UpperLeft,
         3,
         {{130, 180}, {10, 180}, {130, 240}}},
        {"centred block",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         T::MiddleCenter,
         2,
         {{90, 125}, {210, 125}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        gs::test::UiFixture ui(1000, 1000);
        engine::Node* area = ui.MakeRect("grid", ui.canvasNode, {200, 150}, {400, 300});
        auto* grid = area->AddComponent<engine::GridLayoutGroup>();
        grid->padding = {10, 10, 10, 10};
        grid->cellSize = {100, 50};
        grid->spacing = {20, 10};
        grid->constraint = c.constraint;
        // The flexible case doesn't use this count. Three cells need 340 of the 380 available and
        // a fourth would need 460, so it fills rows of three.
        grid->constraintCount = 2;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        std::vector<engine::RectTransform*> cells;
        for (int i = 0; i < c.activeChildren; ++i) {
            // Starts at 1x1, so the width of 100 checked below can come only from the grid.
            engine::Node* cell = ui.MakeRect("cell", area, {0, 0}, {1, 1});
            // An off-centre pivot shows that the grid places the cell's corner and not its pivot.
            // Ignoring the pivot would shift each cell.
            cell->GetComponent<engine::RectTransform>()->SetPivot({0.3f, 0.7f});
            cells.push_back(cell->GetComponent<engine::RectTransform>());
            // A hidden sibling follows each cell. If the grid counted them, every second slot
            // would be left empty.
            ui.MakeRect("inactive", area, {0, 0}, {1, 1})->SetActive(false);
        }
        grid->Layout();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Rect r = cells[i]->WorldRect();
            EXPECT_NEAR(r.x, c.corners[i].x, 1e-3f) << "cell " << i;
            EXPECT_NEAR(r.y, c.corners[i].y, 1e-3f) << "cell " << i;
            EXPECT_NEAR(r.width, 100.0f, 1e-3f);
        }
    }
}

// The ratio is width over height, 2 here, on a 200x80 rectangle in a 400x500 parent. Fitting keeps
// the full width of 400 and gets height 200, while enveloping needs the full height of 500 and so
// grows to 1000 wide. None leaves the size as it was.
TEST(AspectRatioFitter, ModesSizeTheRectangle)
{
    struct Case {
        engine::AspectMode mode;
        glm::vec2 size;
    } const cases[] = {
        {engine::AspectMode::WidthControlsHeight, {200, 100}},
        {engine::AspectMode::HeightControlsWidth, {160, 80}},
        {engine::AspectMode::FitInParent, {400, 200}},
        {engine::AspectMode::EnvelopeParent, {1000, 500}},
        {engine::AspectMode::None, {200, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        gs::test::UiFixture ui(1000, 1000);
        engine::Node* parent = ui.MakeRect("parent", ui.canvasNode, {500, 500}, {400, 500});
        engine::Node* node = ui.MakeRect("fitted", parent, {0, 0}, {200, 80});
        auto* fitter = node->AddComponent<engine::AspectRatioFitter>();
        fitter->aspectRatio = 2.0f;
        fitter->aspectMode = c.mode;
        fitter->Apply();
        const glm::vec2 size = node->GetComponent<engine::RectTransform>()->Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    }
}

} // namespace
