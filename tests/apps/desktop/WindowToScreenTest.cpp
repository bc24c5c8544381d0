// Mouse positions reach the game in framebuffer pixels from the bottom-left, on plain and high-DPI windows.
#include "DesktopGame.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DesktopGame, WindowPositionsMapToScreenPixelsAtAnyContentScale)
{
    const struct {
        double x, y;
        glm::ivec2 window, framebuffer;
        glm::vec2 screen;
    } cases[] = {
        {0.0, 0.0, {540, 960}, {540, 960}, {0.0f, 960.0f}},
        {270.0, 960.0, {540, 960}, {540, 960}, {270.0f, 0.0f}},
        // A content scale of two: the framebuffer has twice the window's units.
        {270.0, 480.0, {540, 960}, {1080, 1920}, {540.0f, 960.0f}},
        {100.0, 100.0, {540, 960}, {1080, 1920}, {200.0f, 1720.0f}},
        // A fractional scale (150 %).
        {100.0, 0.0, {600, 1000}, {900, 1500}, {150.0f, 1500.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 screen = gs::desktop::DesktopGame::WindowToScreen(c.x, c.y, c.window, c.framebuffer);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(screen.y, c.screen.y) << c.x << "," << c.y;
    }
}

} // namespace
