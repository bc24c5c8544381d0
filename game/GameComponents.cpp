#include "GameComponents.hpp"

#include "GameLanch.hpp"
#include "GameStartBehaviour.hpp"
#include "ads/AdComponents.hpp"
#include "camera/CameraManager.hpp"
#include "camera/CameraSizeAdjuster.hpp"
#include "components/UiHelperComponents.hpp"
#include "level/GroundController.hpp"
#include "level/LevelComponents.hpp"
#include "level/TouchManager.hpp"
#include "managers/PoolManager.hpp"
#include "managers/audio/AudioManagerComponents.hpp"
#include "ui/GameView.hpp"
#include "ui/StartGameHudView.hpp"
#include "ui/hud/AuthorizationHudView.hpp"
#include "ui/hud/GamePlayHudComponents.hpp"
#include "ui/hud/LeaderBoardHudView.hpp"
#include "ui/hud/LevelCompleteHudView.hpp"
#include "ui/hud/MenuHudView.hpp"
#include "ui/hud/NotEnoughCashHudView.hpp"
#include "ui/hud/PlayerSlotView.hpp"
#include "ui/hud/PlayersHudView.hpp"
#include "ui/hud/PurchasingPopup.hpp"
#include "ui/hud/SettingsHudView.hpp"
#include "ui/hud/ShopHudView.hpp"
#include "ui/hud/ShopSlotView.hpp"
#include "ui/hud/TraditionalSettingsHudView.hpp"

#include <engine/asset/ComponentRegistry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Button.hpp>

namespace Game {

namespace {

void RegisterFlowComponents(engine::ComponentRegistry& registry)
{
    registry.Register<GameLanch>("GameLanch")
        .Field("Camera", &GameLanch::Camera)
        .Field("UI", &GameLanch::UI)
        .Field("View", &GameLanch::View);
    registry.Register<UI::StartGameHudView>("StartGameHudView")
        .Field("startBtn", &UI::StartGameHudView::startBtn)
        .Field("loadingImg", &UI::StartGameHudView::loadingImg);
    registry.Register<GameStartBehaviour>("GameStartBehaviour");
    registry.Register<UI::GameView>("GameView")
        .Field("Huds", &UI::GameView::Huds)
        .Field("TouchManager", &UI::GameView::TouchManager)
        .Field("Ground", &UI::GameView::Ground);
    registry.Register<Managers::PoolManager>("PoolManager")
        .Field("coinRoot", &Managers::PoolManager::coinRoot)
        .Field("coinPrefab", &Managers::PoolManager::coinPrefabAddress);
    registry.Register<Camera::CameraManager>("CameraManager").Field("curCamera", &Camera::CameraManager::curCamera);
    registry.Register<Camera::CameraSizeAdjuster>("CameraSizeAdjuster")
        .Field("referenceWidth", &Camera::CameraSizeAdjuster::referenceWidth)
        .Field("referenceHeight", &Camera::CameraSizeAdjuster::referenceHeight)
        .Field("Camera3D", &Camera::CameraSizeAdjuster::Camera3D);
    registry.Register<Level::TouchManager>("TouchManager");
    registry.Register<Level::GroundController>("GroundController")
        .Field("ground", &Level::GroundController::ground)
        .Field("mr", &Level::GroundController::mr);
}

void RegisterPanelViews(engine::ComponentRegistry& registry)
{
    UI::Hud::RegisterGamePlayHudComponents(registry);
    UI::Hud::LevelCompleteHudView::Register(registry);
    UI::Hud::MenuHudView::Register(registry);
    UI::Hud::PlayersHudView::Register(registry);
    UI::Hud::PlayerSlotView::Register(registry);
    UI::Hud::ShopHudView::Register(registry);
    UI::Hud::ShopSlotView::Register(registry);
    UI::Hud::PurchasingPopup::Register(registry);
    UI::Hud::SettingsHudView::Register(registry);
    UI::Hud::TraditionalSettingsHudView::Register(registry);
    UI::Hud::NotEnoughCashHudView::Register(registry);
    UI::Hud::LeaderBoardHudView::Register(registry);
    UI::Hud::AuthorizationHudView::Register(registry);
}

} // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    RegisterFlowComponents(registry);
    RegisterPanelViews(registry);
    RegisterAdComponents(registry);
    Managers::RegisterAudioManagerComponents(registry);
    Level::RegisterLevelComponents(registry);
    Components::RegisterUiHelperComponents(registry);
}

} // namespace Game
