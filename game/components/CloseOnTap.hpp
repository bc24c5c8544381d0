// Closes a tip on a tap anywhere: a see-through button over the whole screen behind the tip hides `target`
// (its parent when unset).
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

namespace Game::Components {

class CloseOnTap : public engine::Component {
public:
    // Set in the scene.
    engine::NodeHandle target;

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Game::Components
