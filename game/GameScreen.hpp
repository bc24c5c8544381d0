// The screen the states drive: opens and closes the panels through the HudManager, leads the tutorial through the
// GuideManager and hands out the touch input and the ground of the scene root.
#pragma once

#include "game/core/inject/IInjectable.hpp"
#include "game/core/inject/Inject.hpp"
#include "game/states/IGameScreen.hpp"

#include <engine/core/Object.hpp>

namespace Game::Managers {
class HudManager;
}
namespace Game::UI {
class GameView;
}

namespace Game {

class GameScreen final : public engine::Object, public Injection::IInjectable, public States::IGameScreen {
public:
    void ShowMenu() override;
    bool IsSinglePanelOpen() const override;
    void HideSinglePanel() override;

    Level::IPlayHud* ShowPlayHud() override;
    void HidePlayHud() override;
    bool IsPlayHudOpen() const override;
    void ShowLevelComplete() override;
    void PlayCelebration(engine::World& world) override;

    void StartGuide(Managers::GameManager* game) override;
    bool GuideLeads() const override;
    void FinishGuide() override;
    void GuideMoved(const Level::ColumnController& from, const Level::ColumnController& to) override;

    Level::TouchManager* Touch() const override;
    Level::GroundController* Ground() const override;

    void DeclareSlots(Injection::SlotList& slots) const override;

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<UI::GameView> _gameView;
};

} // namespace Game
