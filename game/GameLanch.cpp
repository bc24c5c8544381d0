/*
 * Starts the verification service, creates the state machine and loads the Gameplay scene on top
 * of the running one, then moves from waiting to play when the start button is used. The component
 * records itself in a static handle, through which GameStartBehaviour picks up the state machine,
 * so both are set before the scene load is requested.
 */
#include "GameLanch.hpp"

#include "ads/ServiceSettings.hpp"
#include "ads/VerificationListener.hpp"
#include "managers/res/ResManager.hpp"
#include "states/GamePlayState.hpp"
#include "states/GameStateManager.hpp"
#include "states/GameWaitPlayState.hpp"
#include "ui/StartGameHudView.hpp"

#include <engine/app/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/render/Camera.hpp>
#include <engine/verify/VerifyService.hpp>

namespace Game {

engine::Handle<GameLanch> GameLanch::instance;

GameLanch* GameLanch::Instance()
{
    return instance.Get();
}

void GameLanch::Start()
{
    engine::VerifyService::Require().Init(engine::Settings::Get(ServiceSettings::VerifyGameId),
                                          engine::VerifyOrientation::Portrait,
                                          std::make_shared<VerificationListener>());
    instance = engine::Handle<GameLanch>(this);
    _stateManager = std::make_shared<States::GameStateManager>();
    Managers::ResManager::Instance().LoadScene("Gameplay", engine::LoadSceneMode::Additive,
                                               [](engine::Scene*, engine::LoadSceneMode) {});
}

void GameLanch::OnDestroy()
{
    // Clears the handle only while it still points here, so the late teardown of an older
    // component cannot drop a newer one.
    if (instance.Get() == this) {
        instance = {};
    }
}

void GameLanch::OnClickStartBtn()
{
    // A press counts only while the waiting state is current; in another state, or before Start
    // has made the machine, it does nothing.
    if (_stateManager != nullptr && dynamic_cast<States::GameWaitPlayState*>(_stateManager->Current()) != nullptr) {
        ProcessPlayState();
    }
}

void GameLanch::OnSwitchGameWatiState()
{
    // Relies on the press the view has recorded and, unlike OnClickStartBtn, does not look at the
    // current state.
    if (View != nullptr && View->IsClickedStartBtn) {
        ProcessPlayState();
    }
}

void GameLanch::ProcessPlayState()
{
    if (Camera != nullptr) {
        Camera->GetNode().SetActive(false);
    }
    if (UI != nullptr) {
        UI->SetActive(false);
    }
    _stateManager->SwitchToState<States::GamePlayState>();
}

} // namespace Game
