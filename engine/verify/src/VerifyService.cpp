/*
 * Answers player verifications from settings, without asking a server. Init settles the outcome at
 * once, wraps it with the listener in a closure and queues that under the number of the next
 * frame. The hook set up in the constructor calls Pump in the loop's Resume phase, and Pump runs
 * the closures that have come due. The queue has no lock, so Init and Pump must share the loop's
 * thread.
 */
#include "engine/verify/VerifyService.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Empty text is refused explicitly, because all_of over nothing is true. "007" passes; "-7" and
// "12a" do not.
bool IsDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DefaultMessage(int code)
{
    switch (code) {
    case 2003:
        return "the player is a minor outside the allowed hours";
    case 2004:
        return "the player cancelled the login";
    case 2005:
        return "the player's playing time is used up";
    default:
        return "verification failed with code " + std::to_string(code);
    }
}

} // namespace

VerifyService::VerifyService(FrameLoop& loop) : _loop(loop)
{
    _hook = _loop.AddHook(FramePhase::Resume, [this] { Pump(); });
}

VerifyService::~VerifyService()
{
    // The hook's lambda holds this, so it has to go before the members do. Answers still queued
    // are dropped undelivered.
    _loop.RemoveHook(_hook);
    EngineContext::Withdraw(this);
}

VerifyService* VerifyService::Current()
{
    return EngineContext::Current().Service<VerifyService>();
}

VerifyService& VerifyService::Require()
{
    return RequireService(Current(), "VerifyService", "verification service");
}

void VerifyService::Init(const std::string& gameId, VerifyOrientation orientation,
                         std::shared_ptr<VerifyListener> listener)
{
    _gameId = gameId;
    _orientation = orientation;
    ++_initCount;

    bool success = false;
    int code = 0;
    std::string message;
    const std::string result = Settings::Get("verify.result", "success");
    // The id is checked before the setting, so a bad id gives 1001 even when the setting says
    // "success".
    if (!IsDigits(gameId)) {
        code = InvalidGameIdCode;
        message = "invalid game id \"" + gameId + "\"";
    } else if (result == "success") {
        success = true;
    } else {
        const auto [end, error] = std::from_chars(result.data(), result.data() + result.size(), code);
        // The whole text must be a number that fits an int: "2003" passes, while "2003x" leaves a
        // character over and "99999999999" is out of range, so both end as 1099.
        if (error != std::errc{} || end != result.data() + result.size()) {
            EngineLog::Error("VerifyService: \"verify.result\" must be \"success\" or a failure code, not \"" + result +
                             "\"");
            code = BadSettingCode;
            message = "unusable verify.result setting";
        } else {
            message = Settings::Get("verify.message", DefaultMessage(code));
        }
    }
    // The closure shares ownership of the listener, keeping it alive until the answer has run. A
    // request made in frame 10 is due in frame 11.
    _pending.push_back({_loop.FrameCount() + 1, [listener = std::move(listener), success, code, message] {
                            if (!listener) {
                                return;
                            }
                            if (success) {
                                const VerifyUser user{"local-player", 18, true};
                                listener->OnSucceed(&user);
                            } else {
                                listener->OnFailed(code, message);
                            }
                        }});
    _loop.KeepAwake();
}

void VerifyService::Pump()
{
    const std::int64_t now = _loop.FrameCount();
    // A listener may start another verification: take the due ones out first.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : due) {
        pending.run();
    }
    // Answers still to come arrive on a later frame.
    if (!_pending.empty()) {
        _loop.KeepAwake();
    }
}

} // namespace engine
