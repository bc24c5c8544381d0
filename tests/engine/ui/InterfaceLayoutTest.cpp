// Rectangles that nothing draws or queries still stand at their laid-out place once a frame has begun.
#include "UiFixture.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/InterfaceLayout.hpp>

#include <gtest/gtest.h>

namespace {

TEST(InterfaceLayout, PositionsOfUndrawnRectanglesFollowAnchorsEveryFrameOnEveryScreen)
{
    struct Case {
        int width, height;
        glm::vec2 corner; // top-right anchor, 80 px in
        glm::vec2 nested; // bottom-left anchor of a hidden panel, 40 px in
    };
    const Case cases[] = {{1080, 1920, {1000, 1840}, {140, 140}},
                          {1080, 2340, {1000, 2260}, {140, 140}},
                          {750, 1000, {670, 920}, {140, 140}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 10000 + c.height);
        gs::test::UiFixture ui(c.width, c.height);
        engine::InterfaceLayout layout;
        layout.AttachTo(ui.loop);

        engine::Node* corner = ui.world.CreateNode("CoinTarget", ui.canvasNode);
        auto* rect = corner->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({1, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({-80, -80});
        // A hidden panel anchored bottom-left with a spawn point 40 px inside it, under a plain grouping node.
        engine::Node* panel = ui.world.CreateNode("Panel", ui.canvasNode);
        auto* panelRect = panel->AddComponent<engine::RectTransform>();
        panelRect->SetAnchorMin({0, 0});
        panelRect->SetAnchorMax({0, 0});
        panelRect->SetPivot({0, 0});
        panelRect->SetAnchoredPosition({100, 100});
        panel->SetActive(false);
        engine::Node* point = ui.world.CreateNode("InitPos", panel);
        auto* pointRect = point->AddComponent<engine::RectTransform>();
        pointRect->SetAnchorMin({0, 0});
        pointRect->SetAnchorMax({0, 0});
        pointRect->SetAnchoredPosition({40, 40});

        ui.Frame();
        EXPECT_EQ(glm::vec2(corner->Position()), c.corner);
        EXPECT_EQ(glm::vec2(point->Position()), c.nested);

        // A move written by game code wins over the anchors, as a query would keep it.
        corner->SetPosition({300, 400, 0});
        ui.Frame();
        EXPECT_EQ(glm::vec2(corner->Position()), glm::vec2(300, 400));
        rect->SetAnchoredPosition({-80, -80});

        // A turned phone: the next frame places everything for the new screen.
        engine::Screen::SetSize(c.height, c.width);
        ui.Frame();
        EXPECT_EQ(glm::vec2(corner->Position()), glm::vec2(c.height - 80, c.width - 80));
        EXPECT_EQ(glm::vec2(point->Position()), c.nested);
    }
}

} // namespace
