// The rectangle of an interface node: anchors in the parent's rectangle, pivot, position and size.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Rect.hpp>

#include <glm/glm.hpp>

namespace engine {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The node's local position is kept as the pivot's place relative to the parent's pivot, so a root
// canvas's children have world positions in screen pixels. Whoever wrote last wins: moving the node
// (SetLocalPosition, a move tween) changes the anchored position, and setting the anchored position
// moves the node at the next query. Queries bring the parents up to date first.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const glm::vec2& anchor) { _anchorMin = anchor; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const glm::vec2& anchor) { _anchorMax = anchor; }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(const glm::vec2& pivot) { _pivot = pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const glm::vec2& sizeDelta) { _sizeDelta = sizeDelta; }
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(const glm::vec2& position);

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin();
    void SetOffsetMin(const glm::vec2& offset);
    glm::vec2 OffsetMax();
    void SetOffsetMax(const glm::vec2& offset);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // Width and height in the node's own units (canvas units under a scaled canvas).
    glm::vec2 Size();
    // The rectangle relative to the pivot, in the node's own units.
    Rect LocalRect();
    // Screen pixels: the bounds of the four corners through the node's transform.
    Rect WorldRect();

    // The outermost canvas above or on this node, or nullptr.
    Canvas* RootCanvas() const;
    // Places this node (and its parents first) from the anchors; queries call it themselves.
    void Refresh();
    // Places this node only, in a parent frame already placed (InterfaceLayout walks the tree this way).
    void PlaceIn(const glm::vec2& parentSize, const glm::vec2& parentPivot);
    // The size of the last placement, without placing again.
    glm::vec2 PlacedSize() const { return _size; }

private:
    void ParentFrame(glm::vec2& size, glm::vec2& pivot);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _size{100.0f};
    // The node's local position as of the last write this component knows of; a new node stands at the origin.
    glm::vec2 _writtenLocal{0.0f};
};

} // namespace engine
