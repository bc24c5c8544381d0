/*
 * On entry, tells the launch component that the game now waits, and throws std::logic_error if no
 * such component exists.
 */
#include "game/states/GameWaitPlayState.hpp"

#include "game/states/GameLanch.hpp"

#include <stdexcept>

namespace Game::States {

void GameWaitPlayState::Initialize()
{
    GameLanch* launch = GameLanch::Instance();
    if (launch == nullptr) {
        throw std::logic_error("GameWaitPlayState: no launch component exists");
    }
    launch->OnSwitchGameWatiState();
}

} // namespace Game::States
