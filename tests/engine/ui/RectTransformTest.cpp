/*
 * Checks the arithmetic that turns anchors, pivots and canvas scaling into screen rectangles, and
 * the way back from a moved node or a screen point to rectangle values. Each test builds a
 * UiFixture of a chosen screen size, adds nodes under its canvas, then reads results that must
 * reflect the writes and screen size up to that moment. The positions and the anchored values
 * describe the same place, so several tests write one and read the other. Expected numbers count
 * from the lower-left corner with y pointing up.
 */
#include "UiFixture.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/RectTransformUtility.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Rect;

// Compares the four components one by one, so a failure names the one that is off. The tolerance
// is absolute, a thousandth of a pixel, which absorbs rounding from scaling and anchor fractions.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One anchor set-up with its expected result at two scales. Size is the anchor span times the
// canvas size plus sizeDelta, so a stretched axis uses a negative delta as an inset: 1080 - 40 =
// 1040 wide, with the centre pivot leaving 20 on either side.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    // World rectangles on a 1080x1920 screen (scale 1) and on a 540x960 screen (scale 0.5).
    Rect onReference;
    // Every number here is half of the one in onReference, since a 540x960 screen has the same
    // shape as the reference.
    Rect onHalf;
};

// In the top band case the anchors meet at y = 1920 and the pivot is the top edge. The offset of
// -30 puts that edge at 1890, and the height of 200 puts the lower edge at 1690.
TEST(RectTransform, AnchorsPivotAndScalerGiveScreenRects)
{
    const RectCase cases[] = {
        {"centre anchor, centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100},
         {220, 455, 100, 50}},
        {"bottom-left anchor, bottom-left pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {10, 20, 100, 50},
         {5, 10, 50, 25}},
        {"top-right anchor, top-right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {970, 1850, 100, 50},
         {485, 925, 50, 25}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -100},
         {20, 50, 1040, 1820},
         {10, 25, 520, 910}},
        {"stretched width, top band",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -30},
         {0, 200},
         {0, 1690, 1080, 200},
         {0, 845, 540, 100}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int screen = 0; screen < 2; ++screen) {
            // A new fixture for each pass gives a fresh world and sets the screen size before any
            // rectangle is resolved. Its destructor resets the screen, so one pass can't leave its
            // size to the next.
            gs::test::UiFixture ui(screen == 0 ? 1080 : 540, screen == 0 ? 1920 : 960);
            auto* scaler = ui.canvasNode->AddComponent<engine::CanvasScaler>();
            scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {1080, 1920};
            // The weight has no effect on these two screens because width and height give equal
            // ratios: 1 and 1, then 0.5 and 0.5.
            scaler->matchWidthOrHeight = 0.5f;
            engine::Node* node = ui.world.CreateNode("r", ui.canvasNode);
            auto* rect = node->AddComponent<engine::RectTransform>();
            rect->SetAnchorMin(c.anchorMin);
            rect->SetAnchorMax(c.anchorMax);
            rect->SetPivot(c.pivot);
            rect->SetAnchoredPosition(c.anchoredPosition);
            rect->SetSizeDelta(c.sizeDelta);
            ExpectRect(rect->WorldRect(), screen == 0 ? c.onReference : c.onHalf);
        }
    }
}

// The screen matches the reference width, ratio 1, but is taller, ratio 2340 / 1920 = 1.21875.
// Weight 0 takes the first and weight 1 the second.
TEST(CanvasScaler, MatchBlendsWidthAndHeightLogarithmically)
{
    gs::test::UiFixture ui(1080, 2340);
    auto* scaler = ui.canvasNode->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(scaler->ScaleFactor(), 1.0f, 1e-5f);
    scaler->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler->ScaleFactor(), 2340.0f / 1920.0f, 1e-5f);
    // Halfway is the geometric mean, about 1.1040. A plain average would give 1.1094, far outside
    // the tolerance, so this line tells the two blends apart.
    scaler->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler->ScaleFactor(), std::sqrt(2340.0f / 1920.0f), 1e-5f);
    // A weight above 1 is clamped to 1 instead of extrapolating, so the factor is again 1.21875
    // and the canvas about 886 units wide.
    scaler->matchWidthOrHeight = 7.0f;
    EXPECT_NEAR(scaler->ScaleFactor(), 2340.0f / 1920.0f, 1e-5f);
    // The canvas is then 1080 / factor units wide.
    EXPECT_NEAR(ui.canvasNode->GetComponent<engine::RectTransform>()->Size().x, 1080.0f * 1920.0f / 2340.0f, 1e-2f);
}

TEST(CanvasScaler, ExpandKeepsTheWholeReferenceOnEveryScreenShape)
{
    struct Case {
        int width, height;
    };
    // Tall phone, reference, landscape desktop, portrait tablet, ultra-wide.
    for (const Case& c : {Case{1080, 2340}, Case{1080, 1920}, Case{1920, 1080}, Case{1536, 2048}, Case{2560, 1080}}) {
        gs::test::UiFixture ui(c.width, c.height);
        auto* scaler = ui.canvasNode->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
        // Expand takes the smaller ratio, so neither canvas side falls below the reference. For
        // 1920x1080 that is min(1.778, 0.5625), giving a canvas about 3413 by 1920 units.
        EXPECT_NEAR(scaler->ScaleFactor(), std::min(c.width / 1080.0f, c.height / 1920.0f), 1e-5f);
        const glm::vec2 canvas = ui.canvasNode->GetComponent<engine::RectTransform>()->Size();
        EXPECT_GE(canvas.x, 1080.0f - 0.01f) << c.width << "x" << c.height;
        EXPECT_GE(canvas.y, 1920.0f - 0.01f) << c.width << "x" << c.height;
    }
}

