// A message for the host platform's friends-ranking context.
#pragma once

#include <string>

namespace Game::UI::LeaderBoard {

struct OpenDataMessage {
    std::string type;
    std::string shareTicket;
    int score = 0;

    // The JSON text the host platform expects: the fields in declaration order.
    std::string ToJson() const;
};

} // namespace Game::UI::LeaderBoard
