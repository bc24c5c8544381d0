/*
 * Turns the end of a press into one ON_TOUCH call.
 */
#include "game/level/TouchManager.hpp"

#include <glm/geometric.hpp>

namespace Game::Level {

void TouchManager::OnPointerDown(const engine::PointerEventData&)
{
}

void TouchManager::OnDrag(const engine::PointerEventData&)
{
}

void TouchManager::OnPointerUp(const engine::PointerEventData& eventData)
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    const glm::vec2 drag = eventData.position - eventData.pressPosition;
    // A drag of (3, 4) gives (0.6, 0.8); the threshold avoids normalizing a zero vector, which
    // would divide by zero.
    _dragDirection = glm::length(drag) > 0.00001f ? glm::normalize(drag) : glm::vec2(0.0f);
    InvokeOnTouch();
}

void TouchManager::InvokeOnTouch()
{
    _onTouch.Invoke();
}

} // namespace Game::Level
