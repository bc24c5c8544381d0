/*
 * Describes the leaderboard view to the component registry, pairing field names with member
 * pointers so that scene data can set them. The strings are the lookup keys, so a renamed key has
 * to be renamed in the scene data as well.
 */
#include "game/ui/hud/leaderboard/LeaderBoardHudView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/CanvasScaler.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RawImage.hpp>
#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

void LeaderBoardHudView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<LeaderBoardHudView>("LeaderBoardHudView")
        .Field("_closeLeaderboardButton", &LeaderBoardHudView::_closeLeaderboardButton)
        .Field("_rawImage", &LeaderBoardHudView::_rawImage)
        .Field("_scaler", &LeaderBoardHudView::_scaler)
        .Field("_avatarImage", &LeaderBoardHudView::_avatarImage)
        .Field("_nickNameText", &LeaderBoardHudView::_nickNameText)
        .Field("_levelText", &LeaderBoardHudView::_levelText);
}

} // namespace Game::UI::Hud
