// The local video-ad SDK with mediation: every event reaches its listener on the main thread in a later frame.
#pragma once

#include "engine/ads/AdBehaviour.hpp"
#include "engine/ads/AdConfig.hpp"
#include "engine/ads/AdLoader.hpp"
#include "engine/ads/AdSlot.hpp"
#include "engine/ads/VideoAd.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameLoop;

// Settings read when a request is made:
//   "ads.reward.behaviour" / "ads.fullscreen.behaviour", else "ads.behaviour" (default "complete");
//   "ads.error_code" (default 20001) and "ads.error_message" for load errors;
//   "ads.play_again" = "true" adds a play-again phase to a finished rewarded video;
//   "ads.start" = "success" (default) or "failure" for Start.
class AdSdk {
public:
    using StartCallback = std::function<void(bool success, const std::string& message)>;

    struct Request {
        AdKind kind;
        AdSlot slot;
    };

    static constexpr int NotInitialisedCode = 40000;
    static constexpr int InvalidSlotCode = 40006;
    static constexpr int BadBehaviourCode = 40019;
    static constexpr int DefaultNoFillCode = 20001;

    // Attaches to the loop's Resume phase ; destroy it before the loop. The run installs it (EngineContext::Install) as
    // Current(); destroying it withdraws it.
    explicit AdSdk(FrameLoop& loop);
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;
    ~AdSdk();

    static AdSdk* Current();
    // Current(), or std::logic_error when there is none.
    static AdSdk& Require();

    void Init(AdConfig config);
    bool IsInitialised() const { return _initialised; }
    const AdConfig& Config() const { return _config; }
    void Start(StartCallback callback);
    bool IsStarted() const { return _started; }

    AdLoader CreateAdLoader() { return AdLoader(*this); }
    // Every request made so far, in order.
    const std::vector<Request>& Requests() const { return _requests; }

    // The ad between its show and its close event, or nullptr.
    VideoAd* OnScreenAd() const;
    // Outcomes for an interactive ad on screen; false when there is none. Each ends with the close event.
    bool Complete();
    bool Skip();
    bool Close();
    bool Fail();
    // A download-bar click on whatever ad is on screen.
    bool ClickBar();

    // Events still on their way.
    std::size_t PendingEventCount() const { return _events.size(); }
    // What the Resume hook runs: delivers every event that is due this frame.
    void Pump();

    // Used by the loader and the ads.
    void LoadReward(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener);
    void LoadFullScreen(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener);
    void Show(VideoAd& ad);
    void Leave(VideoAd& ad);

private:
    struct Event {
        std::int64_t due;
        // When set and disposed by delivery time, the event is dropped.
        std::shared_ptr<VideoAd> ad;
        std::function<void()> run;
    };

    // A load listener's three success calls, in the order they arrive.
    template <class Ad, class Listener> struct LoadCalls {
        void (Listener::*loaded)(std::shared_ptr<Ad>);
        void (Listener::*cached)();
        void (Listener::*cachedAd)(std::shared_ptr<Ad>);
    };

    // Both kinds of video load alike: an error event, or the loaded ad and its two cached events.
    template <class Ad, class Listener>
    void Load(AdKind kind, const AdSlot& slot, std::shared_ptr<Listener> listener, LoadCalls<Ad, Listener> calls);
    void Post(std::shared_ptr<VideoAd> ad, std::function<void()> run);
    // Load behaviour for a request, or an error code and message.
    bool ResolveBehaviour(AdKind kind, const AdSlot& slot, AdBehaviour& behaviour, int& code, std::string& message);
    void PostPlayback(const std::shared_ptr<VideoAd>& ad, AdBehaviour outcome);
    bool FinishInteractive(AdBehaviour outcome);

    FrameLoop& _loop;
    int _hook = 0;
    AdConfig _config;
    bool _initialised = false;
    bool _started = false;
    std::vector<Request> _requests;
    std::deque<Event> _events;
    std::int64_t _lastDue = 0;
    // Held while on screen, as a shown ad stays up even when its caller lets go of it.
    std::shared_ptr<VideoAd> _onScreen;
    bool _onScreenWaiting = false;
};

} // namespace engine
