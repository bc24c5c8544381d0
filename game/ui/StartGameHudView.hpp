// The launch screen's start view: a start button and a loading picture shown once it is pressed.
#pragma once

#include <engine/core/Component.hpp>

namespace engine {
class Button;
class Node;
} // namespace engine

namespace Game::UI {

class StartGameHudView final : public engine::Component {
public:
    // Nothing happens before the launch component exists; afterwards the press is kept for good.
    void OnClickStartBtn();

    // Set in the scene.
    engine::Button* startBtn = nullptr;
    engine::Node* loadingImg = nullptr;

    // True once the start button has been pressed; never reset.
    bool IsClickedStartBtn = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Game::UI
