/*
 * Forwards each request to the SDK that made the loader, ignoring the thread flag because AdSdk
 * delivers its events from the frame loop.
 */
#include "engine/ads/AdLoader.hpp"

#include "engine/ads/AdSdk.hpp"

namespace engine {

void AdLoader::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener, bool)
{
    _sdk->LoadReward(slot, std::move(listener));
}

void AdLoader::LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener, bool)
{
    _sdk->LoadFullScreen(slot, std::move(listener));
}

} // namespace engine
