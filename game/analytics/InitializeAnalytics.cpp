#include "game/analytics/InitializeAnalytics.hpp"

#include "game/GameConstants.hpp"

namespace Game {

void InitializeAnalytics::Awake()
{
    if (InitializeOnDevDevice) {
        return;
    }
    // Consulted for parity with a real start-up; no service is started either way.
    static_cast<void>(GameConstants::IsDeveloperDevice());
}

} // namespace Game
