// The view of the level-complete panel: the level's reward under "已挣得", the emoji, the tip line and the next-level
// button.
#pragma once

#include "game/domain/GameModel.hpp"
#include "game/ui/hud/core/BaseHudWithModel.hpp"

#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Button;
class ComponentRegistry;
class RectTransform;
class Text;
} // namespace engine

namespace Game::UI::Hud {

class LevelCompleteHudView : public BaseHudWithModel<Domain::GameModel> {
public:
    static constexpr int DefaultEmojiSlots = 6;

    // The scene fields of the view.
    static void Register(engine::ComponentRegistry& registry);

    void SetCashLvlPopupAnchor(const glm::vec2& anchor);

    engine::Button* CloseButton() const { return _closeButton; }
    engine::Text* CashText() const { return _cashText; }
    engine::Text* NextText() const { return _nextText; }
    engine::Text* EarnedText() const { return _earnedText; }
    engine::Text* LevelCompleteText() const { return _levelCompleteText; }
    engine::RectTransform* CashLvlPopup() const { return _cashLvlPopup; }
    engine::Node* LevelCompleteRoot() const { return _levelCompleteRoot; }
    engine::RectTransform* CoinTargetTran() const { return _coinTargetTran; }
    engine::RectTransform* CoinStartTran() const { return _coinStartTran; }
    engine::Node* EmojiParentRoot() const { return _emojiParentRoot; }
    // Slot i holds the instance of emoji list entry i once it was loaded; empty handles are unfilled slots.
    std::vector<engine::NodeHandle>& EmojiObjs() { return emojiObjs; }
    void SetEmojiObjs(std::vector<engine::NodeHandle> slots) { emojiObjs = std::move(slots); }

    // Set in the scene.
    engine::Text* _cashText = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::RectTransform* _cashLvlPopup = nullptr;
    engine::Text* _nextText = nullptr;
    engine::Text* _earnedText = nullptr;
    engine::Text* _levelCompleteText = nullptr;
    engine::Node* _levelCompleteRoot = nullptr;
    engine::RectTransform* _coinTargetTran = nullptr;
    engine::RectTransform* _coinStartTran = nullptr;
    engine::Node* _emojiParentRoot = nullptr;
    std::vector<engine::NodeHandle> emojiObjs = std::vector<engine::NodeHandle>(DefaultEmojiSlots);

protected:
    // The mediator subscribes the close button itself.
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(Domain::GameModel* model) override;
};

} // namespace Game::UI::Hud
