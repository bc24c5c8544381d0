// Requests ads from the SDK that made it; results arrive through the listener in later frames.
#pragma once

#include "engine/ads/AdSlot.hpp"
#include "engine/ads/IFullScreenVideoAdListener.hpp"
#include "engine/ads/IRewardVideoAdListener.hpp"

#include <memory>

namespace engine {

class AdSdk;

class AdLoader {
public:
    explicit AdLoader(AdSdk& sdk) : _sdk(&sdk) {}

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener,
                           bool callbackOnMainThread = true);
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener,
                               bool callbackOnMainThread = true);

private:
    AdSdk* _sdk;
};

} // namespace engine
