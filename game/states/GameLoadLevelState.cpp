/*
 * Picks the level to play, makes sure the level scene is loaded, then loads and spawns that
 * level's board. Both loads answer through callbacks that first check the entry's token. A board
 * that cannot be used goes to PassOver, which calls LoadBoard again with the next level until as
 * many levels as are configured have failed. The board shown before is replaced only when its
 * successor has been spawned and checked.
 */
#include "game/states/GameLoadLevelState.hpp"

#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/PlayerNotices.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/states/LevelBoardLoad.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/World.hpp>

#include <algorithm>
#include <string>

namespace Game::States {

void GameLoadLevelState::Initialize()
{
    // Replacing the token also expires the weak pointers of an earlier entry, even if its loads
    // are still running.
    _alive = std::make_shared<int>(0);
    // Not owning: the context keeps the configuration for the whole run.
    gameModel = Domain::GameModel::Load(
        std::shared_ptr<Config::GameConfig>(std::shared_ptr<Config::GameConfig>(), _config.Get()));
    _trulyLevel = gameModel->TrulyLevel;
    // A number below 1 is repaired and saved. One past the end is only mapped for this entry: with
    // 100 levels, a stored 101 plays level 3 while the model keeps 101.
    if (_trulyLevel < 1) {
        _trulyLevel = 1;
        gameModel->TrulyLevel = 1;
        gameModel->Save();
    } else if (_trulyLevel > _config->LevelConfig.LevelMax) {
        _trulyLevel = 3;
    }

    if (GameDataManager::Instance().CurLevelScene.IsLoaded()) {
        LoadBoard();
        return;
    }
    engine::EngineLog::Info("加载关卡 - 场景");
    std::weak_ptr<int> alive = _alive;
    Managers::ResManager::Instance().LoadScene("Level", engine::LoadSceneMode::Additive,
                                               [this, alive](engine::Scene* scene, engine::LoadSceneMode) {
                                                   if (!alive.expired()) {
                                                       OnSceneLoaded(scene);
                                                   }
                                               });
}

void GameLoadLevelState::OnSceneLoaded(engine::Scene* scene)
{
    engine::EngineLog::Info("加载关卡 - 场景 - 成功");
    LevelBoardLoad::RecordLevelScene(scene);
    LoadBoard();
}

void GameLoadLevelState::LoadBoard()
{
    LoadBoard(_trulyLevel, 0);
}

void GameLoadLevelState::LoadBoard(int level, int tried)
{
    std::weak_ptr<int> alive = _alive;
    Managers::ResManager::Instance().LoadAssetOrFailure<engine::NodeTemplate>(
        Managers::ResType::LevelPrefab, std::to_string(level),
        [this, alive, level, tried](bool, std::shared_ptr<const engine::NodeTemplate> board) {
            // Has to come before any use of a member, because `this` may no longer exist when the
            // token has expired.
            if (alive.expired()) {
                return;
            }
            if (board == nullptr) {
                PassOver(level, tried);
                return;
            }
            if (_config->GetPlayerConfigByPlayerId(_gameManager->Model->SelectedPlayer) == nullptr) {
                // No board can get figures: no other level would do better.
                engine::EngineLog::Error("No level can be played: the configuration has no skin " +
                                         std::to_string(_gameManager->Model->SelectedPlayer));
                TellPlayer(Managers::PlayerNotices::FilesDamaged());
                return;
            }
            engine::Node* copy = LevelBoardLoad::SpawnBoard(*board, ::GameModelType::Level, *_context, *_config,
                                                            *_gameManager, *_gameStateManager, true, level);
            GameDataManager& data = GameDataManager::Instance();
            // A spawned copy without a LevelView cannot be played either. It is destroyed here, or
            // it would stay in the world beside the next level's board.
            if (copy == nullptr || copy->GetComponent<Level::LevelView>() == nullptr) {
                if (copy != nullptr) {
                    engine::World::Current()->Destroy(copy);
                }
                PassOver(level, tried);
                return;
            }
            // The old board goes only now, so a failed load leaves the previous one in place.
            if (engine::Node* old = data.LevelObj.Get()) {
                engine::World::Current()->Destroy(old);
            }
            if (engine::Node* special = data.SpecialLevelObj.Get()) {
                special->SetActive(false);
            }
            data.LevelObj = engine::NodeHandle(copy);
            if (level != _trulyLevel) {
                // Kept, so finishing this level moves on from it rather than back to the one that failed.
                Domain::GameModel& model = *_gameManager->Model;
                model.TrulyLevel = level;
                model.Save();
                // Needs the old _trulyLevel as well as the new level, so it runs before the field
                // is overwritten.
                TellPlayer(Managers::PlayerNotices::LevelSkipped(_trulyLevel, level));
                _trulyLevel = level;
            }
        });
}

void GameLoadLevelState::PassOver(int level, int tried)
{
    const int levels = std::max(1, _config->LevelConfig.LevelMax);
    // `tried` leaves out the failure being handled, hence the + 1. With 3 levels the calls arrive
    // with 0, 1 and 2, and the third one stops, so a fully broken set of levels cannot retry
    // forever.
    if (tried + 1 >= levels) {
        engine::EngineLog::Error("No level can be played: none of the " + std::to_string(levels) + " levels loads");
        TellPlayer(Managers::PlayerNotices::FilesDamaged());
        return;
    }
    const int next = NextLevel(level);
    engine::EngineLog::Warning("Level " + std::to_string(level) + " cannot be played; trying level " +
                               std::to_string(next));
    LoadBoard(next, tried + 1);
}

int GameLoadLevelState::NextLevel(int level) const
{
    const int last = _config->LevelConfig.LevelMax;
    if (level < last) {
        return level + 1;
    }
    // With 50 levels and a loop start of 10, level 49 leads to 50 and level 50 to 10. A loop start
    // outside 1 to 50 falls back to level 1.
    const int loop = _config->levelLoopId;
    return loop >= 1 && loop <= last ? loop : 1;
}

void GameLoadLevelState::TellPlayer(std::string_view line) const
{
    Managers::PlayerNotices::RaiseIn(*_context, line);
}

} // namespace Game::States
