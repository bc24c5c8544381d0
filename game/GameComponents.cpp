/*
 * Fills a component registry with the game's own component types, so that template files can refer
 * to them and their fields by text name. RegisterGameComponents is the one way in; it passes the
 * same registry to two local helpers and then to the registration functions of other game modules.
 * Simple components are described here field by field, while the panel views describe themselves.
 * The registry belongs to the caller and is only added to.
 */
#include "game/GameComponents.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/ads/AdComponents.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/camera/CameraSizeAdjuster.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/components/UiHelperComponents.hpp"
#include "game/guide/GuideComponents.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/GroundSurface.hpp"
#include "game/level/LevelComponents.hpp"
#include "game/level/TouchManager.hpp"
#include "game/managers/audio/AudioManagerComponents.hpp"
#include "game/states/GameLanch.hpp"
#include "game/ui/BoardFraming.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/PlayerNoticeView.hpp"
#include "game/ui/PoolManager.hpp"
#include "game/ui/StartGameHudView.hpp"
#include "game/ui/hud/authorization/AuthorizationHudView.hpp"
#include "game/ui/hud/cash/NotEnoughCashHudView.hpp"
#include "game/ui/hud/complete/LevelCompleteHudView.hpp"
#include "game/ui/hud/gameplay/GamePlayHudComponents.hpp"
#include "game/ui/hud/leaderboard/LeaderBoardHudView.hpp"
#include "game/ui/hud/menu/MenuHudView.hpp"
#include "game/ui/hud/players/PlayerSlotView.hpp"
#include "game/ui/hud/players/PlayersHudView.hpp"
#include "game/ui/hud/players/PurchasingPopup.hpp"
#include "game/ui/hud/settings/SettingsHudView.hpp"
#include "game/ui/hud/settings/TraditionalSettingsHudView.hpp"
#include "game/ui/hud/shop/ShopHudView.hpp"
#include "game/ui/hud/shop/ShopSlotView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Button.hpp>

namespace Game {

namespace {

// Each Register call ties a text name to a C++ type, and each chained Field ties a text name to a
// member pointer. The compiler checks the pointers but not the strings, so a misspelt name still
// builds. Renaming a member leaves its text name as it was, whereas editing a string changes what
// template files have to say.
void RegisterFlowComponents(engine::ComponentRegistry& registry)
{
    registry.Register<GameLanch>("GameLanch")
        .Field("Camera", &GameLanch::Camera)
        .Field("UI", &GameLanch::UI)
        .Field("View", &GameLanch::View);
    registry.Register<UI::StartGameHudView>("StartGameHudView")
        .Field("startBtn", &UI::StartGameHudView::startBtn)
        .Field("loadingImg", &UI::StartGameHudView::loadingImg);
    // Registered without fields, so a template can name this component but has no field of it to
    // set through this registration.
    registry.Register<GameStartBehaviour>("GameStartBehaviour");
    // "TouchManager" is a field name here and also a component name further down; the two are
    // separate registrations.
    registry.Register<UI::GameView>("GameView")
        .Field("Huds", &UI::GameView::Huds)
        .Field("TouchManager", &UI::GameView::TouchManager)
        .Field("Ground", &UI::GameView::Ground)
        .Field("Notice", &UI::GameView::Notice);
    registry.Register<UI::PlayerNoticeView>("PlayerNoticeView")
        .Field("tip", &UI::PlayerNoticeView::tip)
        .Field("ShowSeconds", &UI::PlayerNoticeView::ShowSeconds);
    // The text name "coinPrefab" differs from its member, coinPrefabAddress. Files use the former,
    // so the two should not be aligned by changing the string alone.
    registry.Register<Managers::PoolManager>("PoolManager")
        .Field("coinRoot", &Managers::PoolManager::coinRoot)
        .Field("coinPrefab", &Managers::PoolManager::coinPrefabAddress);
    registry.Register<Camera::CameraManager>("CameraManager").Field("curCamera", &Camera::CameraManager::curCamera);
    registry.Register<Camera::BoardFraming>("BoardFraming")
        .Field("Camera3D", &Camera::BoardFraming::Camera3D)
        .Field("margin", &Camera::BoardFraming::margin);
    registry.Register<Camera::CameraSizeAdjuster>("CameraSizeAdjuster")
        .Field("referenceWidth", &Camera::CameraSizeAdjuster::referenceWidth)
        .Field("referenceHeight", &Camera::CameraSizeAdjuster::referenceHeight)
        .Field("Camera3D", &Camera::CameraSizeAdjuster::Camera3D);
    registry.Register<Level::TouchManager>("TouchManager");
    registry.Register<Level::GroundController>("GroundController")
        .Field("ground", &Level::GroundController::ground)
        .Field("mr", &Level::GroundController::mr);
    registry.Register<Level::GroundSurface>("GroundSurface")
        .Field("tile", &Level::GroundSurface::tile)
        .Field("disc", &Level::GroundSurface::disc);
}

// The field lists of these views sit behind their own Register functions, so a new field on a
// panel is added there and this list stays as it is. A new panel type needs a line here, or
// nothing in this function makes it known to the registry.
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

// Adds to whatever the registry already holds, so engine components can be registered beforehand
// in the same one. Call it before parsing a template that uses game components, since parsing
// looks types up in the registry it is given.
void RegisterGameComponents(engine::ComponentRegistry& registry)
{
    RegisterFlowComponents(registry);
    RegisterPanelViews(registry);
    RegisterAdComponents(registry);
    Managers::RegisterAudioManagerComponents(registry);
    Level::RegisterLevelComponents(registry);
    RegisterGuideComponents(registry);
    Components::RegisterUiHelperComponents(registry);
}

} // namespace Game
