// A short line that answers a tap where nothing else happens; its TipShow hides it again after a moment.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

#include <string>

namespace engine {
class Text;
}

namespace Game::Components {

class NoticeTip : public engine::Component {
public:
    // Set in the scene.
    engine::Handle<engine::Text> text;

    void Show(const std::string& line);
};

} // namespace Game::Components
