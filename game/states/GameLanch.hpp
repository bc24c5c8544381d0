// The launch component: starts verification, owns the game-flow state machine and loads the gameplay scene.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>

#include <memory>

namespace engine {
class Camera;
class Node;
} // namespace engine
namespace Game::States {
class GameStateManager;
}
namespace Game::UI {
class StartGameHudView;
}

namespace Game {

class GameLanch final : public engine::Component {
public:
    // The launch component that has started and still exists, or nullptr.
    static GameLanch* Instance();

    // Called by the start view: enters play if the level is waiting for the button.
    void OnClickStartBtn();
    // Called by GameWaitPlayState on entry: enters play if the start button was already pressed.
    void OnSwitchGameWatiState();

    const std::shared_ptr<States::GameStateManager>& StateManager() const { return _stateManager; }

    // Set in the scene.
    engine::Camera* Camera = nullptr;
    engine::Node* UI = nullptr;
    UI::StartGameHudView* View = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Hides the launch camera and UI, then switches the flow to GamePlayState.
    void ProcessPlayState();

    std::shared_ptr<States::GameStateManager> _stateManager;
    // The start view's button was pressed (the view calls OnClickStartBtn once it is).
    bool _startClicked = false;
    // The live one of the current run, kept in its engine context.
    static engine::Handle<GameLanch>& Recorded();
};

} // namespace Game
