#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/ui/GridLayoutGroup.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>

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

void FitGridHeight(engine::RectTransform* container)
{
    if (container == nullptr) {
        return;
    }
    const auto* grid = container->GetNode().GetComponent<engine::GridLayoutGroup>();
    if (grid == nullptr) {
        return;
    }
    int children = 0;
    for (const engine::Node* child : container->GetNode().Children()) {
        if (!child->IsDestroyPending()) {
            ++children;
        }
    }
    const int columns = std::max(grid->constraintCount, 1);
    const int rows = (children + columns - 1) / columns;
    const float height = 2.0f * grid->padding.z + static_cast<float>(rows) * (grid->cellSize.y + grid->spacing.y);
    container->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

glm::vec3 PositionOf(const engine::Node* node)
{
    return node != nullptr ? node->Position() : glm::vec3(0.0f);
}

} // namespace Game::UI::Hud::HudNodes
