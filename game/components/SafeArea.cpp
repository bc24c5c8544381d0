#include "game/components/SafeArea.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/RectTransform.hpp>

namespace Game::Components {

void SafeArea::OnEnable()
{
    rectTransform = GetComponent<engine::RectTransform>();
    if (alreadyChanged) {
        return;
    }
    const engine::Rect safe = engine::Screen::SafeArea();
    const float inset = static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height);
    // No cut-out now: a later enabling may still find one (the screen can rotate or resize).
    if (inset <= 0.0f) {
        return;
    }
    glm::vec3 position = GetNode().LocalPosition();
    position.y += inset * -0.5f;
    GetNode().SetLocalPosition(position);
    alreadyChanged = true;
}

} // namespace Game::Components
