// The strip on screen that shows the player's notices one line at a time; the notice view implements it.
#pragma once

#include <string>

namespace Game::Managers {

class INoticeStrip {
public:
    // Puts the line on screen now.
    virtual void Show(const std::string& line) = 0;
    virtual bool IsShowing() const = 0;
    // The line on screen, or an empty string.
    virtual const std::string& Line() const = 0;

protected:
    ~INoticeStrip() = default;
};

} // namespace Game::Managers
