/*
 * Turns raw pointer and key feeds into a snapshot that holds for one frame. Queue and KeyPress
 * only append to pending lists and nudge the attached loop; BeginFrame resets the previous frame's
 * results, swaps the lists out and runs each raw record through Apply, which updates the slots,
 * the primary pointer and the event list. PollEvent then walks that list with a cursor. Nothing
 * fed is visible until BeginFrame runs, from the loop's hook or by a direct call.
 */
#include <engine/input/Input.hpp>

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/base/EngineLog.hpp>
#include <engine/time/FrameLoop.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

} // namespace

Input::Input()
{
    _pending.reserve(64);
    _applying.reserve(64);
    _events.reserve(64);
}

Input::~Input()
{
    // The hook's lambda captures this, so it has to leave the loop before the members go away.
    Detach();
    EngineContext::Withdraw(this);
}

Input* Input::Current()
{
    return EngineContext::Current().Service<Input>();
}

Input& Input::Require()
{
    return RequireService(Current(), "Input", "input");
}

void Input::PointerDown(int pointerId, const glm::vec2& position)
{
    Queue(RawKind::Down, pointerId, position);
}

void Input::PointerMove(int pointerId, const glm::vec2& position)
{
    Queue(RawKind::Move, pointerId, position);
}

void Input::PointerUp(int pointerId, const glm::vec2& position)
{
    Queue(RawKind::Up, pointerId, position);
}

void Input::Tap(const glm::vec2& position, int pointerId)
{
    // Both records land in the same queue, so one BeginFrame applies them: PressedThisFrame and
    // ReleasedThisFrame can both be true while Pressed is already false.
    Queue(RawKind::Down, pointerId, position);
    Queue(RawKind::Up, pointerId, position);
}

void Input::KeyPress(const KeyEvent& key)
{
    _pendingKeys.push_back(key);
    if (_loop != nullptr) {
        _loop->KeepAwake();
    }
}

void Input::Queue(RawKind kind, int pointerId, const glm::vec2& position)
{
    // A platform glitch must not poison every later hit test.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        EngineLog::Warning("Input: pointer " + std::to_string(pointerId) + " reported a non-finite position; ignored");
        return;
    }
    _pending.push_back({kind, pointerId, position});
    // Input wakes a sleeping loop at once.
    if (_loop != nullptr) {
        _loop->KeepAwake();
    }
}

void Input::AttachTo(FrameLoop& loop)
{
    // Drops an earlier hook first; attached twice, BeginFrame would run twice a frame and the
    // second run would wipe the first one's events.
    Detach();
    _loop = &loop;
    _hook = loop.AddHook(FramePhase::Input, [this] { BeginFrame(); });
}

void Input::Detach()
{
    // A loop destroyed before us took its hooks with it.
    if (_loop != nullptr && FrameLoop::Current() == _loop) {
        _loop->RemoveHook(_hook);
    }
    _loop = nullptr;
    _hook = 0;
}

void Input::BeginFrame()
{
    _events.clear();
    _polled = 0;
    _downThisFrame = false;
    _upThisFrame = false;
    // Swapped out first so a feed from inside an event consumer lands in the next frame.
    _applying.swap(_pending);
    _pending.clear();
    // After the swap _pendingKeys holds last frame's keys, which the clear drops while keeping
    // their capacity.
    _keys.swap(_pendingKeys);
    _pendingKeys.clear();
    // Set before the pointers are applied, so a pointer going down in the same frame as a key
    // press wins and turns it off again.
    if (!_keys.empty()) {
        _keyboardInUse = true;
    }
    for (const Raw& raw : _applying) {
        Apply(raw);
    }
    // What the player does is answered in the frames right after it; a pointer held down may start a drag.
    if (_loop != nullptr && (!_applying.empty() || !_keys.empty() ||
                             std::any_of(_slots.begin(), _slots.end(), [](const Slot& slot) { return slot.down; }))) {
        _loop->KeepAwake();
    }
    _applying.clear();
}

Input::Slot* Input::FindDown(int pointerId)
{
    for (Slot& slot : _slots) {
        // A released slot keeps its old id, so the id alone does not prove the pointer is down.
        if (slot.down && slot.pointerId == pointerId) {
            return &slot;
        }
    }
    return nullptr;
}

void Input::Apply(const Raw& raw)
{
    Slot* slot = FindDown(raw.pointerId);
    switch (raw.kind) {
    case RawKind::Down: {
        if (slot != nullptr) {
            // A second press without a release: the platform lost the release; treat it as a move.
            Apply({RawKind::Move, raw.pointerId, raw.position});
            return;
        }
        for (Slot& free : _slots) {
            if (!free.down) {
                slot = &free;
                break;
            }
        }
        if (slot == nullptr) {
            EngineLog::Warning("Input: more than " + std::to_string(MaxPointers) + " pointers down; pointer " +
                               std::to_string(raw.pointerId) + " ignored");
            return;
        }
        *slot = Slot{raw.pointerId, raw.position, true};
        ++_touchCount;
        _keyboardInUse = false;
        // Ids must be zero or more, since a negative _primary means there is none. With 1 and then
        // 2 down, lifting 1 leaves no primary: Pressed is false though TouchCount is 1, and 2 is
        // not promoted; the next new press takes over.
        if (_primary < 0) {
            _primary = raw.pointerId;
            _position = raw.position;
            _downThisFrame = true;
        }
        _events.push_back({PointerEventType::Press, raw.pointerId, raw.position, raw.position});
        return;
    }
    case RawKind::Move:
        if (slot == nullptr) {
            // Hovering moves the position only while nothing is pressed.
            if (_primary < 0) {
                _position = raw.position;
            }
            return;
        }
        if (raw.pointerId == _primary) {
            _position = raw.position;
        }
        _events.push_back({PointerEventType::Drag, raw.pointerId, raw.position, slot->pressPosition});
        return;
    case RawKind::Up:
        if (slot == nullptr) {
            return;
        }
        // Only the flag is cleared, so pressPosition is still there for the Release event below.
        slot->down = false;
        --_touchCount;
        if (raw.pointerId == _primary) {
            _primary = -1;
            _position = raw.position;
            _upThisFrame = true;
        }
        _events.push_back({PointerEventType::Release, raw.pointerId, raw.position, slot->pressPosition});
        return;
    }
}

bool Input::PollEvent(PointerEvent& event)
{
    if (_polled >= _events.size()) {
        return false;
    }
    event = _events[_polled++];
    return true;
}

} // namespace engine
