// The logic of the skin shop, made for each showing: slots of both tabs, previews, purchases and coins for a video.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/core/PanelButtons.hpp"
#include "game/ui/hud/players/PlayersHudView.hpp"
#include "game/ui/hud/players/SkinShopVideoCoins.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Level {
// PlayerModel may stay incomplete here because shared_ptr, raw pointers and references don't need
// its definition; code that reads a model obtained from this class must include the model's own
// header.
class PlayerModel;
}
namespace Game::Managers {
class GameManager;
class HudManager;
} // namespace Game::Managers
namespace Game::States {
class GameStateManager;
}
namespace Game::UI {
class GameView;
}
namespace Injection {
class Context;
}

namespace Game::UI::Hud {

// The tab in use, skins or ground styles. _modelType begins at PlayerMode, so a newly made
// mediator starts on the skins.
enum class ModelType { PlayerMode = 0, PlayerGroundMode = 1 };

class PlayersHudMediator : public Core::UI::Mediator<PlayersHudView> {
public:
    // These three repeat the values of SkinShopVideoCoins by reference to its constants, so the
    // reward and cool-down are changed there and the two classes can't drift apart.
    static constexpr std::int64_t IntervalTimer = SkinShopVideoCoins::IntervalTimer;
    static constexpr int AdCashReward = SkinShopVideoCoins::AdCashReward;
    static constexpr int AdCoinFlightLength = SkinShopVideoCoins::AdCoinFlightLength;

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnPlayerModelButtonClick();
    void OnPlayerGroundButtonClick();
    void OnBuyButtonClick();
    void OnSelectButtonClick();
    void OnRandomBuyButtonClick();
    void OnAdGetCashButtonClick();
    void OnBackButtonClick();
    void OnTick();
    // Slot taps; trigger is false when the shop previews the selected item itself.
    void OnPlayerSlotClick(Level::PlayerModel* model, bool trigger);
    void OnGroundSlotClick(Level::PlayerModel* model, bool trigger);

    int RandomSkinPrice() const;
    int RandomGroundPrice() const;

    ModelType GetModelType() const { return _modelType; }
    // The list getters hand out references to the mediator's own vectors, not copies: a caller
    // sees later changes, and must not keep the reference beyond the mediator's life.
    const std::vector<std::shared_ptr<Level::PlayerModel>>& Models() const { return _models; }
    const std::vector<std::shared_ptr<Level::PlayerModel>>& GroundModels() const { return _groundModels; }
    const std::vector<Level::PlayerModel*>& NeedBuyModels() const { return _needBuyModels; }
    const std::vector<Level::PlayerModel*>& NeedBuyGroundModels() const { return _needBuyGroundModels; }
    int ClickedModelIndex() const { return _clickedModelIndex; }
    int ClickedGroundModelIndex() const { return _clickedGroundModelIndex; }
    int SelectedSlotIndex() const { return _selectedSlotIndex; }
    int SelectedGroundSlotIndex() const { return _selectedGroundSlotIndex; }
    bool ShowTimer() const { return _videoCoins.ShowTimer(); }

private:
    // The size is part of the return type and matches the seven On...ButtonClick handlers above.
    // Another button means raising the 7 here and in the definition; too few initialisers would
    // compile and leave default bindings at the end.
    std::array<PanelButtons::Binding, 7> Buttons();
    void BuildSlots(bool grounds);
    void PreviewPlayer(Level::PlayerModel& model);
    void PreviewGround(Level::PlayerModel& model);
    void MarkSelected(std::vector<std::shared_ptr<Level::PlayerModel>>& models, const Level::PlayerModel& selected);
    void ApplyTabState();
    void ShowRandomPrice();
    void ShowTip(std::string_view text);
    void RefreshButtons();
    // Buys an unowned skin or ground style at random for the tab's rising price.
    void RandomBuy(bool grounds);
    void ReportShop(std::string_view event, int id, std::string_view name) const;

    Injection::Inject<Injection::Context> _context;
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<Core::Timer> _timer;
    Injection::Inject<States::GameStateManager> _gameStateManager;
    Injection::Inject<GameView> _gameView;

    ModelType _modelType = ModelType::PlayerMode;
    std::vector<std::shared_ptr<Level::PlayerModel>> _models;
    std::vector<std::shared_ptr<Level::PlayerModel>> _groundModels;
    // Raw pointers, unlike the shared lists above: an entry keeps no model alive, so the model
    // must be owned elsewhere for as long as it is listed here.
    std::vector<Level::PlayerModel*> _needBuyModels;
    std::vector<Level::PlayerModel*> _needBuyGroundModels;
    // Null together with index -1 means that no slot has been clicked yet; the ground pair below
    // follows the same rule.
    Level::PlayerModel* _clickedModel = nullptr;
    int _clickedModelIndex = -1;
    Level::PlayerModel* _clickedGroundModel = nullptr;
    int _clickedGroundModelIndex = -1;
    // Starts at 0, a valid index, so unlike the clicked indices it can't tell "nothing set yet"
    // from "first slot".
    int _selectedSlotIndex = 0;
    int _selectedGroundSlotIndex = 0;
    int _randomCoin = 500;
    int _addCoin = 150;
    // Held by value, so it ends with the mediator. The callback it gives to VideoAdManager holds
    // its address and touches its fields only while the showing token lives.
    SkinShopVideoCoins _videoCoins;
};

} // namespace Game::UI::Hud
