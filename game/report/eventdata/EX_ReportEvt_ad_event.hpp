// Record of a video ad's outcome ("ad_event").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// ReportAdEvent fills this by position, so the member order must match its argument list. The
// interval is not computed here but arrives already derived from the two times. A new member
// reaches the log only once to_json writes it too.
struct EX_ReportEvt_ad_event {
    int _level = 0;
    std::string is_firstday_user;
    std::string ad_type;
    std::string ad_id;
    std::string ad_evt_type;
    int close_time = 0;
    int open_time = 0;
    int interval_time = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_ad_event& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["is_firstday_user"] = data.is_firstday_user;
    json["ad_type"] = data.ad_type;
    json["ad_id"] = data.ad_id;
    json["ad_evt_type"] = data.ad_evt_type;
    json["close_time"] = data.close_time;
    json["open_time"] = data.open_time;
    json["interval_time"] = data.interval_time;
}
