#include "game/level/TouchManager.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>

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
    // A finger pressed on the board and lifted over a button or a panel that opened meanwhile taps that, not the
    // board under it.
    if (const engine::EventSystem* events = engine::EventSystem::Current()) {
        const engine::Graphic* hit = events->Raycast(eventData.position);
        const engine::Node* node = hit != nullptr ? &hit->GetNode() : nullptr;
        while (node != nullptr && node != &GetNode()) {
            node = node->Parent();
        }
        if (node == nullptr) {
            return;
        }
    }
    const glm::vec2 drag = eventData.position - eventData.pressPosition;
    _dragDirection = glm::length(drag) > 0.00001f ? glm::normalize(drag) : glm::vec2(0.0f);
    _onTouch.Invoke(eventData);
}

void TouchManager::InvokeOnTouch(const engine::PointerEventData& eventData)
{
    _onTouch.Invoke(eventData);
}

} // namespace Game::Level
