#include "engine/ads/AdSdk.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include "engine/ads/FullScreenVideoAd.hpp"
#include "engine/ads/IFullScreenVideoAdListener.hpp"
#include "engine/ads/IRewardVideoAdListener.hpp"
#include "engine/ads/RewardVideoAd.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// The Again steps are separate values so that Deliver can route them to the play-again listener.
enum class Playback : std::uint8_t {
    Show,
    BarClick,
    Complete,
    Skip,
    VideoError,
    RewardArrived,
    Close,
    AgainShow,
    AgainComplete,
    AgainRewardArrived,
};

// Empty text is refused and leading zeros are accepted: "007" passes, "12a" and "-1" don't.
bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The calls both interaction listeners share; `skip` is each one's own name for a skipped video.
template <class Listener> void Play(Listener& listener, Playback event, void (Listener::*skip)())
{
    switch (event) {
    case Playback::Show:
    case Playback::AgainShow:
        listener.OnAdShow();
        break;
    case Playback::BarClick:
        listener.OnAdVideoBarClick();
        break;
    case Playback::Complete:
    case Playback::AgainComplete:
        listener.OnVideoComplete();
        break;
    case Playback::Skip:
        (listener.*skip)();
        break;
    case Playback::VideoError:
        listener.OnVideoError();
        break;
    case Playback::Close:
        listener.OnAdClose();
        break;
    // Rewards need arguments that only the rewarded listener takes, so Deliver handles them before
    // calling Play.
    case Playback::RewardArrived:
    case Playback::AgainRewardArrived:
        break;
    }
}

void Deliver(VideoAd& ad, Playback event)
{
    const bool again =
        event == Playback::AgainShow || event == Playback::AgainComplete || event == Playback::AgainRewardArrived;
    if (ad.Kind() == AdKind::RewardVideo) {
        auto& reward = static_cast<RewardVideoAd&>(ad);
        // A handler may dispose the ad, which drops its listener: keep this one alive through the call.
        std::shared_ptr<IRewardAdInteractionListener> listener =
            again ? reward.AgainInteractionListener() : reward.InteractionListener();
        if (!listener) {
            return;
        }
        if (event == Playback::RewardArrived || event == Playback::AgainRewardArrived) {
            listener->OnRewardArrived(true, 0, RewardExtraInfo{"coin", 1});
            return;
        }
        Play(*listener, event, &IRewardAdInteractionListener::OnVideoSkip);
        return;
    }
    // This copy also keeps the listener alive if its handler disposes the ad.
    std::shared_ptr<IFullScreenVideoAdInteractionListener> listener =
        static_cast<FullScreenVideoAd&>(ad).InteractionListener();
    // A full-screen video has no reward and never plays again.
    if (listener && !again && event != Playback::RewardArrived) {
        Play(*listener, event, &IFullScreenVideoAdInteractionListener::OnSkippedVideo);
    }
}

} // namespace

AdSdk::AdSdk(FrameLoop& loop) : _loop(loop)
{
    _hook = _loop.AddHook(FramePhase::Resume, [this] { Pump(); });
}

AdSdk::~AdSdk()
{
    _loop.RemoveHook(_hook);
    EngineContext::Withdraw(this);
}

AdSdk* AdSdk::Current()
{
    return EngineContext::Current().Service<AdSdk>();
}

AdSdk& AdSdk::Require()
{
    return RequireService(Current(), "AdSdk", "ad SDK");
}

void AdSdk::Init(AdConfig config)
{
    _config = std::move(config);
    _initialised = true;
}

// The outcome is settled now from the configuration and settings, but the callback and IsStarted
// see it only when the event is delivered.
void AdSdk::Start(StartCallback callback)
{
    bool success = false;
    std::string message;
    if (!_initialised) {
        message = "the SDK is not initialised";
    } else if (!IsDigits(_config.appId)) {
        message = "invalid app id \"" + _config.appId + "\"";
    } else if (const std::string outcome = Settings::Get("ads.start", "success"); outcome != "success") {
        message = "start refused (" + outcome + ")";
    } else {
        success = true;
        message = "ok";
    }
    Post(nullptr, [this, callback = std::move(callback), success, message] {
        // Success sticks: a later Start that fails doesn't clear it.
        _started = _started || success;
        if (callback) {
            callback(success, message);
        }
    });
}

