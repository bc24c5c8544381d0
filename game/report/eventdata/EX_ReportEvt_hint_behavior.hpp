// Record of a press on the hint aid or of its video refill ("hint_behavior").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_hint_behavior {
    int _level = 0;
    std::string is_firstday_user;
    std::string hint_evt_type;
    // Moves of a shortest solution from the board of the press; -1 when none is known.
    int moves_left = -1;
    int hint_count = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_hint_behavior& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["is_firstday_user"] = data.is_firstday_user;
    json["hint_evt_type"] = data.hint_evt_type;
    json["moves_left"] = data.moves_left;
    json["hint_count"] = data.hint_count;
}
