// Frames the board in the part of the screen the in-level panel leaves free, on every screen shape and after every
// change of the screen (a window resized, a phone turned).
#pragma once

#include "game/ui/hud/gameplay/GamePlayHudLayout.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/core/Rect.hpp>

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Camera;
}
namespace Game::Level {
class LevelView;
}
namespace Game::UI::Hud {
class GamePlayHudView;
}

namespace Game::Camera {

// The camera keeps its angle and moves only in its own plane; its orthographic size is chosen so that every
// column (full height, with a lifted figure above it), the spare column's add-pillar button and at least four
// column places across fit in the largest space free of the panel's elements, as large as that space allows.
class BoardFraming final : public engine::Component {
public:
    // The framing made last that still exists, or nullptr.
    static BoardFraming* Instance();

    // Set in the scene.
    engine::Camera* Camera3D = nullptr;
    // Canvas units kept between the board and the panel's elements or the screen's edges.
    float margin = 24.0f;

    // Arranges the panel for the screen and frames `board` at once (a board that was just laid out).
    void Frame(Level::LevelView& board);
    // Screen pixels, origin bottom-left: the space the board was last framed into, and the board's box in it.
    const engine::Rect& FreeArea() const { return _freeArea; }
    const engine::Rect& BoardArea() const { return _boardArea; }
    // How many times the camera has been placed: whatever points at the board from the screen compares it.
    int Framings() const { return _framings; }

    // Largest scale s (pixels per unit) at which points p * s, and the pixel boxes `fixed` carried along with
    // `anchor` * s, fit in `area`; `offset` receives where the scaled points' origin goes. Pure, for tests.
    static float Fit(const std::vector<glm::vec2>& points, glm::vec2 anchor, const std::vector<engine::Rect>& fixed,
                     const engine::Rect& area, glm::vec2& offset);
    // Every largest rectangle of `bounds` that meets none of `obstacles`. Pure, for tests.
    static void FreeRects(const engine::Rect& bounds, const std::vector<engine::Rect>& obstacles,
                          std::vector<engine::Rect>& out);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnBoardLaidOut(Level::LevelView* board);
    struct Signature {
        int width = 0;
        int height = 0;
        engine::Rect safe;
        const engine::Node* board = nullptr;
        int shownTips = 0;
        // The hint button arrives with its own template after the panel shows, and takes its place with the aids.
        bool hintButton = false;
        bool operator==(const Signature&) const = default;
    };

    Signature Current(Level::LevelView* board) const;
    Level::LevelView* CurrentBoard() const;
    engine::Node* HudRoot() const;
    void Arrange();
    void FrameNow(Level::LevelView& board);
    void FollowBoard(Level::LevelView& board);

    // The live one of the current run, kept in its engine context.
    static engine::Handle<BoardFraming>& Recorded();
    mutable engine::Handle<UI::Hud::GamePlayHudView> _hud;
    UI::Hud::GamePlayHudLayout _layout;
    Signature _framed;
    engine::Rect _freeArea;
    engine::Rect _boardArea;
    int _framings = 0;
    // Kept between framings so a framing after the first allocates nothing new.
    std::vector<engine::Rect> _obstacles;
    std::vector<engine::Rect> _free;
    std::vector<glm::vec2> _points;
    std::vector<engine::Rect> _buttonBoxes;
};

} // namespace Game::Camera