// Checks run in order: initialisation, slot id, behaviour name, then a configured load error. On
// true only behaviour is meaningful; on false, code and message describe the first check that
// failed.
bool AdSdk::ResolveBehaviour(AdKind kind, const AdSlot& slot, AdBehaviour& behaviour, int& code, std::string& message)
{
    if (!_initialised) {
        code = NotInitialisedCode;
        message = "the SDK is not initialised";
        return false;
    }
    if (!IsDigits(slot.codeId)) {
        code = InvalidSlotCode;
        message = "invalid slot id \"" + slot.codeId + "\"";
        return false;
    }
    const char* kindKey = kind == AdKind::RewardVideo ? "ads.reward.behaviour" : "ads.fullscreen.behaviour";
    // The setting for the kind wins over the general one. With "ads.behaviour" as "skip" and
    // "ads.reward.behaviour" as "complete", rewarded videos complete and full-screen ones are
    // skipped.
    const std::string text = Settings::Get(kindKey, Settings::Get("ads.behaviour", "complete"));
    const std::optional<AdBehaviour> parsed = ParseAdBehaviour(text);
    if (!parsed) {
        EngineLog::Error("AdSdk: unknown ad behaviour \"" + text + "\" in the settings");
        code = BadBehaviourCode;
        message = "unknown ad behaviour \"" + text + "\"";
        return false;
    }
    behaviour = *parsed;
    if (behaviour == AdBehaviour::LoadError) {
        const std::string codeText = Settings::Get("ads.error_code", "");
        // The default is set first because from_chars leaves code untouched when it finds no
        // number: "abc" keeps 20001, while "12x" gives 12.
        code = DefaultNoFillCode;
        if (!codeText.empty()) {
            std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        }
        message = Settings::Get("ads.error_message", "no ad to fill the slot");
        return false;
    }
    return true;
}

template <class Ad, class Listener>
void AdSdk::Load(AdKind kind, const AdSlot& slot, std::shared_ptr<Listener> listener, LoadCalls<Ad, Listener> calls)
{
    // Recorded before any check, so Requests also lists those that end in an error.
    _requests.push_back({kind, slot});
    AdBehaviour behaviour{};
    int code = 0;
    std::string message;
    if (!ResolveBehaviour(kind, slot, behaviour, code, message)) {
        Post(nullptr, [listener, code, message] {
            if (listener) {
                listener->OnError(code, message);
            }
        });
        return;
    }
    // The behaviour is fixed in the ad here; changing its setting later affects only new requests.
    auto ad = std::make_shared<Ad>(slot, behaviour);
    Post(ad, [listener, ad, calls] {
        if (listener) {
            ((*listener).*calls.loaded)(ad);
        }
    });
    // Posted without an ad, so this notice still arrives if the load handler disposes the ad,
    // whereas the next one is dropped.
    Post(nullptr, [listener, calls] {
        if (listener) {
            ((*listener).*calls.cached)();
        }
    });
    Post(ad, [listener, ad, calls] {
        if (listener) {
            ((*listener).*calls.cachedAd)(ad);
        }
    });
}

void AdSdk::LoadReward(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener)
{
    using L = IRewardVideoAdListener;
    // The cached call is overloaded; the field types of LoadCalls pick the version without an ad
    // for the second entry and the one with it for the third.
    Load<RewardVideoAd>(AdKind::RewardVideo, slot, std::move(listener),
                        {&L::OnRewardVideoAdLoad, &L::OnRewardVideoCached, &L::OnRewardVideoCached});
}

void AdSdk::LoadFullScreen(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener)
{
    using L = IFullScreenVideoAdListener;
    Load<FullScreenVideoAd>(AdKind::FullScreenVideo, slot, std::move(listener),
                            {&L::OnFullScreenVideoAdLoad, &L::OnFullScreenVideoCached, &L::OnFullScreenVideoCached});
}

void AdSdk::Show(VideoAd& videoAd)
{
    // Throws std::bad_weak_ptr if no shared_ptr owns the ad. The queued calls share this
    // ownership, so the ad outlives its caller's pointer until they are gone.
    std::shared_ptr<VideoAd> ad = videoAd.shared_from_this();
    _onScreen = ad;
    _onScreenWaiting = ad->Behaviour() == AdBehaviour::Interactive;
    Post(ad, [ad] { Deliver(*ad, Playback::Show); });
    // An interactive ad queues only its show event here; FinishInteractive queues the rest.
    if (!_onScreenWaiting) {
        PostPlayback(ad, ad->Behaviour());
    }
}

