// Record of a level's enter, end and next-level times in seconds since start-up ("levelinfo").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

struct EX_ReportEvt_level_info {
    int _level = 0;
    int levelentertime = 0;
    int levelendtime = 0;
    int nextlevelclicktime = 0;
    std::string is_firstday_user;
    int leveltime = 0;
    int trulyleveltime = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_level_info& data)
{
    json = nlohmann::ordered_json::object();
    json["_level"] = data._level;
    json["levelentertime"] = data.levelentertime;
    json["levelendtime"] = data.levelendtime;
    json["nextlevelclicktime"] = data.nextlevelclicktime;
    json["is_firstday_user"] = data.is_firstday_user;
    json["leveltime"] = data.leveltime;
    json["trulyleveltime"] = data.trulyleveltime;
}
