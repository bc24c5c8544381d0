/*
 * Runs tweens from pooled records: a factory call takes a free slot and lists it as active, the
 * first Step reads the start value, and later Steps write eased values to the node or setter.
 * Ending a tween only clears its alive flag; the slot is recycled in the second pass of Update, so
 * records stay put while callbacks create or kill tweens. Handles hold a slot index with a
 * generation and the manager's serial, and they check all of these before touching a record.
 */
#include "engine/tween/TweenManager.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include "engine/base/EngineLog.hpp"
#include "engine/core/Node.hpp"
#include "engine/time/FrameLoop.hpp"

#include <algorithm>

namespace engine {
namespace {

// Process-wide, so no two managers of any runs share a serial.
std::uint64_t s_lastSerial = 0;

// Game time is summed from frame steps, so a tween due at exactly its duration may fall a hair short.
constexpr double EndTolerance = 1e-6;

// Not clamped, so Back curves can pass the ends: from 0 to 10, an eased value of 1.1 gives 11.
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t)
{
    return from + (to - from) * t;
}

} // namespace

TweenManager::TweenManager(FrameLoop& loop) : _loop(loop), _serial(++s_lastSerial)
{
    _listed.Join(*this);
    _hookId = _loop.AddHook(FramePhase::Tweens, [this] { Update(_loop.Time()); });
}

TweenManager::~TweenManager()
{
    _listed.Leave();
    // The hook captured a raw this, so it must not outlive the manager.
    _loop.RemoveHook(_hookId);
    EngineContext::Withdraw(this);
}

TweenManager* TweenManager::Current()
{
    return EngineContext::Current().Service<TweenManager>();
}

TweenManager& TweenManager::Require()
{
    return RequireService(Current(), "TweenManager", "tween manager");
}

bool TweenManager::IsLive(const TweenManager* manager, std::uint64_t serial)
{
    // The order matters: the pointer may dangle, so the list is asked about the address before the
    // serial behind it is read. The serial then rules out a newer manager at the same address.
    return manager != nullptr && LiveList<TweenManager>::ListedInAnyLive(manager) && manager->_serial == serial;
}

TweenManager* Tween::LiveManager() const
{
    return TweenManager::IsLive(_manager, _serial) ? _manager : nullptr;
}

Tween TweenManager::Move(NodeHandle target, const glm::vec3& worldPosition, float duration)
{
    // Only the end value is stored here; Step reads the start position later, so a node moved in
    // between starts from its new place.
    Tween tween = Create(Kind::Move, target, true, duration);
    At(tween._index).to = worldPosition;
    return tween;
}

Tween TweenManager::Scale(NodeHandle target, const glm::vec3& localScale, float duration)
{
    Tween tween = Create(Kind::Scale, target, true, duration);
    At(tween._index).to = localScale;
    return tween;
}

Tween TweenManager::Float(FloatGetter getter, FloatSetter setter, float endValue, float duration)
{
    // Without a target nothing but its end or a kill stops this tween, unless SetTarget ties it to
    // a node.
    Tween tween = Create(Kind::Float, {}, false, duration);
    Record& record = At(tween._index);
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.toValue = endValue;
    return tween;
}

Tween TweenManager::Path(NodeHandle target, std::span<const glm::vec3> points, float duration, PathType type,
                         int resolution)
{
    Tween tween = Create(Kind::Path, target, true, duration);
    Record& record = At(tween._index);
    record.points.assign(points.begin(), points.end());
    record.pathType = type;
    record.resolution = resolution;
    return tween;
}

int TweenManager::Kill(NodeHandle target)
{
    int killed = 0;
    for (std::uint32_t index : _active) {
        Record& record = At(index);
        // The hasTarget test keeps an empty handle from matching Float tweens that have no node.
        // Killed records stay listed until the next Update, since this may be called from a
        // callback inside its loop.
        if (record.alive && record.hasTarget && record.target == target) {
            record.alive = false;
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll()
{
    for (std::uint32_t index : _active) {
        At(index).alive = false;
    }
}

void TweenManager::Update(double gameTime)
{
    // Tweens created by callbacks below wait for the next frame; so do their records' slots in _active.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& record = At(_active[i]);
        if (record.alive) {
            Step(record, gameTime);
        }
    }
    // Closes the gaps in place and keeps the order: with slots 4, 7 and 9 listed and 7 ended, the
    // list becomes 4, 9. This pass also covers tweens added by callbacks during the first one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t index = _active[i];
        if (At(index).alive) {
            _active[kept++] = index;
        } else {
            Release(index);
        }
    }
    _active.resize(kept);
    // Tweens run on game time: while it stands still (time scale 0) they wait without frames.
    if (!_active.empty()) {
        _loop.WakeAfterGameTime(0.0);
    }
}

std::size_t TweenManager::ActiveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_active.begin(), _active.end(), [this](std::uint32_t index) { return At(index).alive; }));
}

TweenManager::Record* TweenManager::Find(const Tween& tween)
{
    if (tween._manager != this || tween._index >= _chunks.size() * ChunkSize) {
        return nullptr;
    }
    Record& record = At(tween._index);
    // Release raises the generation, so a handle made at generation 1 no longer matches once its
    // slot is recycled at 2, even if a new tween lives there.
    return record.alive && record.generation == tween._generation ? &record : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& tween) const
{
    return const_cast<TweenManager*>(this)->Find(tween);
}

