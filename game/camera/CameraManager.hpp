// Switches the main 3D camera between drawing every layer and drawing only the interface layer.
#pragma once

#include "game/camera/CameraMaskType.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

namespace engine {
class Camera;
}

namespace Game::Camera {

class CameraManager final : public engine::Component {
public:
    // The manager made last that still exists, or nullptr.
    static CameraManager* Instance();

    // UI draws only layer 5 (mask 32); Everthing draws all layers (mask -1). Without a camera it does nothing.
    void ChangeCameraCullingMask(CameraMaskType maskType);

    // Set in the scene.
    engine::Camera* curCamera = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The live one of the current run, kept in its engine context.
    static engine::Handle<CameraManager>& Recorded();
};

} // namespace Game::Camera
