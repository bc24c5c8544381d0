// The run's screen: pixel size, density and the safe area; set by the app (or a test). A run starts from the
// values set before it.
#pragma once

#include <engine/core/Rect.hpp>

namespace engine {

class Screen final {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 160.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // Sizes below one pixel are stored as one. Resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // The part of the screen free of notches and rounded corners; clipped to the screen.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    // Back to the defaults, for tests.
    static void Reset();
};

} // namespace engine
