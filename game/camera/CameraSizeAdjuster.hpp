// Widens the orthographic board camera on screens narrower than the design aspect, once at start.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {
class Camera;
}

namespace Game::Camera {

class CameraSizeAdjuster final : public engine::Component {
public:
    // Set in the scene: the design aspect and the camera to widen.
    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    engine::Camera* Camera3D = nullptr;

protected:
    void Start() override;
};

} // namespace Game::Camera
