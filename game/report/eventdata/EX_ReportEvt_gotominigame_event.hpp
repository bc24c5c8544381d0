// Record of a jump to a promoted game ("gotominigame_event").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_gotominigame_event {
    std::string is_firstday_user;
    std::string game_name;
    int ab_skip_type = 0;
    int _level = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_gotominigame_event& data)
{
    json = nlohmann::ordered_json::object();
    json["is_firstday_user"] = data.is_firstday_user;
    json["game_name"] = data.game_name;
    json["ab_skip_type"] = data.ab_skip_type;
    json["_level"] = data._level;
}
