// What a finger can reach while a modal pop-up or panel is open: the live hit test at the laid-out centre of every
// live button outside the open modals and of every column of the board must land inside a modal. Also the open
// panels of the panel manager, each of which may be open once.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
class World;
} // namespace engine

namespace Game::Managers {
class HudManager;
}

namespace gs::soak {

class ModalAudit {
public:
    struct Target {
        std::string name;
        glm::vec2 point{0.0f};
    };

    // The roots of the open modals: the level's pop-ups (challenge start, leave, fail and reward, the "no way
    // forward" notice), the panels over the level (the won level's too) and the video player.
    static std::vector<engine::Node*> OpenModals(const engine::World& world);
    // The laid-out centres, on the screen, of every live button outside the modals and of every column.
    static std::vector<Target> TargetsOutside(const engine::World& world, const std::vector<engine::Node*>& modals);
    static bool Within(const engine::Node& node, const std::vector<engine::Node*>& roots);
    // The hit test at the button's laid-out centre lands on the button (or inside it).
    static bool Reachable(const engine::Button& button);
    // The first tap an open modal lets through, or an empty string (also when no modal is open).
    static std::string TapThrough(const engine::World& world);
    // A panel open twice, or an empty string.
    static std::string PanelOpenTwice(const Game::Managers::HudManager& huds);
    static std::string PathOf(const engine::Node& node);
};

} // namespace gs::soak
