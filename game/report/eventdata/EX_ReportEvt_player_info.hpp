// Record of the saved player totals ("playerinfo").
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Plain data for one flat JSON object. The to_json overload sits in the same namespace as the
// struct, so nlohmann finds it by argument-dependent lookup when a record is converted to an
// ordered_json. Fields left unset are still written, as 0 or an empty string.
struct EX_ReportEvt_player_info {
    std::string firstgameday;
    int _level = 0;
    std::string levelpassnum;
    int playerpassnum = 0;
    int totalgametime = 0;
    int playerfirstgamedate = 0;
    int playerwatchadcount = 0;
    int skincount = 0;
    int backgroundcount = 0;
    int daychallengecount = 0;
    int challengetotalcount = 0;
};

// Keys are the field names in declaration order.
inline void to_json(nlohmann::ordered_json& json, const EX_ReportEvt_player_info& data)
{
    // Starting from a fresh object matters: ordered_json keeps insertion order, so keys left from
    // earlier content would hold their old places.
    json = nlohmann::ordered_json::object();
    json["firstgameday"] = data.firstgameday;
    json["_level"] = data._level;
    json["levelpassnum"] = data.levelpassnum;
    json["playerpassnum"] = data.playerpassnum;
    json["totalgametime"] = data.totalgametime;
    json["playerfirstgamedate"] = data.playerfirstgamedate;
    json["playerwatchadcount"] = data.playerwatchadcount;
    json["skincount"] = data.skincount;
    json["backgroundcount"] = data.backgroundcount;
    json["daychallengecount"] = data.daychallengecount;
    json["challengetotalcount"] = data.challengetotalcount;
}
