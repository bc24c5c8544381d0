// A loaded video ad held by the caller; once disposed it delivers nothing more.
#pragma once

#include "engine/ads/AdBehaviour.hpp"
#include "engine/ads/AdSlot.hpp"

#include <cstdint>
#include <memory>

namespace engine {

enum class AdKind : std::uint8_t { RewardVideo, FullScreenVideo };

class VideoAd : public std::enable_shared_from_this<VideoAd> {
public:
    VideoAd(AdKind kind, AdSlot slot, AdBehaviour behaviour);
    VideoAd(const VideoAd&) = delete;
    VideoAd& operator=(const VideoAd&) = delete;
    virtual ~VideoAd() = default;

    AdKind Kind() const { return _kind; }
    const AdSlot& Slot() const { return _slot; }
    AdBehaviour Behaviour() const { return _behaviour; }
    bool IsShown() const { return _shown; }
    bool IsDisposed() const { return _disposed; }

    // Drops the listeners and every event still on its way; leaves the screen if on it.
    void Dispose();

protected:
    // False when the ad was disposed or already shown.
    bool BeginShow();
    virtual void ReleaseListeners() = 0;

private:
    AdKind _kind;
    AdSlot _slot;
    AdBehaviour _behaviour;
    bool _shown = false;
    bool _disposed = false;
};

} // namespace engine
