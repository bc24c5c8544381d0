/*
 * Registers itself as the current manager on waking and, on request, swaps the culling mask of the
 * camera the scene assigned.
 */
#include "game/camera/CameraManager.hpp"

#include <engine/render/Camera.hpp>

namespace Game::Camera {

engine::Handle<CameraManager> CameraManager::instance;

CameraManager* CameraManager::Instance()
{
    return instance.Get();
}

void CameraManager::Awake()
{
    instance = engine::Handle<CameraManager>(this);
}

void CameraManager::OnDestroy()
{
    // A newer manager may already have replaced this one in Awake; its registration must survive
    // this one's destruction.
    if (instance.Get() == this) {
        instance = {};
    }
}

void CameraManager::ChangeCameraCullingMask(CameraMaskType maskType)
{
    if (curCamera == nullptr) {
        return;
    }
    curCamera->SetCullingMask(maskType == CameraMaskType::UI ? engine::Camera::UiOnlyMask
                                                             : engine::Camera::EverythingMask);
}

} // namespace Game::Camera
