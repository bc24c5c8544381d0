// Sends each frame's pointer events to the topmost interface element under the pointer.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/input/Input.hpp>
#include <engine/input/PointerEvent.hpp>
#include <engine/ui/PointerEventData.hpp>

#include <array>
#include <string_view>

namespace engine {

class Button;
class Canvas;
class FrameLoop;
class Graphic;

// The topmost element is the last active, enabled raycast-target graphic hit in drawing order: canvases by
// sort order (then hierarchy order, then the order they were enabled), inside a canvas depth first with later
// siblings on top. Each event bubbles from that element's node up to the first live component handling it;
// nothing below the topmost element hears it. Release goes to what the press reached; a click needs the
// release to reach the same click handler. Allocates nothing per event.
class EventSystem {
public:
    // The run installs it (EngineContext::Install) as Current(); destroying it withdraws it.
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();
    // The running one, or a std::logic_error naming what is missing.
    static EventSystem& Require();

    // Adds an Input-phase hook; attach after Input so this frame's events are ready.
    void AttachTo(FrameLoop& loop);
    void Detach();

    // Reads Input::Current()'s events of this frame; the hook calls it.
    void ProcessFrame();
    void Process(const PointerEvent& event);

    // The raycast-target graphic that would take the pointer at that screen point, or nullptr.
    Graphic* Raycast(const glm::vec2& screenPoint) const;

    // A button by node path: the first segment is a node name found anywhere in the loaded scenes, the rest a
    // path below it (when that path misses, a single remaining name is searched for among all descendants).
    static Button* FindButton(std::string_view path);
    // Presses and releases on `node` as a tap there would, without hit testing: down and up handlers, then the
    // click; false when the node is inactive or has no live, interactable button.
    bool Click(Node* node);

private:
    struct PointerState {
        bool down = false;
        int pointerId = 0;
        Handle<Component> downHandler;
        Handle<Component> upHandler;
        Handle<Component> dragHandler;
        Handle<Component> clickHandler;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };

    PointerState* FindPointer(int pointerId);
    void Press(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void Release(const PointerEvent& event);
    std::array<PointerState, Input::MaxPointers> _pointers{};
    FrameLoop* _loop = nullptr;
    int _hook = 0;
};

} // namespace engine
