// Lays out the active rectangle children of its node in a grid of equal cells.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/ui/TextAnchor.hpp>

#include <glm/glm.hpp>

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public Component {
public:
    // left, right, top, bottom, in canvas units.
    glm::vec4 padding{0.0f};
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    // Columns or rows for the fixed constraints; values below 1 count as 1.
    int constraintCount = 2;

    // Anchors each child to the top-left corner and sets its size and anchored position; runs every LateUpdate.
    void Layout();

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};

} // namespace engine
