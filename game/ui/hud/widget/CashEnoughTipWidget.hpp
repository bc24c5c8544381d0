// The go-to-shop tip: shown over the panel when the coins would buy something in the shop.
#pragma once

#include <engine/core/Component.hpp>

#include <functional>

namespace engine {
class Button;
}

namespace Game::UI::Hud {

class CashEnoughTipWidget final : public engine::Component {
public:
    // Shows the tip; its go-to-shop button runs `action`.
    void ShowGotoShopTip(std::function<void()> action);
    void CloseWidget();

    // Set in the template.
    engine::Button* gotoShopBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::function<void()> gotoShopAction;

private:
    void OnGotoShopClick();
    void BindButtons();

    bool _buttonsBound = false;
};

} // namespace Game::UI::Hud
