/*
 * Works out how much a camera must widen on a screen narrower than a reference shape, and rescales
 * the board camera when the size changes.
 */
#include "ScreenFraming.hpp"

#include "game/camera/CameraSizeAdjuster.hpp"

#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>

namespace gs::app {

float ScreenFraming::Widening(float referenceWidth, float referenceHeight, int width, int height)
{
    if (referenceHeight <= 0.0f || width <= 0 || height <= 0) {
        return 1.0f;
    }
    // For a 1080x1920 reference the target is 0.5625; a 1080x2400 screen has 0.45, which gives
    // 0.5625 / 0.45 = 1.25. Wider screens give 1.
    const float target = referenceWidth / referenceHeight;
    const float screen = static_cast<float>(width) / static_cast<float>(height);
    return screen < target ? target / screen : 1.0f;
}

void ScreenFraming::Reframe(engine::World& world, int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    if (oldWidth <= 0 || oldHeight <= 0 || (oldWidth == newWidth && oldHeight == newHeight)) {
        return;
    }
    auto* adjuster = world.FindObjectOfType<Game::Camera::CameraSizeAdjuster>();
    if (adjuster == nullptr || adjuster->Camera3D == nullptr) {
        return;
    }
    // The adjuster has widened the camera for the old size; undo that and widen for the new one.
    const float before = Widening(adjuster->referenceWidth, adjuster->referenceHeight, oldWidth, oldHeight);
    const float after = Widening(adjuster->referenceWidth, adjuster->referenceHeight, newWidth, newHeight);
    engine::Camera& camera = *adjuster->Camera3D;
    // Scaling keeps the camera's own base size: 12.5 with before 1.25 and after 1 becomes 10.
    camera.SetOrthographicSize(camera.OrthographicSize() / before * after);
}

} // namespace gs::app
