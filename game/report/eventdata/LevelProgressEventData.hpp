// Record of a level's start or completion ("levelprogress").
#pragma once

#include <nlohmann/json.hpp>

struct LevelProgressEventData {
    int _level = 0;
    int _havecash = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const LevelProgressEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["_havecash"] = data._havecash;
}
