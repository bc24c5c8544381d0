// The view of the coin shop; it observes the saved model for the coin count.
#pragma once

#include "game/domain/GameModel.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class Text;
} // namespace engine

namespace Game::Components {
class NoticeTip;
}

namespace Game::UI::Hud {

class ShopSlotView;

class ShopHudView : public BaseHudWithModel<Domain::GameModel> {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene.
    engine::Button* _closeButton = nullptr;
    engine::Text* _cashText = nullptr;
    ShopSlotView* _noAdsSlot = nullptr;
    ShopSlotView* _buyAllPlayersSlot = nullptr;
    ShopSlotView* _cashOfferASlot = nullptr;
    ShopSlotView* _cashForAdsSlot = nullptr;
    // Answers the offers that cannot be bought here.
    Components::NoticeTip* _noticeTip = nullptr;

protected:
    // The mediator subscribes the buttons itself.
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Domain::GameModel* model) override;
};

} // namespace Game::UI::Hud
