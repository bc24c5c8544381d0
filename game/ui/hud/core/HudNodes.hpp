// Null-tolerant steps on a panel's elements: a scene may leave any element unset.
#pragma once

#include <engine/core/Node.hpp>

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class Text;
} // namespace engine

namespace Game::UI::Hud::HudNodes {

void SetShown(engine::Node* node, bool shown);

template <class C> void SetShown(C* component, bool shown)
{
    if (component != nullptr) {
        component->GetNode().SetActive(shown);
    }
}

void SetText(engine::Text* text, const std::string& value);

// The world position of an element; the origin when the scene left it unset.
glm::vec3 PositionOf(const engine::Node* node);

template <class C> glm::vec3 PositionOf(const C* component)
{
    return component != nullptr ? component->GetNode().Position() : glm::vec3(0.0f);
}

} // namespace Game::UI::Hud::HudNodes
