// One ad request: which slot, for whom and in which orientation.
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
};

} // namespace engine
