// Record of a skin purchase ("buyskin").
#pragma once

#include <nlohmann/json.hpp>

struct BuySkinEventData {
    int _level = 0;
    int _havecash = 0;
    int _skinindex = 0;
    int _haveskinnum = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const BuySkinEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["_havecash"] = data._havecash;
    json["_skinindex"] = data._skinindex;
    json["_haveskinnum"] = data._haveskinnum;
}
