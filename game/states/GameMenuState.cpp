#include "game/states/GameMenuState.hpp"

#include "game/camera/CameraManager.hpp"

namespace Game::States {

void GameMenuState::Initialize()
{
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    // Entered with the menu up already (opened from the level), the menu stays as it is.
    _screen->ShowMenu();
}

void GameMenuState::Dispose()
{
    _screen->HideSinglePanel();
}

} // namespace Game::States
