/*
 * Draws a challenge, looks up the layout for the current position in it, and spawns that layout's
 * board once the level scene is there. The normal board is hidden rather than destroyed while the
 * challenge is shown. A layout that cannot be loaded or spawned is not replaced by another: the
 * player gets a notice and the flow switches back to the normal level.
 */
#include "game/states/GameLoadSpecialLevelState.hpp"

#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/PlayerNotices.hpp"
#include "game/managers/res/ResManager.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/LevelBoardLoad.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/Random.hpp>
#include <engine/core/World.hpp>

#include <string>

namespace Game::States {

void GameLoadSpecialLevelState::Initialize()
{
    _alive = std::make_shared<int>(0);
    // Taken before the new draw, so the comparison below is with the challenge of the previous
    // entry.
    m_OldIndex = m_CurIndex;
    const int count = static_cast<int>(_config->SpecialLevels.size());
    if (count == 0) {
        engine::EngineLog::Error("GameLoadSpecialLevelState: the configuration holds no special levels");
        return;
    }
    int index = engine::Random::Range(0, count);
    // With 4 challenges, drawing 3 again after 3 gives (3 + 1) % 4 = 0. With a single one the step
    // leads back to 0, so it repeats. On the first entry the old index is -1 and matches no draw.
    if (index == m_OldIndex) {
        index = (index + 1) % count;
    }
    m_CurIndex = index;
    m_SpecialLevelConfig = _config->SpecialLevels[static_cast<std::size_t>(m_CurIndex)];

    // The position is kept outside this state and may not fit the challenge just drawn, so both
    // ends are checked before it is used as an index. On a misfit no board is loaded.
    const int position = GameDataManager::Instance().currentSpecialLevelIndex;
    if (position < 0 || position >= static_cast<int>(m_SpecialLevelConfig.specialLevelInfos.size())) {
        engine::EngineLog::Error("GameLoadSpecialLevelState: special level " + std::to_string(m_CurIndex) +
                                 " has no layout at position " + std::to_string(position));
        return;
    }
    m_LevelId = m_SpecialLevelConfig.specialLevelInfos[static_cast<std::size_t>(position)].LevelId;

    if (GameDataManager::Instance().CurLevelScene.IsLoaded()) {
        LoadBoard();
        return;
    }
    std::weak_ptr<int> alive = _alive;
    Managers::ResManager::Instance().LoadScene("Level", engine::LoadSceneMode::Additive,
                                               [this, alive](engine::Scene* scene, engine::LoadSceneMode) {
                                                   if (!alive.expired()) {
                                                       LevelBoardLoad::RecordLevelScene(scene);
                                                       LoadBoard();
                                                   }
                                               });
}

void GameLoadSpecialLevelState::LoadBoard()
{
    std::weak_ptr<int> alive = _alive;
    Managers::ResManager::Instance().LoadAssetOrFailure<engine::NodeTemplate>(
        Managers::ResType::LevelPrefab, std::to_string(m_LevelId),
        [this, alive](bool, std::shared_ptr<const engine::NodeTemplate> board) {
            if (alive.expired()) {
                return;
            }
            if (board == nullptr) {
                BackToTheLevel();
                return;
            }
            engine::Node* copy = LevelBoardLoad::SpawnBoard(*board, ::GameModelType::SpecialLevel, *_context, *_config,
                                                            *_gameManager, *_gameStateManager, false);
            // The copy exists in the world even when it lacks a LevelView, so it is removed before
            // going back.
            if (copy == nullptr || copy->GetComponent<Level::LevelView>() == nullptr) {
                if (copy != nullptr) {
                    engine::World::Current()->Destroy(copy);
                }
                BackToTheLevel();
                return;
            }
            GameDataManager& data = GameDataManager::Instance();
            // LevelObj keeps pointing at the hidden board; GameLoadLevelState destroys it when it
            // has spawned a new one.
            if (engine::Node* normal = data.LevelObj.Get()) {
                normal->SetActive(false);
            }
            if (engine::Node* old = data.SpecialLevelObj.Get()) {
                engine::World::Current()->Destroy(old);
            }
            data.SpecialLevelObj = engine::NodeHandle(copy);
            // Set only after the new board is in place, so a failed load leaves the flag as it
            // was.
            data.IsStartSpecialLevelModel = true;
        });
}

void GameLoadSpecialLevelState::BackToTheLevel()
{
    engine::EngineLog::Error("The challenge's layout " + std::to_string(m_LevelId) +
                             " cannot be played; back to the normal level");
    Managers::PlayerNotices::RaiseIn(*_context, Managers::PlayerNotices::ChallengeDamaged());
    // Kept last, because the switch leaves this state.
    _gameStateManager->SwitchToState<GameLoadLevelState>();
}

} // namespace Game::States
