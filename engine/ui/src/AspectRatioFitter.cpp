/*
 * Resizes the RectTransform on the same node so that its width divided by its height equals
 * aspectRatio. Two modes derive one side from the other, while the parent modes stretch the
 * anchors over the parent and make the rectangle fit inside it or cover it.
 */
#include <engine/ui/AspectRatioFitter.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/RectTransform.hpp>

namespace engine {

void AspectRatioFitter::Apply()
{
    auto* rect = GetComponent<RectTransform>();
    // The negated comparison also stops a NaN ratio, which a plain `<= 0` test would let through.
    if (rect == nullptr || aspectMode == AspectMode::None || !(aspectRatio > 0.0f)) {
        return;
    }
    const glm::vec2 size = rect->Size();
    switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.x / aspectRatio);
        return;
    case AspectMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.y * aspectRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        Node* parent = GetNode().Parent();
        RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        if (parentRect == nullptr) {
            return;
        }
        const glm::vec2 parentSize = parentRect->Size();
        if (parentSize.y <= 0.0f) {
            return;
        }
        const bool parentWider = parentSize.x / parentSize.y > aspectRatio;
        // Fit keeps inside the parent, envelope covers it: the limiting side swaps.
        const bool byHeight = (aspectMode == AspectMode::FitInParent) == parentWider;
        // With a 200x100 parent and ratio 1, fit gives 100x100 and envelope gives 200x200.
        const glm::vec2 target = byHeight ? glm::vec2(parentSize.y * aspectRatio, parentSize.y)
                                          : glm::vec2(parentSize.x, parentSize.x / aspectRatio);
        rect->SetAnchorMin(glm::vec2(0.0f));
        rect->SetAnchorMax(glm::vec2(1.0f));
        rect->SetAnchoredPosition(glm::vec2(0.0f));
        // With anchors at 0 and 1 the size is the parent's plus this delta, so only the difference
        // is stored.
        rect->SetSizeDelta(target - parentSize);
        return;
    }
    case AspectMode::None:
        return;
    }
}

} // namespace engine
