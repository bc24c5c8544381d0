// One ad request: which slot, for whom, in which orientation and for what reward.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AdOrientation : std::uint8_t { Vertical, Horizontal };

struct MediationAdSlot {
    bool muted = false;
    float volume = 1.0f;
    std::string scenarioId;
};

struct AdSlot {
    std::string codeId;
    // Empty when the request carries no user.
    std::string userId;
    AdOrientation orientation = AdOrientation::Vertical;
    MediationAdSlot mediationAdSlot;
    // What a rewarded video pays, as the app names it to the player on the video; empty names nothing.
    std::string rewardName;
    int rewardAmount = 0;
};

} // namespace engine
