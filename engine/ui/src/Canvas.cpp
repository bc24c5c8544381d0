/*
 * Gives a canvas its scale, tells root canvases from nested ones, and lists a canvas as live while
 * it is enabled.
 */
#include <engine/ui/Canvas.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/CanvasScaler.hpp>

#include <algorithm>
#include <vector>

namespace engine {

float Canvas::ScaleFactor() const
{
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float factor = scaler != nullptr ? scaler->ScaleFactor() : scaleFactor;
    // A zero or negative factor is raised to a tiny positive one, because RectTransform::Refresh
    // divides the screen size by it.
    return std::max(factor, 1e-4f);
}

bool Canvas::IsRootCanvas() const
{
    for (Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
        if (node->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

std::span<Canvas* const> Canvas::LiveCanvases()
{
    return LiveList<Canvas>::OfCurrent();
}

void Canvas::OnEnable()
{
    _listed.Join(*this);
}

void Canvas::OnDisable()
{
    _listed.Leave();
}

} // namespace engine
