#include "level/TouchManager.hpp"

#include <glm/geometric.hpp>

namespace Game::Level {

void TouchManager::OnPointerDown(const engine::PointerEvent&)
{
}

void TouchManager::OnDrag(const engine::PointerEvent&)
{
}

void TouchManager::OnPointerUp(const engine::PointerEvent& event)
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    const glm::vec2 drag = event.position - event.pressPosition;
    _dragDirection = glm::length(drag) > 0.00001f ? glm::normalize(drag) : glm::vec2(0.0f);
    InvokeOnTouch();
}

void TouchManager::InvokeOnTouch()
{
    _onTouch.Invoke();
}

} // namespace Game::Level
