// What the game's states ask of the screen above them: the panels they open and close, the tutorial that leads a
// level, the celebration of a won level, the touch input and the ground. The interface implements it and the run
// installs it under this type, so the states name no panel, view or tutorial class.
#pragma once

namespace engine {
class World;
}
namespace Game::Level {
class ColumnController;
class GroundController;
class IPlayHud;
class TouchManager;
} // namespace Game::Level
namespace Game::Managers {
class GameManager;
}

namespace Game::States {

class IGameScreen {
public:
    // The menu as the single panel, unless the menu is open already.
    virtual void ShowMenu() = 0;
    // The single panel (the menu or what opened from it) is open; closes it.
    virtual bool IsSinglePanelOpen() const = 0;
    virtual void HideSinglePanel() = 0;

    // The in-level panel as an additional panel; what the board asks of it, or nullptr when it did not open.
    virtual Level::IPlayHud* ShowPlayHud() = 0;
    virtual void HidePlayHud() = 0;
    virtual bool IsPlayHudOpen() const = 0;
    // The panel of a won level.
    virtual void ShowLevelComplete() = 0;
    // The burst over a won level, when the scene has one.
    virtual void PlayCelebration(engine::World& world) = 0;

    // The tutorial: starts it for the level being played when the player still needs it.
    virtual void StartGuide(Managers::GameManager* game) = 0;
    // The tutorial's own steps lead the player now.
    virtual bool GuideLeads() const = 0;
    virtual void FinishGuide() = 0;
    virtual void GuideMoved(const Level::ColumnController& from, const Level::ColumnController& to) = 0;

    // Set in the scene; nullptr when the scene has none.
    virtual Level::TouchManager* Touch() const = 0;
    virtual Level::GroundController* Ground() const = 0;

protected:
    ~IGameScreen() = default;
};

} // namespace Game::States
