// The points of a frame where other modules hook in, in frame order.
#pragma once

#include <cstdint>

namespace engine {

// Input: before the fixed steps. PhysicsStep: after each FixedUpdate pass. Resume: after Update.
// Tweens: after Resume. Render: after LateUpdate, before deferred destroys.
enum class FramePhase : std::uint8_t { Input, PhysicsStep, Resume, Tweens, Render };

} // namespace engine
