/*
 * Fills the leaderboard panel when it opens: the level comes from the game model, the nickname and
 * avatar address from static fields of GameDataManager. Show subscribes the close button and Hide
 * takes the same binding off again. A click only asks the HUD manager to take the panel down.
 */
#include "game/ui/hud/leaderboard/LeaderBoardHudMediator.hpp"

#include "game/domain/GameModel.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"

#include <engine/base/EngineLog.hpp>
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
    // The label pointer may be unset, so an empty string is logged in its place instead of reading
    // through null.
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
    // The binding names the same method and object as in Show, because that pair identifies the
    // listener to remove.
    PanelButtons::Unlisten(_view->_closeLeaderboardButton,
                           Click::Bind<&LeaderBoardHudMediator::OnCloseButtonClick>(this));
}

void LeaderBoardHudMediator::OnCloseButtonClick()
{
    _hudManager->HideAdditional<LeaderBoardHudMediator>();
}

} // namespace Game::UI::Hud
