/*
 * Turns clock readings into frames: the real time since the last frame is scaled to game time,
 * paid out in fixed steps, and followed by the world's passes with the hooks between them. Hooks
 * sit in one deque per phase; a removal during a frame only marks the slot, and marked slots are
 * swept when the frame ends. A frame starts by clearing the deadline, and the wake calls made from
 * then on set the next one.
 */
#include "engine/time/FrameLoop.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/core/World.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Clock sums of 0.016 drift by a few ulps; without slack a step due at 0.08 s can come a frame late.
constexpr double StepSlack = 1e-9;

} // namespace

FrameLoop::FrameLoop(Clock& clock) : _clock(&clock), _lastRealtime(clock.RealtimeSinceStartup())
{
}

FrameLoop::~FrameLoop()
{
    EngineContext::Withdraw(this);
}

FrameLoop* FrameLoop::Current()
{
    return EngineContext::Current().Service<FrameLoop>();
}

FrameLoop& FrameLoop::Require()
{
    return RequireService(Current(), "FrameLoop", "frame loop");
}

void FrameLoop::SetFixedDeltaTime(double seconds)
{
    // Written as a negation so that NaN is refused too; a step of 0 would drive each frame to the
    // step cap.
    if (!(seconds > 0.0)) {
        throw std::invalid_argument("the fixed step must be longer than 0 s");
    }
    _fixedDeltaTime = seconds;
}

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook)
{
    // Ids start at 1, which leaves 0 free to mark a removed slot.
    const int id = _nextHookId++;
    _hooks[static_cast<std::size_t>(phase)].push_back(Hook{id, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id)
{
    for (auto& list : _hooks) {
        for (Hook& hook : list) {
            if (hook.id == id) {
                // Cleared in place; the slot is dropped once no phase is running.
                hook.id = 0;
                _removedHooks = true;
                if (_runDepth == 0) {
                    CompactHooks();
                }
                return;
            }
        }
    }
}

void FrameLoop::CompactHooks()
{
    for (auto& list : _hooks) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& hook) { return hook.id == 0; }), list.end());
    }
    _removedHooks = false;
}

void FrameLoop::RunHooks(FramePhase phase)
{
    auto& list = _hooks[static_cast<std::size_t>(phase)];
    ++_runDepth;
    // A hook added during the pass lies beyond this count and waits for the phase's next run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].id == 0) {
            continue;
        }
        // Removal only clears the id, so the callable stays alive while it runs.
        try {
            list[i].run();
        } catch (...) {
            EngineLog::CallbackException(std::current_exception());
        }
    }
    --_runDepth;
}

void FrameLoop::WakeAfter(double seconds)
{
    WakeAt(_clock->RealtimeSinceStartup() + std::max(0.0, seconds));
}

void FrameLoop::WakeAfterGameTime(double seconds)
{
    if (_timeScale > 0.0) {
        // At scale 0.25, half a second of game time takes 2 s of real time.
        WakeAfter(seconds / _timeScale);
    }
}

void FrameLoop::RunFrame()
{
    // What this frame runs asks anew for the frames after it.
    _deadline = NoDeadline;
    // Held for the whole frame, so a removal from a world pass or a hook cannot shift the deques
    // in mid-frame.
    ++_runDepth;
    ++_frameCount;
    const double now = _clock->RealtimeSinceStartup();
    _unscaledDeltaTime = std::max(0.0, now - _lastRealtime);
    _lastRealtime = now;
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    World* world = World::Current();

    RunHooks(FramePhase::Input);

    _accumulator += _deltaTime;
    _fixedStepsThisFrame = 0;
    while (_accumulator + StepSlack >= _fixedDeltaTime) {
        // With the 0.02 s step and a cap of 8, a frame of 1 s runs 0.16 s of steps and drops the
        // other 0.84 s, so FixedTime falls behind Time for good.
        if (_fixedStepsThisFrame == _maxFixedSteps) {
            _accumulator = 0.0;
            break;
        }
        // The slack can admit a step slightly early; the clamp keeps the remainder from going
        // negative.
        _accumulator = std::max(0.0, _accumulator - _fixedDeltaTime);
        _fixedTime += _fixedDeltaTime;
        ++_fixedStepsThisFrame;
        _inFixedStep = true;
        if (world != nullptr) {
            world->RunFixedUpdate();
        }
        RunHooks(FramePhase::PhysicsStep);
        _inFixedStep = false;
    }

    if (world != nullptr) {
        world->RunUpdate();
    }
    RunHooks(FramePhase::Resume);
    RunHooks(FramePhase::Tweens);
    if (world != nullptr) {
        world->RunLateUpdate();
    }
    RunHooks(FramePhase::Render);
    if (world != nullptr) {
        world->FlushDestroys();
    }
    --_runDepth;
    if (_removedHooks && _runDepth == 0) {
        CompactHooks();
    }
}

} // namespace engine
