/*
 * Keeps one timed line on the notice strip. Show stores the text and a closing time; Update hides
 * the strip once that time has come, and a click hides it sooner. Whether a notice is up is read
 * from the strip node's own active flag, not from a second one.
 */
#include "game/ui/PlayerNoticeView.hpp"

#include "game/components/NoticeTip.hpp"

#include <engine/core/Node.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>

namespace Game::UI {

namespace {

// Real time: a notice leaves on time even while the game's time is stopped or scaled.
double Now()
{
    return engine::Clock::Current().RealtimeSinceStartup();
}

// Line returns a reference, so its empty answer must outlive the call.
const std::string kNoLine;

} // namespace

void PlayerNoticeView::Show(const std::string& line)
{
    Components::NoticeTip* strip = tip.Get();
    if (strip == nullptr) {
        return;
    }
    _line = line;
    // With the default 4 seconds, a line shown at 10.0 closes at 14.0; another Show at 12.0 moves
    // that to 16.0.
    _closeTime = Now() + ShowSeconds;
    strip->Show(line);
}

void PlayerNoticeView::Hide()
{
    if (Components::NoticeTip* strip = tip.Get()) {
        strip->GetNode().SetActive(false);
    }
}

bool PlayerNoticeView::IsShowing() const
{
    const Components::NoticeTip* strip = tip.Get();
    return strip != nullptr && strip->GetNode().ActiveSelf();
}

const std::string& PlayerNoticeView::Line() const
{
    return IsShowing() ? _line : kNoLine;
}

void PlayerNoticeView::OnPointerClick(const engine::PointerEventData&)
{
    Hide();
}

void PlayerNoticeView::Update()
{
    if (IsShowing() && Now() >= _closeTime) {
        Hide();
    } else if (engine::FrameLoop* loop = engine::FrameLoop::Current(); IsShowing() && loop != nullptr) {
        loop->WakeAt(_closeTime);
    }
}

} // namespace Game::UI
