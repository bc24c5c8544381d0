// A loaded rewarded video.
#pragma once

#include "engine/ads/IRewardAdInteractionListener.hpp"
#include "engine/ads/VideoAd.hpp"

#include <memory>

namespace engine {

class RewardVideoAd final : public VideoAd {
public:
    RewardVideoAd(AdSlot slot, AdBehaviour behaviour) : VideoAd(AdKind::RewardVideo, std::move(slot), behaviour) {}

    // Events are always delivered on the main thread; the flag is kept for callers that state it.
    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                        bool callbackOnMainThread = true);
    void SetAgainRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                             bool callbackOnMainThread = true);
    const std::shared_ptr<IRewardAdInteractionListener>& InteractionListener() const { return _interaction; }
    const std::shared_ptr<IRewardAdInteractionListener>& AgainInteractionListener() const { return _again; }

    // Puts the ad on screen through the current AdSdk; a second show is ignored.
    void ShowRewardVideoAd();

private:
    void ReleaseListeners() override;

    std::shared_ptr<IRewardAdInteractionListener> _interaction;
    std::shared_ptr<IRewardAdInteractionListener> _again;
};

} // namespace engine
