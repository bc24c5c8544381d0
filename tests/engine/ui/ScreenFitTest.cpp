// Sizes that hold on every screen: a text's size is the em its glyphs are drawn at, a canvas keeps its scale when the
// phone turns, a pop-up shrinks into a short screen and a rectangle takes its second place on a wide one.
#include "DrawnSizes.hpp"
#include "UiFixture.hpp"

#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/LandscapePlacement.hpp>
#include <engine/ui/ShrinkToFit.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, ATextsSizeIsTheEmItsGlyphsAreDrawnAt)
{
    gs::test::UiFixture f;
    engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(GS_FONT_FILE));
    engine::InterfaceBatch batch(atlas);
    auto* text = f.MakeRect("Label", f.canvasNode, {500.0f, 500.0f}, {900.0f, 300.0f})->AddComponent<engine::Text>();
    text->SetText("关");
    for (const int size : {12, 36, 96}) {
        SCOPED_TRACE(size);
        text->fontSize = size;
        batch.Build();
        ASSERT_EQ(batch.TextSpans().size(), 1U);
        const gs::test::DrawnText drawn = gs::test::MeasureDrawn(batch, batch.TextSpans()[0]);
        EXPECT_NEAR(drawn.em, static_cast<float>(size), 0.02f * static_cast<float>(size));
        // The ink of a full-width character nearly fills its em (the font's line, ascent to descent, is far taller).
        const float ink = drawn.high.y - drawn.low.y;
        EXPECT_GT(ink, 0.8f * static_cast<float>(size));
        EXPECT_LT(ink, 1.05f * static_cast<float>(size) + 2.0f);
    }
}

TEST(ScreenFit, ACanvasTurnedWithItsScreenKeepsItsScale)
{
    gs::test::UiFixture f;
    auto* scaler = f.canvasNode->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    const struct {
        glm::ivec2 upright;
        glm::ivec2 sideways;
    } phones[] = {{{390, 844}, {844, 390}}, {{360, 640}, {640, 360}}, {{1536, 2048}, {2048, 1536}}};
    for (const auto& phone : phones) {
        engine::Screen::SetSize(phone.upright.x, phone.upright.y);
        scaler->turnWithScreen = true;
        const float upright = scaler->ScaleFactor();
        engine::Screen::SetSize(phone.sideways.x, phone.sideways.y);
        EXPECT_FLOAT_EQ(scaler->ScaleFactor(), upright) << phone.sideways.x;
        // Without turning, the reference's long side meets the short screen side and everything shrinks.
        scaler->turnWithScreen = false;
        EXPECT_LT(scaler->ScaleFactor(), 0.75f * upright) << phone.sideways.x;
    }
}

TEST(ScreenFit, APopUpShrinksIntoAShortScreenWithItsOverhangingCloseButtonAndKeepsItsSizeWhereItFits)
{
    gs::test::UiFixture f(1000, 1000);
    engine::Node* view = f.MakeFull("View", f.canvasNode);
    engine::Node* panel = f.MakeRect("Panel", view, {500.0f, 500.0f}, {600.0f, 800.0f});
    panel->AddComponent<engine::Image>();
    // Its centre on the panel's top-right corner: half of it beyond the panel.
    engine::Node* close = f.MakeRect("Close", panel, {600.0f, 800.0f}, {100.0f, 100.0f});
    close->AddComponent<engine::Image>();
    auto* fit = panel->AddComponent<engine::ShrinkToFit>();
    fit->margin = 0.0f;
    fit->Apply();
    EXPECT_FLOAT_EQ(fit->Scale(), 1.0f);

    // 1000 wide, 600 high: the panel reaches 450 up from its centre with the button, 300 is there.
    engine::Screen::SetSize(1000, 600);
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({500.0f, 300.0f});
    fit->Apply();
    EXPECT_NEAR(fit->Scale(), 300.0f / 450.0f, 1e-3f);
    const engine::Rect button = close->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_LE(button.YMax(), 600.5f);
    EXPECT_GE(panel->GetComponent<engine::RectTransform>()->WorldRect().y, -0.5f);
    // Applying again changes nothing; room again brings the full size back.
    fit->Apply();
    EXPECT_NEAR(fit->Scale(), 300.0f / 450.0f, 1e-3f);
    engine::Screen::SetSize(1000, 1000);
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({500.0f, 500.0f});
    fit->Apply();
    EXPECT_FLOAT_EQ(fit->Scale(), 1.0f);
}

TEST(ScreenFit, ARectangleTakesItsSidewaysPlaceOnAWideScreenAndItsLastUprightPlaceBack)
{
    gs::test::UiFixture f(390, 844);
    engine::Node* node = f.MakeRect("Tab", f.canvasNode, {100.0f, 200.0f}, {120.0f, 60.0f});
    auto* rect = node->GetComponent<engine::RectTransform>();
    auto* place = node->AddComponent<engine::LandscapePlacement>();
    place->anchorMin = place->anchorMax = {1.0f, 1.0f};
    place->anchoredPosition = {-80.0f, -40.0f};
    place->Apply();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(100.0f, 200.0f));

    engine::Screen::SetSize(844, 390);
    place->Apply();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-80.0f, -40.0f));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(120.0f, 60.0f));

    engine::Screen::SetSize(390, 844);
    place->Apply();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(100.0f, 200.0f));
    // Moved while upright (by a tween, say): the move is what comes back after the next turn.
    rect->SetAnchoredPosition({150.0f, 220.0f});
    engine::Screen::SetSize(844, 390);
    place->Apply();
    engine::Screen::SetSize(390, 844);
    place->Apply();
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(150.0f, 220.0f));
}

} // namespace
