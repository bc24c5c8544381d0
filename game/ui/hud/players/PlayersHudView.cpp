/*
 * Ties the skin shop's widgets to their scene fields and fills in the parts that need no shop
 * logic. Register maps each scene key to a member pointer; OnEnable then prepares the preview
 * stand and the fixed label, and OnModelChanged keeps the coin label in step with the model.
 * Button clicks and slots are not dealt with here, since the mediator drives them through the
 * public fields.
 */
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
    // The quoted keys are the scene's names and need not match the members: "_RandomCoinText"
    // fills _randomCoinText. A member can be renamed freely, but a changed key no longer matches
    // scenes that use the old one. The two slot view lists are left out because they hold slots
    // spawned at run time.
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
        .Field("_RandomCoinText", &PlayersHudView::_randomCoinText)
        .Field("_AdGetCashButton", &PlayersHudView::_adGetCashButton)
        .Field("_CoinRoot", &PlayersHudView::_coinRoot)
        .Field("_TimerRoot", &PlayersHudView::_timerRoot)
        .Field("_TimerText", &PlayersHudView::_timerText)
        .Field("_NoEnoughMoneyTipObj", &PlayersHudView::_noEnoughMoneyTipObj)
        .Field("_TipText", &PlayersHudView::_tipText)
        .Field("_PlayerModelButton", &PlayersHudView::_playerModelButton)
        .Field("_PlayerGroundButton", &PlayersHudView::_playerGroundButton)
        .Field("_PlayerModelOnImage", &PlayersHudView::_playerModelOnImage)
        .Field("_PlayerModelOffImage", &PlayersHudView::_playerModelOffImage)
        .Field("_PlayerGroundOnImage", &PlayersHudView::_playerGroundOnImage)
        .Field("_PlayerGroundOffImage", &PlayersHudView::_playerGroundOffImage)
        .Field("_PlayerRoot", &PlayersHudView::_playerRoot)
        .Field("_PlayerGroundRoot", &PlayersHudView::_playerGroundRoot)
        .Field("_GroundImage", &PlayersHudView::_groundImage)
        .Field("_GroundNameText", &PlayersHudView::_groundNameText)
        .Field("_GroundMaterial", &PlayersHudView::_groundMaterial)
        .Field("_CoinStartRoot", &PlayersHudView::_coinStartRoot)
        .Field("_CoinTargetRoot", &PlayersHudView::_coinTargetRoot)
        .Field("_CoinText", &PlayersHudView::_coinText)
        .Field("_BackBtn", &PlayersHudView::_backBtn);
}

void PlayersHudView::OnEnable()
{
    // The scale is set, not multiplied, so enabling the view repeatedly leaves the stand at 350 on
    // all three axes instead of growing it.
    if (_playerView != nullptr) {
        _playerView->GetNode().SetLocalScale(glm::vec3(kUnitScale));
    }
    // Fetched on each enabling, and set even when the view has no preview stand.
    HudNodes::SetText(_selectedText, std::string(Config::Lang::SelectDesc()));
}

void PlayersHudView::OnModelChanged(Domain::GameModel* model)
{
    // A null model leaves the last amount on the label. std::to_string adds no thousands
    // separators, so 1250 coins read "1250".
    if (_coinText != nullptr && model != nullptr) {
        _coinText->SetText(std::to_string(model->Cash));
    }
}

} // namespace Game::UI::Hud
