// Handle to one running tween, for setting its options right after creation and for killing it.
#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/InlineFunction.hpp"

#include <cstdint>

namespace engine {

class TweenManager;

using TweenCallback = InlineFunction<void(), 64>;

// Every call is a no-op once the tween has ended, so a stale handle is harmless.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Called once, when the tween takes its start value in its first Tweens phase.
    Tween& OnStart(TweenCallback callback);
    // Called once, after the end value has been applied; never after Kill or a lost target.
    Tween& OnComplete(TweenCallback callback);
    // Ends the tween silently once `target` is destroyed (move, scale and path tweens have their node already).
    Tween& SetTarget(NodeHandle target);
    // Stops where it is, without OnComplete.
    void Kill();
    bool IsActive() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint64_t serial, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _serial(serial), _index(index), _generation(generation)
    {
    }

    // The manager while it still exists: a tween kept by a state or a panel may outlive it.
    TweenManager* LiveManager() const;

    TweenManager* _manager = nullptr;
    std::uint64_t _serial = 0;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine
