// The start-up component of the gameplay scene: builds the root context, loads the configuration and the saved
// model, enters level loading, and drives the game's frame timer for as long as it lives.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/task/Task.hpp>

#include <memory>

namespace Injection {
class Context;
}
namespace Game::Core {
class Timer;
}
namespace Game::UI {
class KeyboardPlay;
}

namespace Game {

class GameStartBehaviour final : public engine::Component {
public:
    GameStartBehaviour();
    ~GameStartBehaviour() override;
    // The root context; nullptr until start-up has finished.
    Injection::Context* Context() const { return _published ? _context.get() : nullptr; }
    Core::Timer* GetTimer() const { return _timer.get(); }
    // The keys of the desktop and the desktop browser; nullptr until start-up has finished.
    UI::KeyboardPlay* Keyboard() const { return _published ? _keyboard.get() : nullptr; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // The part before the configuration wait runs at once; an error ends it in the engine log.
    static engine::Task<void> StartUp(engine::Handle<GameStartBehaviour> self);

    std::shared_ptr<Core::Timer> _timer;
    std::shared_ptr<Injection::Context> _context;
    std::unique_ptr<UI::KeyboardPlay> _keyboard;
    bool _published = false;
    engine::Task<void> _startUp;
};

} // namespace Game
