/*
 * Hands the ad to the current AdSdk at most once, and holds one listener until ReleaseListeners
 * drops it.
 */
#include "engine/ads/FullScreenVideoAd.hpp"

#include "engine/ads/AdSdk.hpp"

namespace engine {

void FullScreenVideoAd::SetFullScreenVideoAdInteractionListener(
    std::shared_ptr<IFullScreenVideoAdInteractionListener> listener, bool)
{
    if (!IsDisposed()) {
        _interaction = std::move(listener);
    }
}

void FullScreenVideoAd::ShowFullScreenVideoAd()
{
    AdSdk* sdk = AdSdk::Current();
    // Tested in this order so that a call without an AdSdk does not use up the one show.
    if (sdk && BeginShow()) {
        sdk->Show(*this);
    }
}

void FullScreenVideoAd::ReleaseListeners()
{
    _interaction.reset();
}

} // namespace engine
