// The keys of the event center.
#pragma once

#include <cstdint>
#include <string>

enum class GameEvent : std::int32_t {
    GuideEvent_AffterOneStep = 0,
    SpecialLevelEvent_GameOver = 1,
    // A board was just laid out (its LevelView*): the camera frames it before anything is placed from its screen
    // points.
    LevelEvent_BoardLaidOut = 2,
    // A line for the screen reader (its std::string): the Announcer logs it and hands it to the front.
    AccessEvent_Announce = 3,
};

// The key's declared name, or its number for a value without a name.
std::string ToString(GameEvent key);
