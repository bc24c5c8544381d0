// Record of a bought skin being shown in the shop ("checkskin").
#pragma once

#include <nlohmann/json.hpp>

struct CheckSkinEventData {
    int _level = 0;
    int _havecash = 0;
    int _skinindex = 0;
    int _haveskinnum = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const CheckSkinEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["_havecash"] = data._havecash;
    json["_skinindex"] = data._skinindex;
    json["_haveskinnum"] = data._haveskinnum;
}
