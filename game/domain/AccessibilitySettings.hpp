// The player's accessibility choices, each under its own store key beside the game record.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Domain {

// How fast figures move and fly. Reduced places figures at once, with no flights or bursts.
enum class MotionSpeed : std::uint8_t { Half = 0, Normal = 1, Double = 2, Reduced = 3 };

class AccessibilitySettings {
public:
    static constexpr std::string_view ColourVisionPaletteKey = "ColourVisionPalette";
    static constexpr std::string_view MotionSpeedKey = "MotionSpeed";

    // Off without a running store or a stored choice.
    static bool ColourVisionPalette();
    // Stores the choice and flushes the store.
    static void SetColourVisionPalette(bool on);

    // The stored choice; without one (or with a value out of range) Reduced when the system asks for less
    // motion, Normal otherwise.
    static MotionSpeed Motion();
    static void SetMotion(MotionSpeed speed);
    // What a move's or flight's duration is multiplied by: 2, 1, 0.5, or 0 for Reduced.
    static float DurationScale();
    // The next choice in the settings' round: 0.5x, 1x, 2x, reduced, 0.5x ...
    static MotionSpeed Next(MotionSpeed speed);

    // The platform's reduced-motion preference (the browser's prefers-reduced-motion); the app sets it at start.
    static void SetSystemPrefersReducedMotion(bool reduced) { s_systemReducedMotion = reduced; }

private:
    static inline bool s_systemReducedMotion = false;
};

} // namespace Game::Domain
