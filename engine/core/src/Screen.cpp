/*
 * Keeps the screen's size, density and safe area in one ScreenState taken from the current
 * EngineContext, so each static call works on whichever context is current. Setters correct their
 * input before storing it. SetSize has to come before SetSafeArea, because it overwrites the area.
 */
#include <engine/core/Screen.hpp>

#include <engine/base/EngineContext.hpp>

#include <algorithm>

namespace engine {

namespace {

// The front sizes the screen before its run starts; a resize during the run stays in it.
struct ScreenState {
    static constexpr bool InheritedByRuns = true;
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
};

ScreenState& State()
{
    return EngineContext::Current().Get<ScreenState>();
}

} // namespace

int Screen::Width()
{
    return State().width;
}

int Screen::Height()
{
    return State().height;
}

float Screen::Dpi()
{
    return State().dpi;
}

void Screen::SetSize(int width, int height)
{
    ScreenState& state = State();
    state.width = std::max(width, 1);
    state.height = std::max(height, 1);
    state.safeArea = Rect{0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetDpi(float dpi)
{
    State().dpi = dpi > 0.0f ? dpi : DefaultDpi;
}

Rect Screen::SafeArea()
{
    return State().safeArea;
}

// Clamps edges, not sizes: on a 1080 pixel wide screen, x 1000 with width 200 gives edges 1000 and
// 1080, so width 80. Using x0 and y0 as lower bounds turns a negative size into zero.
void Screen::SetSafeArea(const Rect& area)
{
    const ScreenState& state = State();
    const float width = static_cast<float>(state.width);
    const float height = static_cast<float>(state.height);
    const float x0 = std::clamp(area.x, 0.0f, width);
    const float y0 = std::clamp(area.y, 0.0f, height);
    const float x1 = std::clamp(area.XMax(), x0, width);
    const float y1 = std::clamp(area.YMax(), y0, height);
    State().safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
}

void Screen::Reset()
{
    State() = ScreenState{};
}

} // namespace engine
