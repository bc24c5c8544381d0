// A level message for the host platform's friends-ranking context: the same record as OpenDataMessage.
#pragma once

#include "game/ui/leaderboard/OpenDataMessage.hpp"

namespace Game::UI::LeaderBoard {

using OpenDataMessageLevel = OpenDataMessage;

} // namespace Game::UI::LeaderBoard
