// Load results of a full-screen-video request.
#pragma once

#include "engine/ads/FullScreenVideoAd.hpp"

#include <memory>
#include <string>

namespace engine {

// A request ends either in OnError alone or in the load call, the plain cached call and the cached
// call with the ad, in that order and in separate frames.
class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
    virtual void OnFullScreenVideoCached(std::shared_ptr<FullScreenVideoAd> ad) = 0;
};

} // namespace engine
