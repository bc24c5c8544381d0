/*
 * Turns the frame's pointer events into handler calls on interface components, and offers a way to
 * find and click buttons from code. Once attached to a frame loop, it runs in the input phase and
 * passes the events on in the order the input holds them. A press raycasts the canvases, picks the
 * nearest handlers at or above the hit node and keeps handles to them in a pointer slot. Drags and
 * the release then go to those stored handlers, wherever the pointer has moved, while a click also
 * needs the release to land on the same click handler.
 */
#include <engine/ui/EventSystem.hpp>

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/IDragHandler.hpp>
#include <engine/ui/IPointerClickHandler.hpp>
#include <engine/ui/IPointerDownHandler.hpp>
#include <engine/ui/IPointerUpHandler.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/RectTransformUtility.hpp>

#include <span>

namespace engine {

namespace {

// First live component implementing H on `node` or above it.
template <class H> Component* FindHandler(Node* node)
{
    for (; node != nullptr; node = node->Parent()) {
        for (Component* component : node->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component) != nullptr) {
                return component;
            }
        }
    }
    return nullptr;
}

// Handlers are stored between events as handles, and a component may be destroyed or disabled in
// the meantime. This is the check to pass before each stored handler is called; it gives null for
// an empty handle too.
template <class H> H* Live(const Handle<Component>& handle)
{
    Component* component = handle.Get();
    if (component == nullptr || component->IsDestroyPending() || !component->IsActiveAndEnabled()) {
        return nullptr;
    }
    return dynamic_cast<H*>(component);
}

Handle<Component> HandleOf(Component* component)
{
    return component != nullptr ? component->GetHandle() : Handle<Component>();
}

// Last hit in depth-first order below `node`, so later siblings and children win.
void RaycastTree(Node& node, const glm::vec2& point, Graphic*& hit)
{
    if (!node.ActiveInHierarchy()) {
        return;
    }
    // A node without a RectTransform cannot be hit itself, but its children are still searched
    // below.
    if (auto* rect = node.GetComponent<RectTransform>()) {
        for (Component* component : node.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component);
            if (graphic != nullptr && graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
                RectTransformUtility::RectangleContainsScreenPoint(*rect, point)) {
                hit = graphic;
                // One hit per node is enough: the handlers are looked up from the node, not from
                // the graphic.
                break;
            }
        }
    }
    for (Node* child : node.Children()) {
        RaycastTree(*child, point, hit);
    }
}

