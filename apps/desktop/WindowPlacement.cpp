/*
 * Works out the window's rectangle by plain arithmetic on monitor work areas and converts it to
 * and from stored entries. Entries writes the four keys that Remembered reads back, so a saved
 * rectangle makes the round trip through the store. Remembered may return nothing, and the caller
 * then needs Default or Exact, which both give a centred rectangle with sides of at least one.
 */
#include "WindowPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace gs::desktop {

namespace {

// A missing key and a value of another type are treated alike: only a stored 32-bit integer
// counts.
std::optional<int> IntAt(const engine::PrefsEntries& entries, std::string_view key)
{
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return std::nullopt;
    }
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

WindowRect WindowPlacement::Default(int designWidth, int designHeight, const WindowRect& workArea)
{
    const int designW = std::max(designWidth, 1);
    const int designH = std::max(designHeight, 1);
    // The tighter side decides. A 540x960 design in a 1920x1040 area gives min(3.27, 0.997), so
    // the window is 538x957, placed at 691, 41 from the area's corner.
    const double fit = std::min(0.92 * workArea.width / designW, 0.92 * workArea.height / designH);
    WindowRect rect;
    rect.width = std::max(1, static_cast<int>(std::lround(designW * fit)));
    rect.height = std::max(1, static_cast<int>(std::lround(designH * fit)));
    rect.x = workArea.x + (workArea.width - rect.width) / 2;
    rect.y = workArea.y + (workArea.height - rect.height) / 2;
    return rect;
}

WindowRect WindowPlacement::Exact(int width, int height, const WindowRect& workArea)
{
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    // The 1.0 keeps a small request from being enlarged. A 1080x1920 request in a 1920x1040 area
    // gets the factor 0.5417 and becomes 585x1040.
    const double fit =
        std::min({1.0, static_cast<double>(workArea.width) / w, static_cast<double>(workArea.height) / h});
    WindowRect rect;
    rect.width = std::max(1, static_cast<int>(std::lround(w * fit)));
    rect.height = std::max(1, static_cast<int>(std::lround(h * fit)));
    rect.x = workArea.x + (workArea.width - rect.width) / 2;
    rect.y = workArea.y + (workArea.height - rect.height) / 2;
    return rect;
}

std::optional<WindowRect> WindowPlacement::Remembered(const engine::PrefsEntries& entries,
                                                      const std::vector<WindowRect>& workAreas)
{
    const auto x = IntAt(entries, "x");
    const auto y = IntAt(entries, "y");
    const auto width = IntAt(entries, "width");
    const auto height = IntAt(entries, "height");
    if (!x || !y || !width || !height || *width < MinimumSide || *height < MinimumSide) {
        return std::nullopt;
    }
    const WindowRect rect{*x, *y, *width, *height};
    for (const WindowRect& area : workAreas) {
        // The top strip of the window (where its title bar is) must be reachable on this monitor.
        const int overlapX = std::min(rect.x + rect.width, area.x + area.width) - std::max(rect.x, area.x);
        const bool topInside = rect.y >= area.y && rect.y < area.y + area.height;
        if (overlapX >= MinimumVisible && topInside) {
            WindowRect fitted = rect;
            // A monitor smaller than last time: keep the window inside it.
            fitted.width = std::min(fitted.width, area.width);
            fitted.height = std::min(fitted.height, area.height);
            return fitted;
        }
    }
    return std::nullopt;
}

engine::PrefsEntries WindowPlacement::Entries(const WindowRect& rect)
{
    return engine::PrefsEntries{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

} // namespace gs::desktop
