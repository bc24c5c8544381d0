#include "game/ads/VideoReward.hpp"

namespace Game {

namespace {

// The words are the ones the game already shows for these things: the coin shop's "金币 +10000", the aids' captions
// 回退, 加柱子 and 提示, and the challenge's "增加挑战时间".
VideoReward Named(const char* word, int amount, const char* unit = "")
{
    return {std::string(word) + " +" + std::to_string(amount) + unit, amount};
}

} // namespace

VideoReward VideoReward::Coins(int count)
{
    return Named("金币", count);
}

VideoReward VideoReward::StepBacks(int count)
{
    return Named("回退", count);
}

VideoReward VideoReward::Pillars(int count)
{
    return Named("加柱子", count);
}

VideoReward VideoReward::Hints(int count)
{
    return Named("提示", count);
}

VideoReward VideoReward::ChallengeSeconds(int seconds)
{
    return Named("挑战时间", seconds, "秒");
}

} // namespace Game
