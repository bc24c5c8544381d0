/*
 * Hands the ad to the current AdSdk at most once, and holds two independent listeners that
 * ReleaseListeners drops together.
 */
#include "engine/ads/RewardVideoAd.hpp"

#include "engine/ads/AdSdk.hpp"

namespace engine {

void RewardVideoAd::SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener, bool)
{
    // Dispose runs ReleaseListeners only once, so a listener stored after that would stay held as
    // long as the ad.
    if (!IsDisposed()) {
        _interaction = std::move(listener);
    }
}

void RewardVideoAd::SetAgainRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener, bool)
{
    if (!IsDisposed()) {
        _again = std::move(listener);
    }
}

void RewardVideoAd::ShowRewardVideoAd()
{
    AdSdk* sdk = AdSdk::Current();
    if (sdk && BeginShow()) {
        sdk->Show(*this);
    }
}

void RewardVideoAd::ReleaseListeners()
{
    _interaction.reset();
    _again.reset();
}

} // namespace engine
