// The full-screen play area: every finished press on it becomes one ON_TOUCH, a swipe included. Each ON_TOUCH
// carries its own pointer event (where that finger was lifted and pressed, and which finger it was), so a tap acts
// where it was made whatever the other fingers do, and no listener reads the input's global pointer.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"

#include <engine/core/Component.hpp>
#include <engine/ui/IDragHandler.hpp>
#include <engine/ui/IPointerDownHandler.hpp>
#include <engine/ui/IPointerUpHandler.hpp>
#include <engine/ui/PointerEventData.hpp>

#include <glm/glm.hpp>

namespace Game::Level {

class TouchManager final : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    using TouchListener = Core::OneListener<const engine::PointerEventData&>;
    Core::ListenerEvent<TouchListener> ON_TOUCH() { return Core::ListenerEvent<TouchListener>(_onTouch); }

    // Pointer handlers, called by the interface event system; a disabled component takes none.
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // Raises ON_TOUCH for a control that acts as a tap, with that control's own pointer event.
    void InvokeOnTouch(const engine::PointerEventData& eventData);

    // Direction of the last finished press (zero for a tap); nothing reads it yet.
    glm::vec2 LastDragDirection() const { return _dragDirection; }

private:
    TouchListener _onTouch;
    glm::vec2 _dragDirection{0.0f};
};

} // namespace Game::Level
