/*
 * Checks that widget settings written as JSON arrive in live components. The fixture fills a
 * registry with the interface components, a template is parsed against it, and one test spawns the
 * result into the world and reads the widgets back. The other stops at parsing, where a bad value
 * has to be reported. Registration must come before parsing, and the screen size must be set
 * before scale or world rectangles are read, since both depend on it.
 */
#include "LogCapture.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/GridLayoutGroup.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>
#include <engine/ui/UiComponents.hpp>

#include <gtest/gtest.h>

namespace {

struct UiComponentsTest : ::testing::Test {
    engine::ComponentRegistry registry;
    engine::Installed<engine::World> world;

    UiComponentsTest() { engine::RegisterUiComponents(registry); }
    // The screen size is static state shared by the whole process, so it is reset to keep one
    // test's size out of the next.
    ~UiComponentsTest() override { engine::Screen::Reset(); }
};

TEST_F(UiComponentsTest, TemplateFieldsReachTheSpawnedWidgets)
{
    // Fields point at other nodes by id, and may do so before that node appears: the toggle names
    // node 3, which follows as its child. In the raw string the backslashes around AdsIcon reach
    // the JSON parser, which turns them into plain quotes.
    const char* text = R"({"nodes": [{"id": 1, "name": "Hud", "layer": 5, "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 3}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}}],
      "children": [
        {"id": 2, "name": "Sound", "layer": 5, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                "anchoredPosition": [10, -10], "sizeDelta": [100, 50]}},
            {"type": "Image", "fields": {"color": "#FF000080", "raycastTarget": true}},
            {"type": "Toggle", "fields": {"isOn": true, "graphic": {"node": 3}}}],
         "children": [{"id": 3, "name": "Check", "layer": 5, "components": [{"type": "RectTransform"}]}]},
        {"id": 4, "name": "Price", "layer": 5, "components": [{"type": "RectTransform"},
            {"type": "Text", "fields": {"text": "<sprite=\"AdsIcon\" index=0> Watch", "fontSize": 40,
                "alignment": "MiddleCenter", "raycastTarget": false}},
            {"type": "Button", "fields": {"interactable": false}}]},
        {"id": 5, "name": "Gift", "layer": 5, "components": [{"type": "RectTransform"},
            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.4, "fillRect": {"node": 6}}}],
         "children": [{"id": 6, "name": "Fill", "layer": 5, "components": [{"type": "RectTransform"}]}]},
        {"id": 7, "name": "Cards", "layer": 5, "components": [{"type": "RectTransform"},
            {"type": "GridLayoutGroup", "fields": {"cellSize": [200, 260], "spacing": [10, 10],
                "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"}},
            {"type": "AspectRatioFitter", "fields": {"aspectMode": "FitInParent", "aspectRatio": 0.5}}]}]}]})";
    auto parsed = engine::NodeTemplate::Parse(text, "Hud.json", registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // Half the reference resolution. With matchWidthOrHeight at 1 the height alone decides the
    // scale: 960 / 1920 = 0.5.
    engine::Screen::SetSize(540, 960);
    engine::Node* hud = parsed.Value()->SpawnOne(world);

    EXPECT_EQ(hud->GetComponent<engine::Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(hud->GetComponent<engine::Canvas>()->ScaleFactor(), 0.5f);
    engine::Node* sound = hud->Find("Sound");
    // At scale 0.5 the size 100 by 50 becomes 50 by 25 and the offset (10, -10) becomes (5, -5).
    // From the top-left anchor at (0, 960) the pivot lands on (5, 955), and as it is the
    // rectangle's top-left corner, the lower edge is at 955 - 25 = 930.
    EXPECT_EQ(sound->GetComponent<engine::RectTransform>()->WorldRect(), (engine::Rect{5, 930, 50, 25}));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sound->GetComponent<engine::Image>()->color.a, 0x80 / 255.0f, 1e-6f);
    auto* toggle = sound->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // The id must resolve to the spawned node, not to anything in the template.
    EXPECT_EQ(toggle->graphic.Get(), sound->Find("Check"));

    engine::Node* price = hud->Find("Price");
    auto* label = price->GetComponent<engine::Text>();
    // The sprite tag becomes a run of its own and the words after it a second one.
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_EQ(label->Runs()[0].spriteName, "AdsIcon");
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_FALSE(price->GetComponent<engine::Button>()->interactable);

    engine::Node* gift = hud->Find("Gift");
    EXPECT_FLOAT_EQ(gift->GetComponent<engine::Slider>()->Value(), 0.4f);
    EXPECT_EQ(hud->Find("Cards")->GetComponent<engine::GridLayoutGroup>()->constraint,
              engine::GridConstraint::FixedColumnCount);
}

// An enum name that does not exist must fail the parse instead of leaving the field at its
// default, and the message must name both the file and the field so the mistake can be found.
TEST_F(UiComponentsTest, UnknownEnumNamesAreLocatedErrors)
{
    const char* text = R"({"nodes": [{"name": "Hud", "components": [
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "Stretchy"}}]}]})";
    gs::test::LogCapture log;
    auto parsed = engine::NodeTemplate::Parse(text, "Hud.json", registry);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.Error().find("Hud.json"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find("uiScaleMode"), std::string::npos) << parsed.Error();
}

} // namespace
