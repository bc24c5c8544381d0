/*
 * Moves a rectangle to a second placement while the screen is wider than tall and back again when
 * it is not, acting only when the orientation differs from the one last applied.
 */
#include <engine/ui/LandscapePlacement.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/RectTransform.hpp>

namespace engine {

void LandscapePlacement::Apply()
{
    auto* rect = GetComponent<RectTransform>();
    const bool wide = Screen::Width() > Screen::Height();
    if (rect == nullptr || wide == _landscape) {
        return;
    }
    _landscape = wide;
    if (wide) {
        // Saved at the turn itself, so changes made while upright come back later.
        _uprightAnchorMin = rect->AnchorMin();
        _uprightAnchorMax = rect->AnchorMax();
        _uprightPosition = rect->AnchoredPosition();
        _uprightSize = rect->SizeDelta();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetAnchoredPosition(anchoredPosition);
        // A zero size means the upright size is kept.
        if (sizeDelta != glm::vec2(0.0f)) {
            rect->SetSizeDelta(sizeDelta);
        }
        return;
    }
    rect->SetAnchorMin(_uprightAnchorMin);
    rect->SetAnchorMax(_uprightAnchorMax);
    rect->SetAnchoredPosition(_uprightPosition);
    rect->SetSizeDelta(_uprightSize);
}

} // namespace engine
