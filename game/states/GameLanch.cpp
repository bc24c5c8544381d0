/*
 * Starts the services and the game flow, then enters play once two things have happened in either
 * order: the start button was pressed and the flow reached its waiting state. The button handler
 * checks the current state, the waiting state checks the remembered press, and whichever comes
 * second calls ProcessPlayState.
 */
#include "game/states/GameLanch.hpp"

#include "game/ads/ServiceSettings.hpp"
#include "game/ads/VerificationListener.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/states/GameWaitPlayState.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/render/Camera.hpp>
#include <engine/verify/VerifyService.hpp>

namespace Game {

engine::Handle<GameLanch>& GameLanch::Recorded()
{
    // This local type is the key under which the engine context keeps the handle, so no other code
    // can fetch it by accident.
    struct Slot {
        engine::Handle<GameLanch> handle;
    };
    return engine::EngineContext::Current().Get<Slot>().handle;
}

GameLanch* GameLanch::Instance()
{
    return Recorded().Get();
}

void GameLanch::Start()
{
    engine::VerifyService::Require().Init(engine::Settings::Get(ServiceSettings::VerifyGameId),
                                          engine::VerifyOrientation::Portrait,
                                          std::make_shared<VerificationListener>());
    Recorded() = engine::Handle<GameLanch>(this);
    // Created before the scene load is requested, so nothing in the loaded scene can find
    // StateManager() still null.
    _stateManager = std::make_shared<States::GameStateManager>();
    Managers::ResManager::Instance().LoadScene("Gameplay", engine::LoadSceneMode::Additive,
                                               [](engine::Scene*, engine::LoadSceneMode) {});
}

void GameLanch::OnDestroy()
{
    // If another launch component has started since, the handle is already its own and must
    // survive this one's destruction.
    if (Recorded().Get() == this) {
        Recorded() = {};
    }
}

void GameLanch::OnClickStartBtn()
{
    _startClicked = true;
    if (_stateManager != nullptr && dynamic_cast<States::GameWaitPlayState*>(_stateManager->Current()) != nullptr) {
        ProcessPlayState();
    }
}

void GameLanch::OnSwitchGameWatiState()
{
    if (_startClicked) {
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
