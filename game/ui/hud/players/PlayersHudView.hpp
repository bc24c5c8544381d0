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
    engine::Text* _randomCoinText = nullptr;
    engine::Button* _adGetCashButton = nullptr;
    engine::Node* _coinRoot = nullptr;
    engine::Node* _timerRoot = nullptr;
    engine::Text* _timerText = nullptr;
    engine::Node* _noEnoughMoneyTipObj = nullptr;
    engine::Text* _tipText = nullptr;
    engine::Button* _playerModelButton = nullptr;
    engine::Button* _playerGroundButton = nullptr;
    engine::Node* _playerModelOnImage = nullptr;
    engine::Node* _playerModelOffImage = nullptr;
    engine::Node* _playerGroundOnImage = nullptr;
    engine::Node* _playerGroundOffImage = nullptr;
    engine::Node* _playerRoot = nullptr;
    engine::Node* _playerGroundRoot = nullptr;
    engine::Image* _groundImage = nullptr;
    // The name of the ground on preview, beside its picture.
    engine::Text* _groundNameText = nullptr;
    engine::MeshRenderer* _groundMaterial = nullptr;
    engine::RectTransform* _coinStartRoot = nullptr;
    engine::RectTransform* _coinTargetRoot = nullptr;
    engine::Text* _coinText = nullptr;
    engine::Button* _backBtn = nullptr;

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
