/*
 * Writes the line into the label when one is set, shows the node, and raises the same line through
 * the announcer either way.
 */
#include "game/components/NoticeTip.hpp"

#include "game/managers/Announcer.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Text.hpp>

namespace Game::Components {

void NoticeTip::Show(const std::string& line)
{
    if (engine::Text* label = text.Get()) {
        label->SetText(line);
    }
    GetNode().SetActive(true);
    Managers::Announcer::Raise(line);
}

} // namespace Game::Components