int Depth(const Node* node)
{
    int depth = 0;
    for (; node->Parent() != nullptr; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

// True when `a` draws after `b` in one scene's hierarchy; nodes of different scenes are unordered (false).
bool DrawsAfter(const Node* a, const Node* b)
{
    int depthA = Depth(a);
    int depthB = Depth(b);
    // Lifts the deeper node to the other's depth first. If that climb meets the other node, the
    // deeper one is its descendant and draws later: with `a` at depth 3 and `b` its grandparent at
    // depth 1, the second step finds `b` and returns true.
    while (depthA > depthB) {
        if (a->Parent() == b) {
            return true;
        }
        a = a->Parent();
        --depthA;
    }
    while (depthB > depthA) {
        if (b->Parent() == a) {
            return false;
        }
        b = b->Parent();
        --depthB;
    }
    // At equal depth both climb together until they share a parent, so the sibling order just
    // below the common ancestor decides. Two roots share the null parent, which is why the scene
    // is compared next.
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    if (a->Parent() == nullptr && a->GetScene() != b->GetScene()) {
        return false;
    }
    return a->SiblingIndex() > b->SiblingIndex();
}

// Depth-first search by name: a match deep under an early child comes before a direct child
// further along.
Node* FindDescendant(const Node& node, std::string_view name)
{
    for (Node* child : node.Children()) {
        if (child->Name() == name) {
            return child;
        }
        if (Node* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

EventSystem::EventSystem()
{
}

EventSystem::~EventSystem()
{
    Detach();
    EngineContext::Withdraw(this);
}

EventSystem* EventSystem::Current()
{
    return EngineContext::Current().Service<EventSystem>();
}

EventSystem& EventSystem::Require()
{
    return RequireService(Current(), "EventSystem", "event system");
}

void EventSystem::AttachTo(FrameLoop& loop)
{
    Detach();
    _loop = &loop;
    _hook = loop.AddHook(FramePhase::Input, [this] { ProcessFrame(); });
}

void EventSystem::Detach()
{
    // The hook is removed only while the attached loop is still the current one. Otherwise the
    // stored pointer is merely compared and dropped, never followed, since that loop may no longer
    // exist.
    if (_loop != nullptr && FrameLoop::Current() == _loop) {
        _loop->RemoveHook(_hook);
    }
    _loop = nullptr;
    _hook = 0;
}

void EventSystem::ProcessFrame()
{
    Input* input = Input::Current();
    if (input == nullptr) {
        return;
    }
    for (const PointerEvent& event : input->FrameEvents()) {
        Process(event);
    }
}

void EventSystem::Process(const PointerEvent& event)
{
    switch (event.type) {
    case PointerEventType::Press:
        Press(event);
        return;
    case PointerEventType::Drag:
        Drag(event);
        return;
    case PointerEventType::Release:
        Release(event);
        return;
    }
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) const
{
    Graphic* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : Canvas::LiveCanvases()) {
        // A nested canvas is reached through its root's tree, so testing it here as well would
        // compare it out of order.
        if (!canvas->IsRootCanvas()) {
            continue;
        }
        Graphic* hit = nullptr;
        RaycastTree(canvas->GetNode(), screenPoint, hit);
        if (hit == nullptr) {
            continue;
        }
        // Canvases come in enabling order, so a later one wins ties the hierarchy cannot settle.
        const bool onTop = bestCanvas == nullptr || canvas->sortingOrder > bestCanvas->sortingOrder ||
                           (canvas->sortingOrder == bestCanvas->sortingOrder &&
                            !DrawsAfter(&bestCanvas->GetNode(), &canvas->GetNode()));
        if (onTop) {
            best = hit;
            bestCanvas = canvas;
        }
    }
    return best;
}

EventSystem::PointerState* EventSystem::FindPointer(int pointerId)
{
    for (PointerState& state : _pointers) {
        if (state.down && state.pointerId == pointerId) {
            return &state;
        }
    }
    return nullptr;
}

void EventSystem::Press(const PointerEvent& event)
{
    PointerState* state = FindPointer(event.pointerId);
    // An id that is already down takes over its own slot; otherwise the first free one is used.
    // With no slot free the press is dropped, and so are its later drags and release, because
    // FindPointer will not know the id.
    if (state == nullptr) {
        for (PointerState& free : _pointers) {
            if (!free.down) {
                state = &free;
                break;
            }
        }
    }
    if (state == nullptr) {
        return;
    }
    Graphic* hit = Raycast(event.position);
    Node* node = hit != nullptr ? &hit->GetNode() : nullptr;
    *state = PointerState{};
    state->down = true;
    state->pointerId = event.pointerId;
    state->pressPosition = event.pressPosition;
    state->lastPosition = event.position;
    // Each handler kind is resolved separately, so one press may involve several components: a
    // label inside a button inside a draggable list can send the click to the button and the drag
    // to the list. A press on empty space stores empty handles but still holds the slot.
    state->downHandler = HandleOf(FindHandler<IPointerDownHandler>(node));
    state->upHandler = HandleOf(FindHandler<IPointerUpHandler>(node));
    state->dragHandler = HandleOf(FindHandler<IDragHandler>(node));
    state->clickHandler = HandleOf(FindHandler<IPointerClickHandler>(node));
    if (auto* handler = Live<IPointerDownHandler>(state->downHandler)) {
        handler->OnPointerDown(PointerEventData{event.position, event.pressPosition, glm::vec2(0.0f), event.pointerId});
    }
}

void EventSystem::Drag(const PointerEvent& event)
{
    PointerState* state = FindPointer(event.pointerId);
    if (state == nullptr) {
        return;
    }
    // Taken before lastPosition is overwritten, so each drag reports the movement since the
    // previous event rather than since the press.
    const glm::vec2 delta = event.position - state->lastPosition;
    state->lastPosition = event.position;
    if (auto* handler = Live<IDragHandler>(state->dragHandler)) {
        handler->OnDrag(PointerEventData{event.position, state->pressPosition, delta, event.pointerId});
    }
}

void EventSystem::Release(const PointerEvent& event)
{
    PointerState* state = FindPointer(event.pointerId);
    if (state == nullptr) {
        return;
    }
    // Copied out first: a handler may press again with the same pointer id.
    const PointerState pressed = *state;
    *state = PointerState{};
    const PointerEventData data{event.position, pressed.pressPosition, event.position - pressed.lastPosition,
                                event.pointerId};
    if (auto* handler = Live<IPointerUpHandler>(pressed.upHandler)) {
        handler->OnPointerUp(data);
    }
    // Raycasts again after the up handler, which may have changed the tree. Handlers are compared,
    // not graphics, so pressing a button's label and releasing on its background still clicks.
    Graphic* hit = Raycast(event.position);
    Component* clickHere = FindHandler<IPointerClickHandler>(hit != nullptr ? &hit->GetNode() : nullptr);
    if (clickHere == nullptr || HandleOf(clickHere) != pressed.clickHandler) {
        return;
    }
    if (auto* handler = Live<IPointerClickHandler>(pressed.clickHandler)) {
        handler->OnPointerClick(data);
    }
}

Button* EventSystem::FindButton(std::string_view path)
{
    World* world = World::Current();
    if (world == nullptr || path.empty()) {
        return nullptr;
    }
    // "Menu/Play" splits into the node "Menu", found in the world, and the rest "Play", looked up
    // below it. Without a slash, substr with npos keeps the whole path as the node's name.
    const std::size_t slash = path.find('/');
    Node* node = world->FindNode(path.substr(0, slash));
    if (node != nullptr && slash != std::string_view::npos) {
        const std::string_view rest = path.substr(slash + 1);
        Node* below = node->Find(rest);
        // A single name that is not found directly may sit at any depth; a rest with further
        // slashes has to match as a path.
        if (below == nullptr && rest.find('/') == std::string_view::npos) {
            below = FindDescendant(*node, rest);
        }
        node = below;
    }
    return node != nullptr ? node->GetComponent<Button>() : nullptr;
}

bool EventSystem::Click(Node* node)
{
    Button* button = node != nullptr ? node->GetComponent<Button>() : nullptr;
    if (button == nullptr || !node->ActiveInHierarchy() || !button->IsActiveAndEnabled() || !button->interactable) {
        return false;
    }
    glm::vec2 centre{0.0f};
    if (auto* rect = node->GetComponent<RectTransform>()) {
        const Rect world = rect->WorldRect();
        centre = glm::vec2(world.x + world.width * 0.5f, world.y + world.height * 0.5f);
    }
    const PointerEventData data{centre, centre, glm::vec2(0.0f), 0};
    // The down and up handlers may destroy the node, so it is held by handle and looked up again
    // after each of them.
    const NodeHandle target = node->GetHandle();
    if (auto* down = FindHandler<IPointerDownHandler>(node)) {
        dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(data);
    }
    if (auto* up = target.Get() != nullptr ? FindHandler<IPointerUpHandler>(target.Get()) : nullptr) {
        dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(data);
    }
    // The old button pointer is compared with the node's present button before it is used, so
    // Press is not called on one that a handler removed.
    return target.Get() != nullptr && button == target.Get()->GetComponent<Button>() && button->Press();
}

} // namespace engine
