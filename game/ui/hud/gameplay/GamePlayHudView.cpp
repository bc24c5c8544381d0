/*
 * Holds the panel's scene elements and flows across showings and writes the saved model's numbers
 * into its texts. BeginShowing stores the services before it starts the flows that may read them.
 * Awake wires two taps that work without a mediator, and ModalLayer makes the pop-up parent when
 * it is first asked for.
 */
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <string>
#include <utility>

namespace Game::UI::Hud {

void GamePlayHudView::BeginShowing(GamePlayHudServices services)
{
    _services = std::move(services);
    _showing = true;
    _challenge.Begin();
    _hint.Begin();
}

// Created once and then reused; later calls return the same node.
engine::Node& GamePlayHudView::ModalLayer()
{
    if (_modalLayer == nullptr) {
        _modalLayer = GetNode().GetWorld().CreateNode(std::string(ModalLayerName), &GetNode());
        // Takes the panel's own layer, so cameras that select by layer treat both alike.
        _modalLayer->SetLayer(GetNode().Layer());
        auto* rect = _modalLayer->AddComponent<engine::RectTransform>();
        // Anchors at the parent's corners with a zero size delta make it exactly as large as the
        // parent: 1080 by 1920 inside 1080 by 1920.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    return *_modalLayer;
}

void GamePlayHudView::Awake()
{
    if (_subscriptionBtn != nullptr) {
        _subscriptionBtn->onClick.AddListener(
            engine::Delegate<void()>::Bind<&GamePlayHudView::OpenSubscriptionTip>(this));
    }
    if (_specialLevelChallengeTipObj != nullptr) {
        // The tap target is optional: without a Button on the node, no listener is added.
        if (auto* tap = _specialLevelChallengeTipObj->GetComponent<engine::Button>()) {
            tap->onClick.AddListener(engine::Delegate<void()>::Bind<&GamePlayHudView::CloseChallengeTip>(this));
        }
    }
}

void GamePlayHudView::OpenSubscriptionTip()
{
    if (_subscriptionTipObj != nullptr) {
        _subscriptionTipObj->SetActive(true);
    }
}

// Needs no null check, since Awake adds this listener only when the node exists.
void GamePlayHudView::CloseChallengeTip()
{
    _specialLevelChallengeTipObj->SetActive(false);
}

// A null model leaves the texts as they are. Level 7 reads "Level7", without a space.
void GamePlayHudView::OnModelChanged(Domain::GameModel* model)
{
    if (model == nullptr) {
        return;
    }
    if (_lvlText != nullptr) {
        _lvlText->SetText("Level" + std::to_string(model->Level));
    }
    if (_cashText != nullptr) {
        _cashText->SetText(std::to_string(model->Cash));
    }
    if (_stepBackCountText != nullptr) {
        _stepBackCountText->SetText(std::to_string(model->stepBackCount));
    }
    if (_addPillarCountText != nullptr) {
        _addPillarCountText->SetText(std::to_string(model->addPillarCount));
    }
}

} // namespace Game::UI::Hud
