/*
 * Fills the panel with the player's level, nickname and avatar on each showing, then subscribes
 * the close button. A click asks the HUD manager to hide the panel. Show reads through the
 * injected game manager and the view, so both must be in place before it runs; Hide undoes only
 * the subscription and leaves the texts as written.
 */
#include "ui/hud/LeaderBoardHudMediator.hpp"

#include "domain/GameModel.hpp"
#include "managers/GameDataManager.hpp"
#include "managers/GameManager.hpp"
#include "managers/HudManager.hpp"
#include "ui/hud/HudNodes.hpp"
#include "ui/hud/PanelButtons.hpp"

#include <engine/app/EngineLog.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

namespace {
using Click = engine::Delegate<void()>;
}

void LeaderBoardHudMediator::DeclareSlots(Injection::SlotList& slots) const
{
    slots.Add<&LeaderBoardHudMediator::_hudManager, &LeaderBoardHudMediator::_gameManager>();
}

void LeaderBoardHudMediator::Show()
{
    HudNodes::SetText(_view->_levelText, std::to_string(_gameManager->Model->Level) + "关");
    const std::string& nickName = GameDataManager::testNickName;
    HudNodes::SetText(_view->_nickNameText, nickName);
    engine::EngineLog::Info(nickName);
    // Logs the text read back from the widget, or an empty string when no nickname text is set.
    engine::EngineLog::Info(_view->_nickNameText != nullptr ? _view->_nickNameText->GetText() : std::string());
    if (_view->_avatarImage != nullptr) {
        // An address: the interface pass loads and draws it; an empty one draws the image's plain colour.
        _view->_avatarImage->SetPicture(nullptr);
        _view->_avatarImage->sprite = GameDataManager::testAvatarImg;
    }
    PanelButtons::Listen(_view->_closeLeaderboardButton,
                         Click::Bind<&LeaderBoardHudMediator::OnCloseButtonClick>(this));
}

void LeaderBoardHudMediator::Hide()
{
    // Must name the same method and object as in Show, since no delegate is stored to hand back.
    PanelButtons::Unlisten(_view->_closeLeaderboardButton,
                           Click::Bind<&LeaderBoardHudMediator::OnCloseButtonClick>(this));
}

void LeaderBoardHudMediator::OnCloseButtonClick()
{
    _hudManager->HideAdditional<LeaderBoardHudMediator>();
}

} // namespace Game::UI::Hud