// Queues what follows the show event, always ending with close. A completed rewarded video with
// play-again on yields six events: complete, reward, again show, again complete, again reward and
// close, each in its own frame.
void AdSdk::PostPlayback(const std::shared_ptr<VideoAd>& ad, AdBehaviour outcome)
{
    auto post = [this, &ad](Playback event) { Post(ad, [ad, event] { Deliver(*ad, event); }); };
    const bool reward = ad->Kind() == AdKind::RewardVideo;
    switch (outcome) {
    case AdBehaviour::Complete:
        post(Playback::Complete);
        if (reward) {
            post(Playback::RewardArrived);
        }
        break;
    case AdBehaviour::Skip:
        post(Playback::Skip);
        break;
    case AdBehaviour::VideoError:
        post(Playback::VideoError);
        break;
    // CloseEarly has no step of its own and goes straight to the close event.
    default:
        break;
    }
    const bool finished = outcome == AdBehaviour::Complete || outcome == AdBehaviour::Skip;
    if (reward && finished && Settings::Get("ads.play_again", "false") == "true") {
        post(Playback::AgainShow);
        post(Playback::AgainComplete);
        post(Playback::AgainRewardArrived);
    }
    Post(ad, [this, ad] {
        // Another ad may have been shown since, and it must not be taken off screen by this one's
        // close.
        if (_onScreen == ad) {
            _onScreen.reset();
            _onScreenWaiting = false;
        }
        // Delivered after the screen is cleared, so a close handler can show the next ad without
        // having it wiped here.
        Deliver(*ad, Playback::Close);
    });
}

// Needed for a disposed ad: Pump drops its close event, which would otherwise have cleared the
// screen.
void AdSdk::Leave(VideoAd& ad)
{
    if (_onScreen.get() == &ad) {
        _onScreen.reset();
        _onScreenWaiting = false;
    }
}

VideoAd* AdSdk::OnScreenAd() const
{
    // The returned pointer doesn't own the ad, so it shouldn't be kept across frames.
    std::shared_ptr<VideoAd> ad = _onScreen;
    return ad && !ad->IsDisposed() ? ad.get() : nullptr;
}

bool AdSdk::FinishInteractive(AdBehaviour outcome)
{
    std::shared_ptr<VideoAd> ad = _onScreen;
    if (!ad || ad->IsDisposed() || !_onScreenWaiting) {
        return false;
    }
    // Clearing the flag lets only the first outcome count: Skip after Complete returns false,
    // though the ad stays on screen until its close event.
    _onScreenWaiting = false;
    PostPlayback(ad, outcome);
    return true;
}

bool AdSdk::Complete()
{
    return FinishInteractive(AdBehaviour::Complete);
}
bool AdSdk::Skip()
{
    return FinishInteractive(AdBehaviour::Skip);
}
bool AdSdk::Close()
{
    return FinishInteractive(AdBehaviour::CloseEarly);
}
bool AdSdk::Fail()
{
    return FinishInteractive(AdBehaviour::VideoError);
}

bool AdSdk::ClickBar()
{
    std::shared_ptr<VideoAd> ad = _onScreen;
    if (!ad || ad->IsDisposed()) {
        return false;
    }
    // Unlike the outcome calls, a click needs no waiting interactive ad and leaves the playback
    // state alone.
    Post(ad, [ad] { Deliver(*ad, Playback::BarClick); });
    return true;
}

void AdSdk::Post(std::shared_ptr<VideoAd> ad, std::function<void()> run)
{
    const std::int64_t due = std::max(_loop.FrameCount() + 1, _lastDue + 1);
    _lastDue = due;
    _events.push_back({due, std::move(ad), std::move(run)});
    _loop.KeepAwake();
}

void AdSdk::Pump()
{
    const std::int64_t now = _loop.FrameCount();
    while (!_events.empty() && _events.front().due <= now) {
        Event event = std::move(_events.front());
        _events.pop_front();
        if (event.ad && event.ad->IsDisposed()) {
            continue;
        }
        event.run();
    }
    // What the ad network answers arrives on a later frame.
    if (!_events.empty()) {
        _loop.KeepAwake();
    }
}

} // namespace engine
