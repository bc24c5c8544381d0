// The on-screen player of interactive video ads: a full-screen "video" panel with a countdown, a skip button
// that appears after a while and a close button; each ends the ad through the SDK.
#pragma once

#include <engine/core/Handle.hpp>

namespace engine {
class AdSdk;
class FrameLoop;
class Text;
class VideoAd;
class World;
} // namespace engine

namespace gs::app {

class AdOverlay final {
public:
    static constexpr double CountdownSeconds = 5.0;
    static constexpr double SkipAfterSeconds = 2.0;
    static constexpr int SortingOrder = 30000;

    // Watches the SDK in the loop's Resume phase until destroyed.
    AdOverlay(engine::FrameLoop& loop, engine::World& world, engine::AdSdk& ads);
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    bool IsShowing() const { return _panel.IsValid(); }
    double Remaining() const { return CountdownSeconds - _elapsed; }
    // What the buttons do; false when no ad is being shown.
    bool PressSkip();
    bool PressClose();

    void Update();

private:
    void Build();
    void Tear();
    void OnSkip() { PressSkip(); }
    void OnClose() { PressClose(); }

    engine::FrameLoop& _loop;
    engine::World& _world;
    engine::AdSdk& _ads;
    int _hook = 0;
    const engine::VideoAd* _shown = nullptr;
    double _elapsed = 0.0;
    int _lastSecond = -1;
    engine::NodeHandle _panel;
    engine::NodeHandle _countdown;
    engine::NodeHandle _skip;
    engine::NodeHandle _progress;
};

} // namespace gs::app
