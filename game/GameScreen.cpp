/*
 * Turns the calls of the states into work for the HudManager, the GuideManager and the GameView,
 * and keeps nothing of its own beyond the two injected references. The panel methods use the
 * HudManager without a null check, so injection through DeclareSlots has to come first. The menu
 * is shown as the single panel, while the play and level-complete panels are opened as additional
 * huds, so the two kinds are opened, queried and hidden separately.
 */
#include "game/GameScreen.hpp"

#include "game/components/CelebrationBurst.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/guide/Guide.hpp"
#include "game/guide/GuideManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/menu/MenuHudMediator.hpp"

#include <engine/core/World.hpp>

namespace Game {

void GameScreen::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&GameScreen::_hudManager, &GameScreen::_gameView>();
}

void GameScreen::ShowMenu()
{
    // Asking again while the menu is the opened panel changes nothing; another panel, or none,
    // leads to ShowSingle.
    if (dynamic_cast<UI::Hud::MenuHudMediator*>(_hudManager->OpenedHud()) == nullptr) {
        _hudManager->ShowSingle<UI::Hud::MenuHudMediator>();
    }
}

bool GameScreen::IsSinglePanelOpen() const
{
    return _hudManager->OpenedHud() != nullptr;
}

void GameScreen::HideSinglePanel()
{
    _hudManager->HideSingle();
}

Level::IPlayHud* GameScreen::ShowPlayHud()
{
    return _hudManager->ShowAdditional<UI::Hud::GamePlayHudMediator>();
}

void GameScreen::HidePlayHud()
{
    _hudManager->HideAdditional<UI::Hud::GamePlayHudMediator>();
}

bool GameScreen::IsPlayHudOpen() const
{
    // Searches by type, because the additional huds can also include the level-complete panel.
    for (const auto& hud : _hudManager->AdditionalHuds()) {
        if (dynamic_cast<const UI::Hud::GamePlayHudMediator*>(hud.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

void GameScreen::ShowLevelComplete()
{
    _hudManager->ShowAdditional<UI::Hud::LevelCompleteHudMediator>();
}

void GameScreen::PlayCelebration(engine::World& world)
{
    // A duration scale of exactly zero skips the effect altogether. A world without a
    // CelebrationBurst is passed over silently.
    if (Domain::AccessibilitySettings::DurationScale() == 0.0f) {
        return;
    }
    if (auto* burst = world.FindObjectOfType<Components::CelebrationBurst>()) {
        burst->Play();
    }
}

void GameScreen::StartGuide(Managers::GameManager* game)
{
    // Set before the attempt, so TryStartGuide already runs with the game in place.
    GuideManager::Instance()->gameManager = game;
    GuideManager::Instance()->TryStartGuide();
}

bool GameScreen::GuideLeads() const
{
    const GuideManager* guides = GuideManager::Instance();
    // Both are needed: the flag must be set and the handle must still be valid, so a flag left
    // over from a guide that is gone does not count.
    return guides->IsNeedGuide && guides->guide.IsValid();
}

void GameScreen::FinishGuide()
{
    if (Guide* guide = GuideManager::Instance()->guide.Get()) {
        guide->Finish();
    }
}

void GameScreen::GuideMoved(const Level::ColumnController& from, const Level::ColumnController& to)
{
    if (Guide* guide = GuideManager::Instance()->guide.Get()) {
        guide->OnBoardMove(from, to);
    }
}

Level::TouchManager* GameScreen::Touch() const
{
    // Callers must be ready for nullptr, which they get when no game view was injected.
    return _gameView != nullptr ? _gameView->TouchManager : nullptr;
}

Level::GroundController* GameScreen::Ground() const
{
    return _gameView != nullptr ? _gameView->Ground : nullptr;
}

} // namespace Game
