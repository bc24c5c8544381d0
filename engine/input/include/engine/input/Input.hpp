// Pointer and touch state of the current frame, fed by the app (mouse, touch) or the headless driver.
#pragma once

#include <engine/input/KeyEvent.hpp>
#include <engine/input/PointerEvent.hpp>

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class FrameLoop;

// Feeding calls queue raw happenings; BeginFrame applies them in order at the start of the next frame,
// so per-frame flags and events are seen by everything in that frame. The first pointer to go down
// while none is down is the primary one: position, pressed and down/up follow it alone.
class Input {
public:
    static constexpr int MaxPointers = 10;

    // The run installs it (EngineContext::Install) as Current(); destroying it withdraws it.
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current();
    // The running one, or a std::logic_error naming what is missing.
    static Input& Require();

    // Feeding; positions in screen pixels, origin bottom-left.
    void PointerDown(int pointerId, const glm::vec2& position);
    void PointerMove(int pointerId, const glm::vec2& position);
    void PointerUp(int pointerId, const glm::vec2& position);
    // A press and release at one point within one frame (the headless driver's tap).
    void Tap(const glm::vec2& position, int pointerId = 0);
    // A key pressed (repeats included); it wakes a sleeping loop like a pointer does.
    void KeyPress(const KeyEvent& key);

    // Runs BeginFrame in the loop's Input phase until detached or destroyed; attach before the event system.
    void AttachTo(FrameLoop& loop);
    void Detach();
    void BeginFrame();

    glm::vec2 PointerPosition() const { return _position; }
    bool Pressed() const { return _primary >= 0; }
    bool PressedThisFrame() const { return _downThisFrame; }
    bool ReleasedThisFrame() const { return _upThisFrame; }
    int TouchCount() const { return _touchCount; }

    // This frame's events in order; PollEvent hands them out one by one. Unpolled ones are dropped next frame.
    std::span<const PointerEvent> FrameEvents() const { return _events; }
    bool PollEvent(PointerEvent& event);
    // This frame's key presses in order; dropped next frame.
    std::span<const KeyEvent> FrameKeys() const { return _keys; }
    // From a key press until the next pointer goes down: what the game shows for keyboard play follows it.
    bool KeyboardInUse() const { return _keyboardInUse; }

private:
    enum class RawKind : unsigned char { Down, Move, Up };
    struct Raw {
        RawKind kind;
        int pointerId;
        glm::vec2 position;
    };
    struct Slot {
        int pointerId = 0;
        glm::vec2 pressPosition{0.0f};
        bool down = false;
    };

    void Queue(RawKind kind, int pointerId, const glm::vec2& position);
    void Apply(const Raw& raw);
    Slot* FindDown(int pointerId);
    std::vector<Raw> _pending;
    std::vector<Raw> _applying;
    std::vector<PointerEvent> _events;
    std::vector<KeyEvent> _pendingKeys;
    std::vector<KeyEvent> _keys;
    bool _keyboardInUse = false;
    std::size_t _polled = 0;
    std::array<Slot, MaxPointers> _slots{};
    glm::vec2 _position{0.0f};
    int _primary = -1;
    int _touchCount = 0;
    bool _downThisFrame = false;
    bool _upThisFrame = false;
    FrameLoop* _loop = nullptr;
    int _hook = 0;
};

} // namespace engine
