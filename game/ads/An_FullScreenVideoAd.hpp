// Requests a full-screen interstitial for VideoAdManager and shows it as soon as it loads.
#pragma once

#include <engine/ads/IFullScreenVideoAdInteractionListener.hpp>
#include <engine/ads/IFullScreenVideoAdListener.hpp>

#include <memory>
#include <string>

namespace Game {

// Groups the request with its two listeners: the first waits for the ad to load, the second
// follows it on screen. Nothing is kept here; the ad itself is held by VideoAdManager.
class An_FullScreenVideoAd {
public:
    static void LoadFullScreenVideoAd();

    class FullScreenVideoAdListener : public engine::IFullScreenVideoAdListener {
    public:
        void OnError(int code, const std::string& message) override;
        void OnFullScreenVideoAdLoad(std::shared_ptr<engine::FullScreenVideoAd> ad) override;
        void OnFullScreenVideoCached() override;
        void OnFullScreenVideoCached(std::shared_ptr<engine::FullScreenVideoAd> ad) override;
    };

    class FullScreenAdInteractionListener : public engine::IFullScreenVideoAdInteractionListener {
    public:
        // Set by OnVideoComplete and read by OnAdClose, which passes it to the callback; stays
        // false if the video is closed before its end.
        bool isComplete = false;

        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnSkippedVideo() override;
    };
};

} // namespace Game
