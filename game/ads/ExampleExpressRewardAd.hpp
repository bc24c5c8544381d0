// Requests a rewarded video for VideoAdManager and shows it as soon as it loads.
#pragma once

#include "game/ads/VideoReward.hpp"

#include <engine/ads/IRewardAdInteractionListener.hpp>
#include <engine/ads/IRewardVideoAdListener.hpp>

#include <memory>
#include <string>

namespace Game {

// Groups the request with its three listeners. RewardVideoAdListener waits for the ad to load,
// RewardAdInteractionListener follows the first showing and delivers its result, and
// RewardAgainAdInteractionListener takes the play-again events and drops them. No state is kept
// here; the ad and the callback are held by VideoAdManager.
class ExampleExpressRewardAd {
public:
    // The default reward has an empty name and the amount 0, which is what
    // VideoAdManager::LoadRewardAd without arguments sends.
    static void LoadExpressRewardAd(const VideoReward& reward = {});

    class RewardVideoAdListener : public engine::IRewardVideoAdListener {
    public:
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) override;
        void OnExpressRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) override;
        void OnRewardVideoCached() override;
        void OnRewardVideoCached(std::shared_ptr<engine::RewardVideoAd> ad) override;
    };

    // Completion and skip pass true to the manager's callback, closing releases the ad, and the
    // other events are only logged.
    class RewardAdInteractionListener : public engine::IRewardAdInteractionListener {
    public:
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoSkip() override;
        void OnVideoError() override;
        void OnRewardArrived(bool isRewardValid, int rewardType, const engine::RewardExtraInfo& extraInfo) override;
    };

    // The play-again phase is ignored.
    class RewardAgainAdInteractionListener : public engine::IRewardAdInteractionListener {
    public:
        void OnAdShow() override {}
        void OnAdVideoBarClick() override {}
        void OnAdClose() override {}
        void OnVideoComplete() override {}
        void OnVideoSkip() override {}
        void OnVideoError() override {}
        void OnRewardArrived(bool, int, const engine::RewardExtraInfo&) override {}
    };
};

} // namespace Game
