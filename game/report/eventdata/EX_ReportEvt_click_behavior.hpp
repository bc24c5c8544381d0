// Record of a button or ad outcome ("click_behavior").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_click_behavior {
    int _level = 0;
    std::string is_firstday_user;
    std::string click_evt_type;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_click_behavior& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["is_firstday_user"] = data.is_firstday_user;
    json["click_evt_type"] = data.click_evt_type;
}
