// Null-tolerant steps on a panel's elements: a scene may leave any element unset.
#pragma once

#include <engine/core/Node.hpp>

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

} // namespace Game::UI::Hud::HudNodes
