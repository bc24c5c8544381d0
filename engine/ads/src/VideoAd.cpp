/*
 * Gives an ad its one-way states: BeginShow succeeds once and never after Dispose, which leaves
 * the current AdSdk before dropping the listeners.
 */
#include "engine/ads/VideoAd.hpp"

#include "engine/ads/AdSdk.hpp"

namespace engine {

VideoAd::VideoAd(AdKind kind, AdSlot slot, AdBehaviour behaviour)
    : _kind(kind), _slot(std::move(slot)), _behaviour(behaviour)
{
}

void VideoAd::Dispose()
{
    if (_disposed) {
        return;
    }
    // Set before Leave, so a nested Dispose returns at once.
    _disposed = true;
    if (AdSdk* sdk = AdSdk::Current()) {
        sdk->Leave(*this);
    }
    ReleaseListeners();
}

bool VideoAd::BeginShow()
{
    if (_disposed || _shown) {
        return false;
    }
    _shown = true;
    return true;
}

} // namespace engine
