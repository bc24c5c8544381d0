// Record of a subscription offer ("subscription_event").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_subscription_event {
    std::string is_firstday_user;
    int _level = 0;
    int ab_skip_type = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_subscription_event& data)
{
    json = nlohmann::ordered_json::object();
    json["is_firstday_user"] = data.is_firstday_user;
    json["_level"] = data._level;
    json["ab_skip_type"] = data.ab_skip_type;
}
