/*
 * Remembers the frame in which it was enabled and deactivates its node on a release in a later
 * frame.
 */
#include "game/components/CloseOnTap.hpp"

#include <engine/core/Node.hpp>
#include <engine/input/Input.hpp>
#include <engine/time/FrameLoop.hpp>

namespace Game::Components {

namespace {

std::int64_t FrameNow()
{
    const engine::FrameLoop* loop = engine::FrameLoop::Current();
    return loop != nullptr ? loop->FrameCount() : 0;
}

} // namespace

void CloseOnTap::OnEnable()
{
    _shownFrame = FrameNow();
}

void CloseOnTap::Update()
{
    const engine::Input* input = engine::Input::Current();
    // Strictly later, because the opening tap's release can still be reported during the frame
    // that enabled the tip.
    if (input != nullptr && input->ReleasedThisFrame() && FrameNow() > _shownFrame) {
        GetNode().SetActive(false);
    }
}

} // namespace Game::Components
