/*
 * Scales a node down about its pivot until what it and its descendants draw fits inside the
 * parent's rectangle, less a margin. Apply measures the drawn bounds at the present scale, takes
 * that scale out again and sets the smallest factor the four sides ask for.
 */
#include <engine/ui/ShrinkToFit.hpp>

#include <engine/core/Node.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>

#include <algorithm>

namespace engine {

namespace {

bool HasGraphic(const Node& node)
{
    for (Component* component : node.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component); graphic != nullptr && graphic->Enabled()) {
            return true;
        }
    }
    return false;
}

// Grows `low`/`high` by the screen rects of the node and its shown descendants that draw something.
void Bounds(Node& node, glm::vec2& low, glm::vec2& high)
{
    if (!node.ActiveSelf()) {
        return;
    }
    if (auto* rect = node.GetComponent<RectTransform>(); rect != nullptr && HasGraphic(node)) {
        const Rect world = rect->WorldRect();
        low = glm::min(low, glm::vec2(world.x, world.y));
        high = glm::max(high, glm::vec2(world.XMax(), world.YMax()));
    }
    for (Node* child : node.Children()) {
        Bounds(*child, low, high);
    }
}

} // namespace

void ShrinkToFit::Apply()
{
    Node& node = GetNode();
    Node* parent = node.Parent();
    auto* rect = node.GetComponent<RectTransform>();
    auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr) {
        return;
    }
    const glm::vec3 scale = node.LocalScale();
    const float current = scale.x > 0.0f ? scale.x : 1.0f;
    // Starts inside out, so if nothing is drawn low stays above high and the scale is left alone.
    glm::vec2 low{1e30f};
    glm::vec2 high{-1e30f};
    Bounds(node, low, high);
    if (low.x > high.x || low.y > high.y) {
        return;
    }
    const Rect room = parentRect->WorldRect();
    const Rect own = rect->WorldRect();
    // The world width already contains the node's own scale; dividing by `current` below takes it
    // out, so the margin does not shrink with the content.
    const float pixelsPerUnit = own.width > 0.0f && rect->Size().x > 0.0f ? own.width / rect->Size().x : 1.0f;
    const float gap = margin * pixelsPerUnit / current;
    // The pivot stays put: each side's reach from it, as it would be unscaled, against the room on that side.
    const glm::vec2 pivot{node.LocalToWorld()[3]};
    float fit = 1.0f;
    auto side = [&fit, gap, current](float reach, float space) {
        // At scale 0.5 a reach of 100 is 200 unscaled; with 150 of space and no gap the side
        // allows 150 / 200 = 0.75. Measuring unscaled lets the node grow back when room returns.
        const float unscaled = reach / current;
        if (unscaled > 0.0f) {
            fit = std::min(fit, std::max(space - gap, 0.0f) / unscaled);
        }
    };
    side(pivot.x - low.x, pivot.x - room.x);
    side(high.x - pivot.x, room.XMax() - pivot.x);
    side(pivot.y - low.y, pivot.y - room.y);
    side(high.y - pivot.y, room.YMax() - pivot.y);
    // Content is never enlarged past its natural size, nor shrunk below a twentieth of it.
    fit = std::clamp(fit, 0.05f, 1.0f);
    if (fit != current) {
        node.SetLocalScale(glm::vec3(fit, fit, scale.z));
    }
    _scale = fit;
}

} // namespace engine
