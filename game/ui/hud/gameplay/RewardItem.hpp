// One reward card of an opened gift box: an item card with a count or a wide coin card.
#pragma once

#include "game/config/E_PropType.hpp"

#include <engine/core/Component.hpp>

#include <string_view>

namespace engine {
class Image;
class Node;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class RewardItem final : public engine::Component {
public:
    // bg and icon are picture names; a picture that fails to load leaves its image empty.
    void ShowReward(std::string_view bg, std::string_view icon, int count, Config::E_PropType propType);

    // Set in the template.
    engine::Text* countText = nullptr;
    engine::Text* coinCountText = nullptr;
    engine::Image* rewardBg = nullptr;
    engine::Image* rewardImg = nullptr;
    engine::Node* DotObj = nullptr;
    engine::Node* LongDotObj = nullptr;
};

} // namespace Game::UI::Hud
