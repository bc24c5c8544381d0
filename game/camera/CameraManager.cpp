/*
 * Makes the camera manager reachable from anywhere and switches its camera between drawing the
 * interface only and drawing everything. The handle is kept in the current EngineContext and not
 * in a static variable, so it belongs to that context.
 */
#include "game/camera/CameraManager.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/render/Camera.hpp>

namespace Game::Camera {

engine::Handle<CameraManager>& CameraManager::Recorded()
{
    // Being local, this type cannot be named elsewhere, which keeps the slot private to this
    // function.
    struct Slot {
        engine::Handle<CameraManager> handle;
    };
    return engine::EngineContext::Current().Get<Slot>().handle;
}

CameraManager* CameraManager::Instance()
{
    return Recorded().Get();
}

void CameraManager::Awake()
{
    Recorded() = engine::Handle<CameraManager>(this);
}

void CameraManager::OnDestroy()
{
    // Leaves the record alone if a newer manager has already replaced this one.
    if (Recorded().Get() == this) {
        Recorded() = {};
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
