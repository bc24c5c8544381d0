// Record of the per-level pass counts as text ("checkpassnum").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct LevelPassNumEventData {
    int _havecash = 0;
    std::string _passnum;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const LevelPassNumEventData& data)
{
    json = nlohmann::ordered_json::object();
    json["_havecash"] = data._havecash;
    json["_passnum"] = data._passnum;
}
