#include "game/ui/hud/players/PlayersHudView.hpp"

#include "game/config/Lang.hpp"
#include "game/level/PlayerView.hpp"
#include "game/ui/hud/core/HudNodes.hpp"

#include <engine/core/Node.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

void PlayersHudView::Register(engine::ComponentRegistry& registry)
{
    registry.Register<PlayersHudView>("PlayersHudView")
        .Field("_container", &PlayersHudView::_container)
        .Field("_groundContainer", &PlayersHudView::_groundContainer)
        .Field("_playerSlotPrefab", &PlayersHudView::_playerSlotPrefab)
        .Field("_playerView", &PlayersHudView::_playerView)
        .Field("_selectedText", &PlayersHudView::_selectedText)
        .Field("_buyButton", &PlayersHudView::_buyButton)
        .Field("_buyButtonText", &PlayersHudView::_buyButtonText)
        .Field("_selectButton", &PlayersHudView::_selectButton)
        .Field("_randomBuyButton", &PlayersHudView::_randomBuyButton)
        .Field("_RandomCoinText", &PlayersHudView::_RandomCoinText)
        .Field("_AdGetCashButton", &PlayersHudView::_AdGetCashButton)
        .Field("_CoinRoot", &PlayersHudView::_CoinRoot)
        .Field("_TimerRoot", &PlayersHudView::_TimerRoot)
        .Field("_TimerText", &PlayersHudView::_TimerText)
        .Field("_NoEnoughMoneyTipObj", &PlayersHudView::_NoEnoughMoneyTipObj)
        .Field("_TipText", &PlayersHudView::_TipText)
        .Field("_PlayerModelButton", &PlayersHudView::_PlayerModelButton)
        .Field("_PlayerGroundButton", &PlayersHudView::_PlayerGroundButton)
        .Field("_PlayerModelOnImage", &PlayersHudView::_PlayerModelOnImage)
        .Field("_PlayerModelOffImage", &PlayersHudView::_PlayerModelOffImage)
        .Field("_PlayerGroundOnImage", &PlayersHudView::_PlayerGroundOnImage)
        .Field("_PlayerGroundOffImage", &PlayersHudView::_PlayerGroundOffImage)
        .Field("_PlayerRoot", &PlayersHudView::_PlayerRoot)
        .Field("_PlayerGroundRoot", &PlayersHudView::_PlayerGroundRoot)
        .Field("_GroundImage", &PlayersHudView::_GroundImage)
        .Field("_GroundNameText", &PlayersHudView::_GroundNameText)
        .Field("_GroundMaterial", &PlayersHudView::_GroundMaterial)
        .Field("_CoinStartRoot", &PlayersHudView::_CoinStartRoot)
        .Field("_CoinTargetRoot", &PlayersHudView::_CoinTargetRoot)
        .Field("_CoinText", &PlayersHudView::_CoinText)
        .Field("_BackBtn", &PlayersHudView::_BackBtn);
}

void PlayersHudView::OnEnable()
{
    if (_playerView != nullptr) {
        _playerView->GetNode().SetLocalScale(glm::vec3(kUnitScale));
    }
    HudNodes::SetText(_selectedText, std::string(Config::Lang::SelectDesc()));
}

void PlayersHudView::OnModelChanged(Domain::GameModel* model)
{
    if (_CoinText != nullptr && model != nullptr) {
        _CoinText->SetText(std::to_string(model->Cash));
    }
}

} // namespace Game::UI::Hud
