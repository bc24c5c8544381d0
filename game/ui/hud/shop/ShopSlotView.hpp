// One offer of the coin shop: a button with a title, an amount and a price label.
#pragma once

#include <engine/core/Component.hpp>

#include <string>

namespace engine {
class Button;
class ComponentRegistry;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class ShopSlotView : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    // The price may hold sprite tags; the amount is written in decimal.
    void Initialize(const std::string& title, int amount, const std::string& price);

    engine::Button* Button() const { return _button; }

    // Set in the scene.
    engine::Button* _button = nullptr;
    engine::Text* _titleText = nullptr;
    engine::Text* _amountText = nullptr;
    engine::Text* _priceText = nullptr;
};

} // namespace Game::UI::Hud
