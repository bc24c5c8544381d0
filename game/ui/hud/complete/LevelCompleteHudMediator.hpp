// The logic of the level-complete panel, made for each showing: emoji, tip line, reward and next level.
#pragma once

#include "game/core/inject/Inject.hpp"
#include "game/ui/hud/complete/LevelCompleteHudView.hpp"
#include "game/ui/hud/core/Mediator.hpp"

#include <engine/task/Task.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/tween/Tween.hpp>

#include <functional>
#include <memory>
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

class LevelCompleteHudMediator : public Core::UI::Mediator<LevelCompleteHudView> {
public:
    static constexpr std::string_view _numberOfLvlCompletionsID = "NumberOfHudOpenings";
    static constexpr int _rewardCoinCount = 50;
    static constexpr int RewardCoinFlightLength = 10;
    // The game torn down with the panel open (the developer reset) frees it without a Hide: the earned counter's
    // tween must not outlive it.
    ~LevelCompleteHudMediator() override { _earnedCount.Kill(); }
    // The reward counts up under "已挣得" for this long when the panel opens.
    static constexpr float EarnedCountSeconds = 0.8f;

    void Show() override;
    void Hide() override;
    void DeclareSlots(Injection::SlotList& slots) const override;

    // Pays the reward, advances the level and loads the next one; taps after the first are ignored until the
    // coins have landed.
    void OnCloseButtonClick();

    // `length` pooled coins burst around startPos and fly to endPos (world), one per physics step; onComplete
    // runs when the last one lands, or at once if the pool cannot make it. Touches no mediator: it outlives it.
    static engine::Task<void> PlayCoinAnimation(glm::vec3 startPos, glm::vec3 endPos, int length,
                                                std::function<void()> onComplete);

    int CurEmojiIndex() const { return curEmojiIndex; }
    int NumberOfLvlCompletions() const { return _numberOfLvlCompletions; }
    bool CloseBtnIsClick() const { return m_CloseBtnIsClick; }

private:
    void SetLvlCompleteText();
    void ShowLevelCompleteTipText();
    void OnCoinsLanded();
    void ShowEarned(float coins);

    Injection::Inject<Managers::GameManager> _gameManager;
    Injection::Inject<States::GameStateManager> _gameStateManager;
    Injection::Inject<GameView> _gameView;
    Injection::Inject<Config::GameConfig> _config;
    Injection::Inject<Managers::HudManager> _hudManager;

    glm::vec2 _cashPopupAnchor{0.0f};
    int _numberOfLvlCompletions = 0;
    glm::vec3 levelCompleteRootOldPos{0.0f};
    int curEmojiIndex = -1;
    bool m_CloseBtnIsClick = false;
    float _earned = 0.0f;
    engine::Tween _earnedCount;
    // The coin landing checks it: the panel may have been closed by someone else and this mediator dropped.
};

} // namespace Game::UI::Hud
