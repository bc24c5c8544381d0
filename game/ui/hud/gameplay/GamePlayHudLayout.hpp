// Arranges the in-level panel for the screen's shape and tells the board camera which parts of the screen the
// panel may cover.
#pragma once

#include <engine/core/Handle.hpp>
#include <engine/core/Rect.hpp>

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace Game::UI::Hud {

// Portrait screens keep the scene's arrangement. On screens wider than tall everything moves to the two sides: the
// caption and the level's hint under the left-hand buttons, the side buttons and the gift bar into the top-right
// corner and the aids into the bottom-right corner, so the board gets the whole height between them. Every element
// keeps its behaviour and its parent; the caption and the hint take narrower rectangles there.
// The panel's root is inset by the screen's safe area on all four sides.
class GamePlayHudLayout final {
public:
    // Call whenever the screen may have changed; cheap when nothing did.
    void Apply(engine::Node& hudRoot);
    bool Landscape() const { return _landscape; }

    // Screen rects (pixels, origin bottom-left) of everything the panel may show beside the board, shown or not:
    // the board must stay clear of them, so a tip or button appearing later never covers a column. Left out:
    // the add-pillar button (it follows the spare column), the tutorial hints that point at columns, the reward
    // popup and the flight anchors.
    static void Obstacles(engine::Node& hudRoot, std::vector<engine::Rect>& out);
    // A tip loaded under the panel's button root that shows now and is not a full-screen dialog.
    static bool ShownBesideTheBoard(engine::Node& tip);
    // True for the parts of the panel the board may stand under.
    static bool FollowsTheBoard(const std::string& name);

private:
    struct Placement {
        std::string name;
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        // Zero keeps the scene's size.
        glm::vec2 size{0.0f};
    };
    struct Original {
        engine::NodeHandle node;
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
    };

    static const std::vector<Placement>& LandscapePlacements();
    // Whether a node of the arrangement has appeared since it was remembered.
    bool FindsAnotherPlacement(engine::Node& hudRoot) const;
    void Remember(engine::Node& hudRoot);
    void Inset(engine::Node& hudRoot) const;

    engine::NodeHandle _root;
    std::vector<Original> _originals;
    bool _landscape = false;
    bool _arranged = false;
    int _width = 0;
    int _height = 0;
    engine::Rect _safe;
};

} // namespace Game::UI::Hud
