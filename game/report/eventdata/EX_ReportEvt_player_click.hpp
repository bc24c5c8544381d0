// Record of one column tap ("playerclick2").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// ReportPlayerClick fills this by position. The first six members are all int, so reordering them
// would still compile but put values under the wrong keys; a new member also needs its own line in
// to_json.
struct EX_ReportEvt_player_click {
    int _level = 0;
    int clickindex = 0;
    int columnid = 0;
    int clicktime = 0;
    int lastclicktimer = 0;
    int clicktype = 0;
    std::string is_firstday_user;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_player_click& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["clickindex"] = data.clickindex;
    json["columnid"] = data.columnid;
    json["clicktime"] = data.clicktime;
    json["lastclicktimer"] = data.lastclicktimer;
    json["clicktype"] = data.clicktype;
    json["is_firstday_user"] = data.is_firstday_user;
}
