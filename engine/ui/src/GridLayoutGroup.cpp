/*
 * Arranges the active child rectangles in a grid of equal cells inside the padded area. Layout
 * counts the children that take part, picks columns and rows from the constraint or the free
 * space, trims them to what the children fill, aligns that block and writes anchors, size and
 * position to each child. Counting and placing share one filter, so inactive children and those
 * without a rectangle leave no gaps.
 */
#include <engine/ui/GridLayoutGroup.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/RectTransform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

RectTransform* LaidOutChild(Node* child)
{
    return child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
}

int CeilDiv(int a, int b)
{
    // Rounds up for positive operands: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    return (a + b - 1) / b;
}

// 0 for the left or top of the free space, 0.5 for its middle, 1 for its right or bottom.
glm::vec2 AlignmentFactor(TextAnchor anchor)
{
    // This relies on the enum running row by row with three anchors each: index 5 gives (1, 0.5),
    // right and middle.
    const int index = static_cast<int>(anchor);
    return glm::vec2(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
}

} // namespace

void GridLayoutGroup::Layout()
{
    Node& node = GetNode();
    auto* rect = node.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    int count = 0;
    for (Node* child : node.Children()) {
        count += LaidOutChild(child) != nullptr ? 1 : 0;
    }
    if (count == 0) {
        return;
    }

    const glm::vec2 size = rect->Size();
    // Padding is stored as left, right, top, bottom in x, y, z, w.
    const glm::vec2 inner(size.x - padding.x - padding.y, size.y - padding.z - padding.w);
    const glm::vec2 step = cellSize + spacing;
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else {
        // Tiny slack so that cells that fit exactly are not lost to rounding.
        columns =
            step.x > 0.0f ? std::max(1, static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step.x))) : 1;
        // n cells take n steps less one spacing, so a spacing is added before dividing: 320 units
        // with cells of 100 and spacing 10 give 330 / 110 = 3.
        rows = step.y > 0.0f ? std::max(1, static_cast<int>(std::floor((inner.y + spacing.y + 0.001f) / step.y))) : 1;
    }

    int perLine = 1;
    int usedColumns = 1;
    int usedRows = 1;
    // The block is trimmed to occupied lines so that alignment ignores empty ones: 2 children in 5
    // columns are centred as 2 columns.
    if (startAxis == GridAxis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }

    const glm::vec2 required(static_cast<float>(usedColumns) * cellSize.x +
                                 static_cast<float>(usedColumns - 1) * spacing.x,
                             static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y);
    const glm::vec2 align = AlignmentFactor(childAlignment);
    // Distances from the parent's top-left corner, y growing downwards.
    const glm::vec2 start(padding.x + (inner.x - required.x) * align.x, padding.z + (inner.y - required.y) * align.y);
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    int index = 0;
    for (Node* child : node.Children()) {
        RectTransform* cell = LaidOutChild(child);
        if (cell == nullptr) {
            continue;
        }
        int column = startAxis == GridAxis::Horizontal ? index % perLine : index / perLine;
        int row = startAxis == GridAxis::Horizontal ? index / perLine : index % perLine;
        ++index;
        // Mirroring within the used columns keeps the block in place and only reverses the filling
        // order.
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        const glm::vec2 topLeft = start + step * glm::vec2(static_cast<float>(column), static_cast<float>(row));
        const glm::vec2 pivot = cell->Pivot();
        cell->SetAnchorMin(glm::vec2(0.0f, 1.0f));
        cell->SetAnchorMax(glm::vec2(0.0f, 1.0f));
        cell->SetSizeDelta(cellSize);
        // The anchor is the parent's top-left corner and local y grows upwards, hence the minus
        // sign. A 100x100 cell at (0, 0) with a centred pivot lands at (50, -50).
        cell->SetAnchoredPosition(
            glm::vec2(topLeft.x + pivot.x * cellSize.x, -(topLeft.y + (1.0f - pivot.y) * cellSize.y)));
    }
}

} // namespace engine
