/*
 * Turns an event key into text for the event center's log line and its form mismatch exception.
 */
#include "game/event/GameEvent.hpp"

std::string ToString(GameEvent key)
{
    switch (key) {
    case GameEvent::GuideEvent_AffterOneStep:
        return "GuideEvent_AffterOneStep";
    case GameEvent::SpecialLevelEvent_GameOver:
        return "SpecialLevelEvent_GameOver";
    case GameEvent::LevelEvent_BoardLaidOut:
        return "LevelEvent_BoardLaidOut";
    case GameEvent::AccessEvent_Announce:
        return "AccessEvent_Announce";
    }
    // A value cast from 7 matches no case and gives "7".
    return std::to_string(static_cast<std::int32_t>(key));
}
