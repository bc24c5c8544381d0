// The full-screen play area: every finished press on it becomes one ON_TOUCH, a swipe included.
#pragma once

#include "game/core/ListenerEvent.hpp"
#include "game/core/OneListener.hpp"

#include <engine/core/Component.hpp>
#include <engine/ui/IDragHandler.hpp>
#include <engine/ui/IPointerDownHandler.hpp>
#include <engine/ui/IPointerUpHandler.hpp>

#include <glm/glm.hpp>

namespace Game::Level {

class TouchManager final : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    Core::ListenerEvent<Core::OneListener<>> ON_TOUCH() { return Core::ListenerEvent<Core::OneListener<>>(_onTouch); }

    // Pointer handlers, called by the interface event system; a disabled component takes none.
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // Raises ON_TOUCH for a control that acts as a tap, at the input's pointer position.
    void InvokeOnTouch();

    // Where the finger of the last ON_TOUCH was lifted, in screen pixels: every finger has its own position, so
    // a second finger's tap acts where it was lifted, not where the first one rests.
    glm::vec2 LastTouchPosition() const { return _touchPosition; }

    // Direction of the last finished press (zero for a tap); nothing reads it yet.
    glm::vec2 LastDragDirection() const { return _dragDirection; }

private:
    Core::OneListener<> _onTouch;
    glm::vec2 _dragDirection{0.0f};
    glm::vec2 _touchPosition{0.0f};
};

} // namespace Game::Level
