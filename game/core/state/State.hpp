// Base of every state of a StateManager: entered with Initialize, left with Dispose.
#pragma once

#include <engine/core/Object.hpp>

#include <string>

namespace Game::Core {

class State : public engine::Object, public engine::Disposable {
public:
    virtual void Initialize() = 0;
    void Dispose() override = 0;

    // The class name qualified by its namespace, dot-separated: "Game.States.GamePlayState".
    virtual std::string TypeName() const;

protected:
    State() = default;
};

} // namespace Game::Core
