// One key press of a frame: the keys the game answers, fed by the desktop window, the page or the driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Digits and letters keep their order, so a key's place among them is arithmetic.
enum class Key : std::uint8_t {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left,
    Right,
    Up,
    Down,
    Enter,
    Space,
    Escape,
    Tab,
    Backspace,
};

struct KeyEvent {
    Key key = Key::Enter;
    bool ctrl = false;
    bool shift = false;
    bool operator==(const KeyEvent&) const = default;
};

// The key named as the driver and the page write it: "a", "7", "left", "enter", "space", "esc", "tab",
// "backspace", case-insensitive; "ctrl+" and "shift+" before it set the modifiers. Nothing for any other text.
std::optional<KeyEvent> ParseKey(std::string_view text);
// The key's name in that form, without modifiers ("a", "7", "left").
std::string_view KeyName(Key key);

} // namespace engine
