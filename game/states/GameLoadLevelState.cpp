/*
 * Brings up the board for the saved level number in up to two steps: the level scene, if it is not
 * loaded yet, then the board template, which is spawned and swapped in for the old board.
 * Initialize must create the _alive token before either step, because both callbacks keep a weak
 * copy and give up once it has expired. The current board is shared through GameDataManager.
 */
#include "game/states/GameLoadLevelState.hpp"

#include "game/managers/GameDataManager.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/states/LevelBoardLoad.hpp"

#include <engine/app/EngineLog.hpp>
#include <engine/core/World.hpp>

#include <string>

namespace Game::States {

void GameLoadLevelState::Initialize()
{
    _alive = std::make_shared<int>(0);
    // Not owning: the context keeps the configuration for the whole run.
    gameModel = Domain::GameModel::Load(
        std::shared_ptr<Config::GameConfig>(std::shared_ptr<Config::GameConfig>(), _config.Get()));
    _trulyLevel = gameModel->TrulyLevel;
    // A number below 1 is repaired in the model and saved.
    if (_trulyLevel < 1) {
        _trulyLevel = 1;
        gameModel->TrulyLevel = 1;
        gameModel->Save();
    } else if (_trulyLevel > _config->LevelConfig.LevelMax) {
        // Past the last level only the local number changes, so the model keeps its progress: with
        // LevelMax at 100, a stored 101 loads board 3 and stays 101.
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
                                                   // Tested before any member is touched, since this
                                                   // may no longer exist when the scene arrives.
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
    std::weak_ptr<int> alive = _alive;
    Managers::ResManager::Instance().LoadAssetSync<engine::NodeTemplate>(
        Managers::ResType::LevelPrefab, std::to_string(_trulyLevel),
        [this, alive](bool, std::shared_ptr<const engine::NodeTemplate> board) {
            // A null template leaves the board now on screen in place.
            if (alive.expired() || board == nullptr) {
                return;
            }
            engine::Node* copy = LevelBoardLoad::SpawnBoard(*board, ::GameModelType::Level, *_context, *_config,
                                                            *_gameManager, *_gameStateManager, true);
            GameDataManager& data = GameDataManager::Instance();
            if (engine::Node* old = data.LevelObj.Get()) {
                engine::World::Current()->Destroy(old);
            }
            // The special board is only hidden, not destroyed, so its handle stays usable.
            if (engine::Node* special = data.SpecialLevelObj.Get()) {
                special->SetActive(false);
            }
            // Stored last: set any earlier, the lookup of the old board above would find the new
            // copy and destroy it.
            data.LevelObj = engine::NodeHandle(copy);
        });
}

} // namespace Game::States
