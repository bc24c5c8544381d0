// One skin or ground slot of the skin shop; it observes the item's shop record.
#pragma once

#include "game/core/OneListener.hpp"
#include "game/level/PlayerModel.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"

#include <string>

namespace engine {
class Button;
class ComponentRegistry;
class Image;
class Node;
} // namespace engine

namespace Game::UI::Hud {

class PlayerSlotView : public BaseHudWithModel<Level::PlayerModel> {
public:
    // The scene fields of the slot template.
    static void Register(engine::ComponentRegistry& registry);

    // A press on the slot: (its model, true).
    Core::OneListener<Level::PlayerModel*, bool> ON_SLOT_CLICK;

    // Set in the template.
    engine::Button* _button = nullptr;
    engine::Image* _icon = nullptr;
    engine::Node* _highlightedImage = nullptr;
    engine::Node* _lockedObj = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnModelChanged(Level::PlayerModel* model) override;
    void Update() override;

private:
    void OnButtonClick();

    // A redraw asks for the icon only when it changed, so a missing picture is logged once per slot.
    std::string _requestedIcon;
};

} // namespace Game::UI::Hud
