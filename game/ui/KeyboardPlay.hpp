// Keyboard play on the desktop and in a desktop browser. Every key presses the button or taps the column it stands
// for, through the same handlers a tap reaches and only where a tap would reach them (a panel on top shields what
// lies below it), so its rules, costs and reports are the button's own.
//   digits, then letters other than H, R and Z   the column of that label (1..9, 0, A, B, ...)
//   arrows                                       move the focus ring over the columns
//   Enter / Space                                the focused button; else start, next level, or the focused column
//   Z, Ctrl+Z, Backspace / H / R                 step back / hint / reset (its confirmation included)
//   Esc                                          the top panel's close button, or the menu
//   Tab, Shift+Tab                               the focus over the buttons a tap can reach now
#pragma once

#include <engine/core/Handle.hpp>
#include <engine/core/Rect.hpp>
#include <engine/input/KeyEvent.hpp>

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine
namespace Injection {
class Context;
}
namespace Game::Level {
class ColumnController;
}

namespace Game::UI {

class KeyboardPlay final {
public:
    // The label under the column at that place among the board's columns, empty past the last key.
    static std::string ColumnLabel(int place);
    // The column place a key picks, nothing for a key that picks none.
    static std::optional<int> ColumnOfKey(engine::Key key);

    static constexpr const char* OverlayName = "KeyboardPlay";
    static constexpr const char* RingName = "KeyFocusRing";
    // Labels are named KeyLabel0, KeyLabel1, ... by column place.
    static constexpr const char* LabelPrefix = "KeyLabel";

    // Answers this frame's keys of engine::Input::Current(), then shows the column labels and the focus ring while
    // the keyboard is in use; `context` is the game's root context.
    void Step(Injection::Context& context);
    void Answer(Injection::Context& context, const engine::KeyEvent& key);

    // The column place under the focus ring, nothing while none has focus.
    std::optional<int> FocusedColumn() const { return _columnFocus; }
    // The button with the keyboard's focus; nullptr while none has it.
    engine::Button* FocusedButton() const;

    // The live buttons a tap at their centre would reach now, in hierarchy order.
    static std::vector<engine::Button*> ReachableButtons();
    static bool Reachable(const engine::Button& button);

private:
    struct ColumnOnScreen {
        Level::ColumnController* column = nullptr;
        // The column's box as it shows, in screen pixels.
        engine::Rect area;
        // A tap on it would reach the board (no panel over it).
        bool open = false;
    };

    void Show(Injection::Context& context, bool inUse);
    engine::Node* Overlay();
    void PlaceRing(const engine::Rect* around);
    // The board's columns by index with where they show; fills _shown (no allocation once it has grown).
    void MeasureColumns(Injection::Context& context);
    // Presses the button as a tap on it would when a tap would reach it; false otherwise.
    static bool Press(engine::Button* button);
    static bool PressPath(const char* path);
    static std::vector<Level::ColumnController*> Columns(Injection::Context& context);
    bool TapColumn(Injection::Context& context, int place);
    // Whether a tap at that screen point reaches the board's play area.
    static bool ReachesBoard(Injection::Context& context, const glm::vec2& screenPoint);
    void MoveColumnFocus(Injection::Context& context, int step);
    void MoveButtonFocus(int step);
    bool Escape();

    std::vector<ColumnOnScreen> _shown;
    engine::Handle<engine::Node> _overlay;
    engine::Handle<engine::Node> _ring;
    std::vector<engine::Handle<engine::Node>> _labels;
    std::optional<int> _columnFocus;
    engine::Handle<engine::Button> _buttonFocus;
};

} // namespace Game::UI
