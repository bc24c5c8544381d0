// A message box shown around a purchase; it only carries the text it is given.
#pragma once

#include <engine/core/Component.hpp>

#include <string>

namespace engine {
class ComponentRegistry;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class PurchasingPopup : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void SetMessage(const std::string& value);

    // Set in the scene.
    engine::Text* _messageText = nullptr;
};

} // namespace Game::UI::Hud
