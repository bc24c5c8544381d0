/*
 * Reads and writes two player choices straight through the preferences store and keeps no copy, so
 * the next read sees a change. Reads do without a store and fall back to a default, while writes
 * ask for one through Require. DurationScale builds on Motion, so the system preference affects it
 * just when no valid choice is stored.
 */
#include "game/domain/AccessibilitySettings.hpp"

#include <engine/prefs/PrefsStore.hpp>

namespace Game::Domain {

bool AccessibilitySettings::ColourVisionPalette()
{
    return engine::PrefsStore::HasCurrent() && engine::PrefsStore::Current().GetInt(ColourVisionPaletteKey, 0) != 0;
}

void AccessibilitySettings::SetColourVisionPalette(bool on)
{
    engine::PrefsStore& store = engine::PrefsStore::Require();
    store.SetInt(ColourVisionPaletteKey, on ? 1 : 0);
    store.Save();
}

MotionSpeed AccessibilitySettings::Motion()
{
    const MotionSpeed fallback = s_systemReducedMotion ? MotionSpeed::Reduced : MotionSpeed::Normal;
    if (!engine::PrefsStore::HasCurrent()) {
        return fallback;
    }
    // The default -1 is no MotionSpeed, so a missing key fails the range check below just as a
    // stored 4 would.
    const std::int32_t stored = engine::PrefsStore::Current().GetInt(MotionSpeedKey, -1);
    if (stored < 0 || stored > static_cast<std::int32_t>(MotionSpeed::Reduced)) {
        return fallback;
    }
    return static_cast<MotionSpeed>(stored);
}

void AccessibilitySettings::SetMotion(MotionSpeed speed)
{
    engine::PrefsStore& store = engine::PrefsStore::Require();
    store.SetInt(MotionSpeedKey, static_cast<std::int32_t>(speed));
    store.Save();
}

float AccessibilitySettings::DurationScale()
{
    switch (Motion()) {
    case MotionSpeed::Half:
        // Speed and duration are inverse: at Half a 0.3 second move takes 0.6 seconds, at Double
        // 0.15.
        return 2.0f;
    case MotionSpeed::Double:
        return 0.5f;
    case MotionSpeed::Reduced:
        return 0.0f;
    case MotionSpeed::Normal:
        break;
    }
    return 1.0f;
}

MotionSpeed AccessibilitySettings::Next(MotionSpeed speed)
{
    switch (speed) {
    case MotionSpeed::Half:
        return MotionSpeed::Normal;
    case MotionSpeed::Normal:
        return MotionSpeed::Double;
    case MotionSpeed::Double:
        return MotionSpeed::Reduced;
    case MotionSpeed::Reduced:
        break;
    }
    // Reduced leaves the switch and restarts the round here.
    return MotionSpeed::Half;
}

} // namespace Game::Domain
