// Keeps the board framed when the screen changes size after start (a window resized or moved to another
// monitor, a phone rotated): the board camera's widening for narrow screens, done once at start by the scene's
// size adjuster, is redone for the new aspect.
#pragma once

namespace engine {
class World;
}

namespace gs::app {

class ScreenFraming final {
public:
    // Call after each change of engine::Screen's size with the size it had before.
    static void Reframe(engine::World& world, int oldWidth, int oldHeight, int newWidth, int newHeight);
    // How much the adjuster widens the camera on a screen of this size.
    static float Widening(float referenceWidth, float referenceHeight, int width, int height);
};

} // namespace gs::app
