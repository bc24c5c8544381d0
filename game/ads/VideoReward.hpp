// What a rewarded video pays, as the video names it to the player: the game's own word for it and the amount.
#pragma once

#include <string>

namespace Game {

struct VideoReward {
    // Shown on the video as it is, e.g. "金币 +500"; empty when the request names nothing.
    std::string name;
    int amount = 0;

    static VideoReward Coins(int count);
    static VideoReward StepBacks(int count);
    static VideoReward Pillars(int count);
    static VideoReward Hints(int count);
    static VideoReward ChallengeSeconds(int seconds);
};

} // namespace Game
