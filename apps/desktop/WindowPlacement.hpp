// Where the desktop window opens: the place and size it had when the player last closed it, or a portrait window
// fitted to the monitor; kept in its own small store beside the saves.
#pragma once

#include <engine/prefs/PrefsEntries.hpp>

#include <optional>
#include <vector>

namespace gs::desktop {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

class WindowPlacement final {
public:
    static constexpr const char* FileName = "window.json";
    static constexpr int MinimumSide = 240;
    // Pixels of the window's title area that must stay on some monitor, so the player can still grab it.
    static constexpr int MinimumVisible = 120;

    // A portrait window of `design` proportions, as large as 92 % of the work area allows, centred in it.
    static WindowRect Default(int designWidth, int designHeight, const WindowRect& workArea);
    // That size, centred in the work area; scaled down (keeping its shape) only where it does not fit.
    static WindowRect Exact(int width, int height, const WindowRect& workArea);
    // The remembered rect when it is whole (every key, sides at least MinimumSide) and enough of it stands on one
    // of the work areas; otherwise nothing.
    static std::optional<WindowRect> Remembered(const engine::PrefsEntries& entries,
                                                const std::vector<WindowRect>& workAreas);
    static engine::PrefsEntries Entries(const WindowRect& rect);
};

} // namespace gs::desktop
