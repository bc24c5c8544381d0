// Keys of the outside-service settings in content/settings/services.json.
#pragma once

namespace Game {

struct ServiceSettings {
    // 7 decimal digits.
    static constexpr const char* AdAppId = "ads.app_id";
    // 9 decimal digits each.
    static constexpr const char* RewardSlotId = "ads.reward_slot_id";
    static constexpr const char* FullScreenSlotId = "ads.fullscreen_slot_id";
    // 5 decimal digits.
    static constexpr const char* VerifyGameId = "verify.game_id";
};

} // namespace Game
