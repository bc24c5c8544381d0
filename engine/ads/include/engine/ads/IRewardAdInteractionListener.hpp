// Playback events of a rewarded video (also used for its play-again phase).
#pragma once

#include <string>

namespace engine {

struct RewardExtraInfo {
    std::string rewardName;
    int rewardAmount = 0;
};

class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const RewardExtraInfo& extraInfo) = 0;
};

} // namespace engine
