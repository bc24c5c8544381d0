// Record of a shop slot tap or random buy ("shop_behavior").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_shop_behavior {
    int _level = 0;
    std::string is_firstday_user;
    std::string shop_evt;
    int shop_id = 0;
    std::string shop_name;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_shop_behavior& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["is_firstday_user"] = data.is_firstday_user;
    json["shop_evt"] = data.shop_evt;
    json["shop_id"] = data.shop_id;
    json["shop_name"] = data.shop_name;
}
