/*
 * Shows the menu as the single panel with the camera mask set to UI, and hides it on leaving
 * without changing the mask back.
 */
#include "game/states/GameMenuState.hpp"

#include "game/camera/CameraManager.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"

namespace Game::States {

void GameMenuState::Initialize()
{
    if (Camera::CameraManager* cameras = Camera::CameraManager::Instance()) {
        cameras->ChangeCameraCullingMask(Camera::CameraMaskType::UI);
    }
    _hudManager->ShowSingle<UI::Hud::MenuHudMediator>();
}

void GameMenuState::Dispose()
{
    _hudManager->HideSingle();
}

} // namespace Game::States
