// Record of a level's restarts, step-backs and added pillars ("playerbehavior").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_player_behavior {
    int _level = 0;
    int restartclick = 0;
    int stepbackclick = 0;
    int addpillarclick = 0;
    std::string is_firstday_user;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_player_behavior& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["restartclick"] = data.restartclick;
    json["stepbackclick"] = data.stepbackclick;
    json["addpillarclick"] = data.addpillarclick;
    json["is_firstday_user"] = data.is_firstday_user;
}
