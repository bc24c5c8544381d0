// The view of the skin shop: slots of both tabs, the 3D preview, buy buttons and the coin label.
#pragma once

#include "game/domain/GameModel.hpp"
#include "game/level/SpawnableTemplate.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"

#include <vector>

namespace engine {
class Button;
class ComponentRegistry;
class Image;
class MeshRenderer;
class Node;
class RectTransform;
class Text;
} // namespace engine
namespace Game::Level {
class PlayerView;
}

namespace Game::UI::Hud {

class PlayerSlotView;

class PlayersHudView : public BaseHudWithModel<Domain::GameModel> {
public:
    static constexpr float kUnitScale = 350.0f;

    // The scene fields of the view.
    static void Register(engine::ComponentRegistry& registry);

    // Set in the scene.
    engine::RectTransform* _container = nullptr;
    engine::RectTransform* _groundContainer = nullptr;
    Level::SpawnableTemplate _playerSlotPrefab;
    Level::PlayerView* _playerView = nullptr;
    engine::Text* _selectedText = nullptr;
    engine::Button* _buyButton = nullptr;
    engine::Text* _buyButtonText = nullptr;
    engine::Button* _selectButton = nullptr;
    engine::Button* _randomBuyButton = nullptr;
    engine::Text* _RandomCoinText = nullptr;
    engine::Button* _AdGetCashButton = nullptr;
    engine::Node* _CoinRoot = nullptr;
    engine::Node* _TimerRoot = nullptr;
    engine::Text* _TimerText = nullptr;
    engine::Node* _NoEnoughMoneyTipObj = nullptr;
    engine::Text* _TipText = nullptr;
    engine::Button* _PlayerModelButton = nullptr;
    engine::Button* _PlayerGroundButton = nullptr;
    engine::Node* _PlayerModelOnImage = nullptr;
    engine::Node* _PlayerModelOffImage = nullptr;
    engine::Node* _PlayerGroundOnImage = nullptr;
    engine::Node* _PlayerGroundOffImage = nullptr;
    engine::Node* _PlayerRoot = nullptr;
    engine::Node* _PlayerGroundRoot = nullptr;
    engine::Image* _GroundImage = nullptr;
    // The name of the ground on preview, beside its picture.
    engine::Text* _GroundNameText = nullptr;
    engine::MeshRenderer* _GroundMaterial = nullptr;
    engine::RectTransform* _CoinStartRoot = nullptr;
    engine::RectTransform* _CoinTargetRoot = nullptr;
    engine::Text* _CoinText = nullptr;
    engine::Button* _BackBtn = nullptr;

    // The spawned slots of the current showing.
    std::vector<PlayerSlotView*> _slotViews;
    std::vector<PlayerSlotView*> _groundSlotViews;

protected:
    void OnEnable() override;
    // The mediator subscribes the buttons itself.
    void OnDisable() override {}
    void OnModelChanged(Domain::GameModel* model) override;
};

} // namespace Game::UI::Hud