// The screen size changes between two queries with no refresh call in between, so WorldRect has to
// notice it. The centre stays 50 px in from the top-right corner: 1000 - 50 - 50 = 900 before, 500
// - 50 - 50 = 400 after. There is no scaler here, so the size stays 100.
TEST(RectTransform, ChildrenFollowTheirAnchorsWhenTheScreenChanges)
{
    gs::test::UiFixture ui(1000, 2000);
    engine::Node* corner = ui.world.CreateNode("corner", ui.canvasNode);
    auto* rect = corner->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchoredPosition({-50, -50});
    rect->SetSizeDelta({100, 100});
    ExpectRect(rect->WorldRect(), {900, 1900, 100, 100});
    engine::Screen::SetSize(500, 800);
    ExpectRect(rect->WorldRect(), {400, 700, 100, 100});
}

TEST(RectTransform, MovingTheNodeMovesTheAnchoredPosition)
{
    gs::test::UiFixture ui(1000, 2000);
    engine::Node* node = ui.MakeRect("moved", ui.canvasNode, {100, 100}, {50, 50});
    auto* rect = node->GetComponent<engine::RectTransform>();
    // Brings the node's own position in line with its rectangle before the node is read directly.
    rect->Refresh();
    // Local position is relative to the parent's pivot (the screen centre).
    EXPECT_EQ(node->LocalPosition(), glm::vec3(-400, -900, 0));
    // Local zero is the parent's pivot at (500, 1000). The anchor is the lower-left corner, so the
    // same point reads back as an anchored position of (500, 1000).
    node->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(500, 1000));
    node->SetPosition({10, 20, 0});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));
    rect->SetAnchoredPosition({30, 40});
    EXPECT_EQ(rect->WorldRect(), (Rect{5, 15, 50, 50}));
}

TEST(RectTransform, TheLastWriteWinsBeforeTheFirstQueryToo)
{
    gs::test::UiFixture ui(1000, 2000);
    // Only the canvas is resolved here. The rectangles made below have not been queried when they
    // are moved, which is the state under test.
    ui.canvasNode->GetComponent<engine::RectTransform>()->Refresh();
    // A node placed while its canvas is hidden is only queried later; the move must not be undone then.
    engine::Node* moved = ui.MakeRect("moved", ui.canvasNode, {100, 100}, {50, 50});
    // The position is that of the pivot, so a 50x50 rectangle starts 25 lower on each axis, at
    // (465, 1205).
    moved->SetPosition({490, 1230, 0});
    EXPECT_EQ(moved->GetComponent<engine::RectTransform>()->WorldRect(), (Rect{465, 1205, 50, 50}));
    EXPECT_EQ(moved->GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(490, 1230));

    // The same two writes in the opposite order: now the anchored position comes last and the
    // earlier move is dropped.
    engine::Node* reset = ui.MakeRect("reset", ui.canvasNode, {100, 100}, {50, 50});
    reset->SetPosition({490, 1230, 0});
    reset->GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 40});
    EXPECT_EQ(reset->GetComponent<engine::RectTransform>()->WorldRect(), (Rect{5, 15, 50, 50}));

    // A node given its rectangle after it was moved keeps its place.
    engine::Node* late = ui.world.CreateNode("late", ui.canvasNode);
    late->SetPosition({200, 300, 0});
    auto* rect = late->AddComponent<engine::RectTransform>();
    // Setting the size after the move must not bring back an anchored place. The rectangle grows
    // around (200, 300), from 190 to 210 and from 290 to 310.
    rect->SetSizeDelta({20, 20});
    EXPECT_EQ(rect->WorldRect(), (Rect{190, 290, 20, 20}));
    // And the move keeps winning frame after frame.
    EXPECT_EQ(rect->WorldRect(), (Rect{190, 290, 20, 20}));
}

TEST(RectTransform, OffsetsMoveCornersAgainstTheirAnchors)
{
    gs::test::UiFixture ui(1000, 1000);
    engine::Node* node = ui.MakeFull("panel", ui.canvasNode);
    auto* rect = node->GetComponent<engine::RectTransform>();
    // Each offset setter has to leave the opposite corner alone, or the second call would spoil
    // the first. The corners end at (10, 20) and (970, 960), hence a size of 960x940.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectRect(rect->WorldRect(), {10, 20, 960, 940});
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(-30, -40));
}

// The conversion subtracts the pivot's screen position and divides by the canvas scale and the
// element's own scale. For (300, 300) the difference is (100, -100) pixels, which is (50, -50)
// units at scale 2.
TEST(RectTransformUtility, ScreenPointToLocalPointIsRelativeToThePivot)
{
    gs::test::UiFixture ui(1080, 1920);
    auto* scaler = ui.canvasNode->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    engine::Node* root = ui.MakeRect("btnRoot", ui.canvasNode, {100, 200}, {200, 100});
    auto* rect = root->GetComponent<engine::RectTransform>();
    glm::vec2 local{0.0f};
    // The pivot sits at (200, 400) pixels; one canvas unit is two pixels.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {300, 300}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-4f);
    EXPECT_NEAR(local.y, -50.0f, 1e-4f);

    // A scaled element (a pressed button) shrinks its local space around the pivot.
    root->SetLocalScale(glm::vec3(0.5f));
    // With the element at half scale one local unit covers one pixel, so the same 100 px now read
    // as 100 units. The 200x100 rectangle covers x from 100 to 300, which is why 301 falls outside
    // below.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {300, 300}, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-4f);
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {200, 400}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, {301, 400}));

    root->SetLocalScale(glm::vec3(0.0f));
    // At zero scale there is no inverse, so the call reports failure instead of dividing by zero.
    EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {300, 300}, local));
}

} // namespace
