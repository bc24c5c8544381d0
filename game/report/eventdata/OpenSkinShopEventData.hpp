// Record of the skin shop opening ("openskinshop").
#pragma once

#include <nlohmann/json.hpp>

struct OpenSkinShopEventData {
    int _level = 0;
    int _havecash = 0;
    int _haveskinnum = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const OpenSkinShopEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["_havecash"] = data._havecash;
    json["_haveskinnum"] = data._haveskinnum;
}
