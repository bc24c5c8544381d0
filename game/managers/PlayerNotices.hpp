// The run's one way to tell the player something went wrong: short lines in the notice strip, one at a time, in the
// order they were raised. It also turns the preference store's problems (a damaged save kept aside, a failed save,
// another game on the data folder, full browser storage) into lines, each kind once a run.
#pragma once

#include <engine/core/Handle.hpp>
#include <engine/core/Object.hpp>
#include <engine/prefs/PrefsProblem.hpp>

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace Game::Core {
class Timer;
}
namespace Injection {
class Context;
}

namespace engine {
class Component;
}

namespace Game::Managers {

class INoticeStrip;

class PlayerNotices final : public engine::Object {
public:
    // Lines beyond this many waiting are dropped (with a warning): a notice that cannot be read in time helps nobody.
    static constexpr std::size_t MaxWaiting = 6;

    // Looks for store problems and feeds the strip on every TICK of the timer; a missing strip only logs.
    PlayerNotices(std::shared_ptr<Core::Timer> timer, INoticeStrip* view);
    ~PlayerNotices() override;
    PlayerNotices(const PlayerNotices&) = delete;
    PlayerNotices& operator=(const PlayerNotices&) = delete;

    // Shows the line once the lines before it have gone; a line on screen or already waiting is not queued again.
    // Every line is also written to the engine log as a warning.
    void Raise(std::string_view line);

    // Raise on the run's PlayerNotices in the context; only the log hears it when the context has none (tests that
    // wire a few services by hand).
    static void RaiseIn(const Injection::Context& context, std::string_view line);

    std::size_t Waiting() const { return _waiting.size(); }

    static std::string_view TextOf(engine::PrefsProblem problem);
    // A level that could not be loaded was passed over for the next one that loads.
    static std::string LevelSkipped(int level, int next);
    // No level could be loaded at all.
    static std::string_view FilesDamaged() { return "游戏文件已损坏，关卡无法载入"; }
    // The challenge's layout could not be loaded; the normal level goes on.
    static std::string_view ChallengeDamaged() { return "挑战关卡无法载入，已回到普通关卡"; }

private:
    void OnTick();
    // The strip while its scene component exists, or nullptr.
    INoticeStrip* Strip() const;

    std::shared_ptr<Core::Timer> _timer;
    engine::Handle<engine::Component> _view;
    std::deque<std::string> _waiting;
};

} // namespace Game::Managers
