/*
 * Resolves a rectangle from its anchors, pivot, size delta and anchored position, and writes the
 * result to the node's local position. Queries go through Refresh, which takes the screen for a
 * root canvas and otherwise refreshes the parent rectangles before calling PlaceIn. A layout pass
 * may call PlaceIn itself, parents first. Position and size setters only store values, which reach
 * the node at the next placement. Since other code may move the node directly, _writtenLocal
 * remembers its last known position, and a difference is converted back into an anchored position.
 */
#include <engine/ui/RectTransform.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Canvas.hpp>

#include <algorithm>
#include <limits>

namespace engine {

glm::vec2 RectTransform::AnchoredPosition()
{
    Refresh();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position)
{
    _anchoredPosition = position;
    // Remembering where the node stood lets a later move win over this write at the next query.
    _writtenLocal = glm::vec2(GetNode().LocalPosition());
}

glm::vec2 RectTransform::OffsetMin()
{
    const glm::vec2 anchored = AnchoredPosition();
    return anchored - _sizeDelta * _pivot;
}

void RectTransform::SetOffsetMin(const glm::vec2& offset)
{
    // OffsetMin() refreshes first, so _anchoredPosition is current when used below. The opposite
    // corner stays put: with pivot 0.5 and a change of 10, the size shrinks by 10 and the position
    // moves by 5.
    const glm::vec2 change = offset - OffsetMin();
    _sizeDelta -= change;
    SetAnchoredPosition(_anchoredPosition + change * (glm::vec2(1.0f) - _pivot));
}

glm::vec2 RectTransform::OffsetMax()
{
    const glm::vec2 anchored = AnchoredPosition();
    return anchored + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& offset)
{
    const glm::vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    // Moving the position by the pivot's share of the growth keeps OffsetMin unchanged.
    SetAnchoredPosition(_anchoredPosition + change * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    glm::vec2 parentSize{0.0f};
    glm::vec2 parentPivot{0.0f};
    ParentFrame(parentSize, parentPivot);
    const int i = static_cast<int>(axis);
    // This inverts the size formula in PlaceIn: for a width of 150 in a 200 wide parent with
    // anchors 0 and 1, the delta is -50.
    _sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
}

glm::vec2 RectTransform::Size()
{
    Refresh();
    return _size;
}

Rect RectTransform::LocalRect()
{
    const glm::vec2 size = Size();
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::WorldRect()
{
    const Rect local = LocalRect();
    const glm::mat4 toWorld = GetNode().LocalToWorld();
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    // The two bits of the counter select the x and y edges. All four corners are needed because
    // rotation can make any of them the extreme, and the result is the axis-aligned box around
    // them.
    for (int corner = 0; corner < 4; ++corner) {
        const float x = (corner & 1) != 0 ? local.XMax() : local.x;
        const float y = (corner & 2) != 0 ? local.YMax() : local.y;
        const glm::vec4 world = toWorld * glm::vec4(x, y, 0.0f, 1.0f);
        low = glm::min(low, glm::vec2(world));
        high = glm::max(high, glm::vec2(world));
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

Canvas* RectTransform::RootCanvas() const
{
    Canvas* root = nullptr;
    // The walk includes this node and does not stop at the first canvas, so the outermost one
    // wins.
    for (Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

void RectTransform::ParentFrame(glm::vec2& size, glm::vec2& pivot)
{
    Node* parent = GetNode().Parent();
    RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect == nullptr) {
        // A rectangle without a rectangle above it measures its anchors against a point.
        size = glm::vec2(0.0f);
        pivot = glm::vec2(0.0f);
        return;
    }
    size = parentRect->Size();
    pivot = parentRect->_pivot;
}

void RectTransform::Refresh()
{
    Node& node = GetNode();
    if (auto* canvas = node.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        // A root canvas covers the screen; its scale turns canvas units into pixels.
        const float factor = canvas->ScaleFactor();
        const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        _pivot = glm::vec2(0.5f);
        _anchorMin = _anchorMax = glm::vec2(0.0f);
        // The size is in canvas units: a 1920 pixel wide screen at factor 2 is 960 units wide.
        _size = screen / factor;
        _sizeDelta = _size;
        _anchoredPosition = screen * 0.5f;
        const glm::vec3 parentScale = node.Parent() != nullptr ? node.Parent()->LossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's scale cancels it: factor 2 under a parent scaled by 4 gives a
        // local scale of 0.5.
        node.SetLocalScale(glm::vec3(factor) / parentScale);
        node.SetPosition(glm::vec3(screen * 0.5f, 0.0f));
        return;
    }

    glm::vec2 parentSize{0.0f};
    glm::vec2 parentPivot{0.0f};
    ParentFrame(parentSize, parentPivot);
    PlaceIn(parentSize, parentPivot);
}

void RectTransform::PlaceIn(const glm::vec2& parentSize, const glm::vec2& parentPivot)
{
    Node& node = GetNode();
    _size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    // This is the anchor point as seen from the parent's pivot. In a 200 wide parent with pivot
    // 0.5, anchors at 1 give 200 * (1 - 0.5) = 100.
    const glm::vec2 anchorPoint = parentSize * (glm::mix(_anchorMin, _anchorMax, _pivot) - parentPivot);
    const glm::vec3 local = node.LocalPosition();
    if (glm::vec2(local) != _writtenLocal) {
        // Something moved the node after the last placement or anchored write, even before the first query.
        _anchoredPosition = glm::vec2(local) - anchorPoint;
    }
    // Recording the value that is written keeps the next placement from mistaking it for an
    // outside move.
    _writtenLocal = anchorPoint + _anchoredPosition;
    node.SetLocalPosition(glm::vec3(_writtenLocal, local.z));
}

} // namespace engine
