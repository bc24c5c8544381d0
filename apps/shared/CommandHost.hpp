// What a front lends the shared script words: its running game, its way of letting frames pass, its pointer.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace gs::app {

class Runtime;

class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The running game, or nullptr before it has started.
    virtual Runtime* Running() = 0;
    // Starts the game for a word that needs it; false with `error` when it cannot start.
    virtual bool Start(std::string& error) = 0;
    // Lets `count` frames pass before the next word runs.
    virtual void Advance(int count) = 0;
    // A pointer press and release at a screen point (pixels, origin bottom-left), as the front's own pointer does.
    virtual void ClickPointer(glm::vec2 screen);
};

} // namespace gs::app
