// Runs every tween in the Tweens phase of the frame, on scaled game time; records are pooled and reused.
#pragma once

#include "engine/base/LiveList.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/InlineFunction.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenPath.hpp"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class FrameLoop;

using FloatGetter = InlineFunction<float(), 48>;
using FloatSetter = InlineFunction<void(float), 48>;

class TweenManager {
public:
    // Attaches to the loop's Tweens phase ; destroy it before the loop. The run installs it (EngineContext::Install) as
    // Current(); destroying it withdraws it.
    explicit TweenManager(FrameLoop& loop);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    static TweenManager* Current();
    // The running one, or a std::logic_error naming what is missing.
    static TweenManager& Require();

    // Every tween starts in the next Tweens phase (this frame's when created before it) from the value it
    // finds then, and ends when `duration` seconds of game time have passed since the frame it was created in.
    Tween Move(NodeHandle target, const glm::vec3& worldPosition, float duration);
    Tween Scale(NodeHandle target, const glm::vec3& localScale, float duration);
    Tween Float(FloatGetter getter, FloatSetter setter, float endValue, float duration);
    // Runs from the node's position at the start through `points` (copied), always in full 3D.
    Tween Path(NodeHandle target, std::span<const glm::vec3> points, float duration, PathType type = PathType::Linear,
               int resolution = 10);

    // Kills every tween on `target`; returns how many.
    int Kill(NodeHandle target);
    void KillAll();

    // Advances every tween to `gameTime`; the loop's hook calls it with the frame's game time.
    void Update(double gameTime);
    std::size_t ActiveCount() const;

private:
    friend class Tween;

    enum class Kind : std::uint8_t { Move, Scale, Float, Path };

    struct Record {
        std::uint32_t generation = 1;
        bool alive = false;
        bool started = false;
        bool hasTarget = false;
        Kind kind = Kind::Move;
        Ease ease = Ease::OutQuad;
        float overshoot = kDefaultOvershoot;
        float duration = 0.0f;
        double startTime = 0.0;
        NodeHandle target;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float fromValue = 0.0f;
        float toValue = 0.0f;
        FloatGetter getter;
        FloatSetter setter;
        PathType pathType = PathType::Linear;
        int resolution = 10;
        std::vector<glm::vec3> points;
        TweenPath path;
        TweenCallback onStart;
        TweenCallback onComplete;
    };

    static constexpr std::uint32_t ChunkSize = 64;

    Record& At(std::uint32_t index) { return _chunks[index / ChunkSize][index % ChunkSize]; }
    const Record& At(std::uint32_t index) const { return _chunks[index / ChunkSize][index % ChunkSize]; }
    Record* Find(const Tween& tween);
    const Record* Find(const Tween& tween) const;
    Tween Create(Kind kind, NodeHandle target, bool hasTarget, float duration);
    void Step(Record& record, double gameTime);
    void Apply(Record& record, float eased);
    void Release(std::uint32_t index);
    static void Call(TweenCallback& callback);

    FrameLoop& _loop;
    int _hookId = 0;
    // Chunks keep records in place while a callback creates tweens and the pool grows.
    std::vector<std::unique_ptr<Record[]>> _chunks;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    // Tells this manager from a later one at the same address.
    std::uint64_t _serial = 0;
    LiveList<TweenManager>::Entry _listed;

    friend class Tween;
    // The managers alive now in the current context or one around it, for tweens that outlive theirs.
    static bool IsLive(const TweenManager* manager, std::uint64_t serial);
};

} // namespace engine
