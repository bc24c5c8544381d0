#include "game/states/GameWaitPlayState.hpp"

#include "game/GameLanch.hpp"

#include <stdexcept>

namespace Game::States {

void GameWaitPlayState::Initialize()
{
    GameLanch* lanch = GameLanch::Instance();
    if (lanch == nullptr) {
        throw std::logic_error("GameWaitPlayState: no launch component exists");
    }
    lanch->OnSwitchGameWatiState();
}

} // namespace Game::States
