// Record of how long a level took ("levelfinishtime"); the time is in milliseconds.
#pragma once

#include <nlohmann/json.hpp>

struct LevelFinishTimeEventData {
    int _level = 0;
    int _havecash = 0;
    double _usedtime = 0.0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const LevelFinishTimeEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["_havecash"] = data._havecash;
    json["_usedtime"] = data._usedtime;
}
