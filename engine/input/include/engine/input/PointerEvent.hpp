// One pointer happening of a frame, for the interface event system.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

enum class PointerEventType : std::uint8_t { Press, Drag, Release };

struct PointerEvent {
    PointerEventType type = PointerEventType::Press;
    // 0 is the mouse; touches carry the ids the platform gives them.
    int pointerId = 0;
    // Screen pixels, origin bottom-left.
    glm::vec2 position{0.0f};
    // Where this pointer went down.
    glm::vec2 pressPosition{0.0f};
    bool operator==(const PointerEvent&) const = default;
};

} // namespace engine