Tween TweenManager::Create(Kind kind, NodeHandle target, bool hasTarget, float duration)
{
    if (_free.empty()) {
        const auto base = static_cast<std::uint32_t>(_chunks.size() * ChunkSize);
        _chunks.push_back(std::make_unique<Record[]>(ChunkSize));
        const std::size_t capacity = _chunks.size() * ChunkSize;
        // Room for every slot in both lists, so later pushes here and in Release do not reallocate
        // until the pool grows again.
        _free.reserve(capacity);
        _active.reserve(capacity);
        // Pushed in reverse so that slots are taken from the back in rising order: the second
        // chunk hands out 64 first and 127 last.
        for (std::uint32_t i = ChunkSize; i > 0; --i) {
            _free.push_back(base + i - 1);
        }
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Record& record = At(index);
    record.alive = true;
    record.started = false;
    record.kind = kind;
    record.hasTarget = hasTarget;
    record.target = target;
    record.ease = Ease::OutQuad;
    record.overshoot = kDefaultOvershoot;
    record.duration = duration;
    // Time stands still within a frame, so a tween made before the Tweens phase begins with 0
    // elapsed; one made after it has a whole frame's delta behind it at its first Step.
    record.startTime = _loop.Time();
    _active.push_back(index);
    _loop.WakeAfterGameTime(0.0);
    return Tween(this, _serial, index, record.generation);
}

void TweenManager::Step(Record& record, double gameTime)
{
    Node* node = record.hasTarget ? record.target.Get() : nullptr;
    if (record.hasTarget && node == nullptr) {
        record.alive = false;
        return;
    }
    if (!record.started) {
        record.started = true;
        switch (record.kind) {
        case Kind::Move:
            record.from = node->Position();
            break;
        case Kind::Scale:
            record.from = node->LocalScale();
            break;
        case Kind::Float:
            record.fromValue = record.getter ? record.getter() : 0.0f;
            break;
        case Kind::Path:
            record.path.Build(node->Position(), record.points, record.pathType, record.resolution);
            break;
        }
        Call(record.onStart);
        // The start callback may have killed the tween or destroyed its node.
        if (!record.alive || (record.hasTarget && record.target.Get() == nullptr)) {
            record.alive = false;
            return;
        }
    }
    const double elapsed = gameTime - record.startTime;
    // A duration of 0 or less is finished at the first Step, which also keeps the division below
    // away from zero. Created at 2.0 s with a duration of 0.5 s, a tween has progress 0.5 at 2.25
    // s.
    const bool finished = elapsed + EndTolerance >= static_cast<double>(record.duration);
    const float progress = finished ? 1.0f : static_cast<float>(elapsed / static_cast<double>(record.duration));
    Apply(record, EvaluateEase(record.ease, progress, record.overshoot));
    // The setter called by Apply may have killed the tween, and then OnComplete must not run.
    if (finished && record.alive) {
        // Cleared before the callback, so the handle is already inactive inside it; the slot is
        // not reused until Update releases it.
        record.alive = false;
        Call(record.onComplete);
    }
}

// Relies on Step having just checked the target, since Get() is dereferenced untested here. The
// node is fetched anew because the start callback may have changed the target.
void TweenManager::Apply(Record& record, float eased)
{
    switch (record.kind) {
    case Kind::Move:
        record.target.Get()->SetPosition(Lerp(record.from, record.to, eased));
        break;
    case Kind::Scale:
        record.target.Get()->SetLocalScale(Lerp(record.from, record.to, eased));
        break;
    case Kind::Float:
        if (record.setter) {
            try {
                record.setter(record.fromValue + (record.toValue - record.fromValue) * eased);
            } catch (...) {
                EngineLog::CallbackException(std::current_exception());
            }
        }
        break;
    case Kind::Path:
        record.target.Get()->SetPosition(record.path.Evaluate(eased));
        break;
    }
}

void TweenManager::Release(std::uint32_t index)
{
    Record& record = At(index);
    ++record.generation;
    record.alive = false;
    record.target = {};
    // Captured state goes now, not when the slot is reused; path buffers keep their capacity.
    record.getter.Reset();
    record.setter.Reset();
    record.onStart.Reset();
    record.onComplete.Reset();
    _free.push_back(index);
}

void TweenManager::Call(TweenCallback& callback)
{
    if (!callback) {
        return;
    }
    // One failing callback must not stop the other tweens of the frame.
    try {
        callback();
    } catch (...) {
        EngineLog::CallbackException(std::current_exception());
    }
}

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    // LiveManager has to come first, as Find reads the manager itself.
    if (auto* record = LiveManager() != nullptr ? _manager->Find(*this) : nullptr) {
        record->ease = ease;
        record->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback)
{
    if (auto* record = LiveManager() != nullptr ? _manager->Find(*this) : nullptr) {
        // Replaces any earlier callback; once the tween has started, a new one is stored but not
        // called.
        record->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback)
{
    if (auto* record = LiveManager() != nullptr ? _manager->Find(*this) : nullptr) {
        record->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::SetTarget(NodeHandle target)
{
    if (auto* record = LiveManager() != nullptr ? _manager->Find(*this) : nullptr) {
        // On a move, scale or path tween this also changes which node is driven, while a start
        // value already read from the old node is kept.
        record->target = target;
        record->hasTarget = true;
    }
    return *this;
}

void Tween::Kill()
{
    if (auto* record = LiveManager() != nullptr ? _manager->Find(*this) : nullptr) {
        // The record's captured callbacks live on until the next Update releases the slot.
        record->alive = false;
    }
}

bool Tween::IsActive() const
{
    return LiveManager() != nullptr && _manager->Find(*this) != nullptr;
}

} // namespace engine
