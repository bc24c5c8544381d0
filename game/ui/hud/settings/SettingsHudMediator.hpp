// The logic of the developer settings panel, made for each showing.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/core/Mediator.hpp"
#include "game/ui/hud/settings/SettingsHudView.hpp"

#include <string_view>

namespace Game::Config {
class GameConfig;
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

namespace Game::UI::Hud {

class SettingsHudMediator : public Core::UI::Mediator<SettingsHudView> {
public:
    static constexpr int _cash = 10000;
    static constexpr std::string_view LaunchSceneName = "Launch";
    // The purchase-restore button belongs to the iPhone build only; this game never runs there.
    static constexpr bool IsIPhonePlatform = false;

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    void OnCloseButtonClick();
    void OnRestoreButtonClick() {}
    void OnAddCashButtonClick();
    // Wipes the whole preference store and loads the launch scene as the only scene: the game starts again as on
    // its first start.
    void OnReloadButtonClick();
    void OnDiscordButtonClick() {}
    // Completes the level in progress at once, whatever the board shows.
    void OnStorefrontButtonClick();

    bool IsDeveloperDevice() const { return _isDeveloperDevice; }

private:
    Injection::Inject<Managers::HudManager> _hudManager;
    Injection::Inject<GameView> _gameView;
    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<States::GameStateManager> _gameStateManager;

    bool _isDeveloperDevice = false;
};

} // namespace Game::UI::Hud
