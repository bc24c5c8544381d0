/*
 * Enlarges the orthographic size by design aspect over screen aspect, so the design width still
 * fits.
 */
#include "game/camera/CameraSizeAdjuster.hpp"

#include <engine/core/Screen.hpp>
#include <engine/render/Camera.hpp>

namespace Game::Camera {

void CameraSizeAdjuster::Start()
{
    if (Camera3D == nullptr || referenceHeight <= 0.0f) {
        return;
    }
    const float target = referenceWidth / referenceHeight;
    const float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A 1080 by 2400 screen gives 0.45 against 0.5625, so the size grows by 1.25.
    if (screen < target) {
        Camera3D->SetOrthographicSize(Camera3D->OrthographicSize() * (target / screen));
    }
}

} // namespace Game::Camera
