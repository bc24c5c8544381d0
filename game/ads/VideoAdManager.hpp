// The single gateway to video ads: holds the pending completion callback and the ads on screen.
#pragma once

#include "game/ads/VideoReward.hpp"

#include <engine/ads/FullScreenVideoAd.hpp>
#include <engine/ads/PrivacyConfig.hpp>
#include <engine/ads/RewardVideoAd.hpp>
#include <engine/core/Component.hpp>

#include <functional>
#include <memory>

namespace Game {

class VideoAdManager : public engine::Component {
public:
    static constexpr const char* AppName = "Glimmerstack";

    static VideoAdManager* Instance;
    static int userID;

    // Set by a caller right before it requests an ad; called at most once, then emptied.
    std::function<void(bool isEnded)> callBack;
    std::shared_ptr<engine::FullScreenVideoAd> fullScreenVideoAd;
    std::shared_ptr<engine::RewardVideoAd> RewardAd;

    void LoadRewardAd();
    // The same request naming what the video pays, which the video shows the player.
    void LoadRewardAd(const VideoReward& reward);
    void LoadInsertAD();

    // Empties the slot before the call, so a callback that sets a new one (or requests again) keeps it.
    void InvokeCallBack(bool isEnded);

    static engine::PrivacyConfig MakePrivacyConfig();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Game
