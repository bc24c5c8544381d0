// A loaded full-screen video.
#pragma once

#include "engine/ads/IFullScreenVideoAdInteractionListener.hpp"
#include "engine/ads/VideoAd.hpp"

#include <memory>

namespace engine {

// The constructor fixes the kind, which lets AdSdk downcast a VideoAd to this type by its Kind
// alone.
class FullScreenVideoAd final : public VideoAd {
public:
    FullScreenVideoAd(AdSlot slot, AdBehaviour behaviour) : VideoAd(AdKind::FullScreenVideo, std::move(slot), behaviour)
    {
    }

    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<IFullScreenVideoAdInteractionListener> listener,
                                                 bool callbackOnMainThread = true);
    // This refers to the member itself; copy the pointer before calling a handler that may dispose
    // the ad.
    const std::shared_ptr<IFullScreenVideoAdInteractionListener>& InteractionListener() const { return _interaction; }

    // AdSdk::Show uses shared_from_this, so a shared_ptr must own the ad.
    void ShowFullScreenVideoAd();

private:
    void ReleaseListeners() override;

    std::shared_ptr<IFullScreenVideoAdInteractionListener> _interaction;
};

} // namespace engine
