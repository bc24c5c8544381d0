#include "ui/StartGameHudView.hpp"

#include "GameLanch.hpp"

#include <engine/core/Node.hpp>

namespace Game::UI {

void StartGameHudView::Awake()
{
    IsClickedStartBtn = false;
    if (startBtn != nullptr) {
        startBtn->SetActive(true);
    }
    if (loadingImg != nullptr) {
        loadingImg->SetActive(false);
    }
}

void StartGameHudView::OnDestroy()
{
}

void StartGameHudView::OnClickStartBtn()
{
    GameLanch* lanch = GameLanch::Instance();
    if (lanch == nullptr) {
        return;
    }
    IsClickedStartBtn = true;
    if (startBtn != nullptr) {
        startBtn->SetActive(false);
    }
    if (loadingImg != nullptr) {
        loadingImg->SetActive(true);
    }
    lanch->OnClickStartBtn();
}

} // namespace Game::UI
