/*
 * Swaps the start button for the loading picture on a press, then passes the press on to
 * GameLanch. Awake sets the starting look and adds the click listener, which OnDestroy removes.
 * Either widget may be unset.
 */
#include "game/ui/StartGameHudView.hpp"

#include "game/states/GameLanch.hpp"

#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>

namespace Game::UI {

void StartGameHudView::Awake()
{
    IsClickedStartBtn = false;
    if (startBtn != nullptr) {
        startBtn->GetNode().SetActive(true);
        startBtn->onClick.AddListener(engine::Delegate<void()>::Bind<&StartGameHudView::OnClickStartBtn>(this));
    }
    if (loadingImg != nullptr) {
        loadingImg->SetActive(false);
    }
}

void StartGameHudView::OnDestroy()
{
    if (startBtn != nullptr) {
        startBtn->onClick.RemoveListener(engine::Delegate<void()>::Bind<&StartGameHudView::OnClickStartBtn>(this));
    }
}

void StartGameHudView::OnClickStartBtn()
{
    GameLanch* launch = GameLanch::Instance();
    // Returning before any change leaves the button visible and the flag false, so an early press
    // can be repeated.
    if (launch == nullptr) {
        return;
    }
    IsClickedStartBtn = true;
    if (startBtn != nullptr) {
        startBtn->GetNode().SetActive(false);
    }
    if (loadingImg != nullptr) {
        loadingImg->SetActive(true);
    }
    launch->OnClickStartBtn();
}

} // namespace Game::UI
