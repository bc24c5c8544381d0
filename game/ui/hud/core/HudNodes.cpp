/*
 * Lets panels update elements without checking them first: a null one is skipped when written and
 * reads as the origin when its position is asked.
 */
#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/ui/Text.hpp>

namespace Game::UI::Hud::HudNodes {

void SetShown(engine::Node* node, bool shown)
{
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

void SetText(engine::Text* text, const std::string& value)
{
    if (text != nullptr) {
        text->SetText(value);
    }
}

glm::vec3 PositionOf(const engine::Node* node)
{
    return node != nullptr ? node->Position() : glm::vec3(0.0f);
}

} // namespace Game::UI::Hud::HudNodes
