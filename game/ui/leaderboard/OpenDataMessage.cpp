#include "game/ui/leaderboard/OpenDataMessage.hpp"

#include <nlohmann/json.hpp>

namespace Game::UI::LeaderBoard {

std::string OpenDataMessage::ToJson() const
{
    nlohmann::ordered_json record;
    record["type"] = type;
    record["shareTicket"] = shareTicket;
    record["score"] = score;
    // Invalid UTF-8 from the platform is replaced rather than thrown on.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Game::UI::LeaderBoard
