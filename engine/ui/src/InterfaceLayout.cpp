/*
 * Lays out the live root canvases once per frame, in the loop's input phase. Each canvas rectangle
 * is refreshed from the screen first, and the tree below it is then placed top down, with each
 * child given the size and pivot its parent has just received.
 */
#include <engine/ui/InterfaceLayout.hpp>

#include <engine/core/Node.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/RectTransform.hpp>

namespace engine {

namespace {

// A node without a rectangle gives its children a point to anchor against, as RectTransform::Refresh does.
void PlaceChildren(const Node& node, const glm::vec2& size, const glm::vec2& pivot)
{
    for (Node* child : node.Children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) {
            // The parent's values are handed down because a query such as Size() would refresh the
            // chain of rectangles above for every node.
            rect->PlaceIn(size, pivot);
            PlaceChildren(*child, rect->PlacedSize(), rect->Pivot());
        } else {
            PlaceChildren(*child, glm::vec2(0.0f), glm::vec2(0.0f));
        }
    }
}

} // namespace

InterfaceLayout::~InterfaceLayout()
{
    Detach();
}

void InterfaceLayout::AttachTo(FrameLoop& loop)
{
    Detach();
    _loop = &loop;
    _hook = loop.AddHook(FramePhase::Input, [] { LayOutAll(); });
}

void InterfaceLayout::Detach()
{
    // A loop that is no longer current is forgotten without being touched.
    if (_loop != nullptr && FrameLoop::Current() == _loop) {
        _loop->RemoveHook(_hook);
    }
    _loop = nullptr;
    _hook = 0;
}

void InterfaceLayout::LayOutAll()
{
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        Node& node = canvas->GetNode();
        auto* rect = node.GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        rect->Refresh();
        PlaceChildren(node, rect->PlacedSize(), rect->Pivot());
    }
}

} // namespace engine
