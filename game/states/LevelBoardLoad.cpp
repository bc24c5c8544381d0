/*
 * Turns a board template into a level ready to play. RecordLevelScene has to run first, because
 * SpawnBoard parents the copy to the root that it stores in GameDataManager. SpawnBoard then
 * arranges any kept board, adds the figures, replays the history, and last of all reports the
 * start and switches state. A copy without a LevelView or a skin without configuration ends it
 * early, with the copy returned and no switch.
 */
#include "game/states/LevelBoardLoad.hpp"

#include "game/config/GameConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/LevelBoardStore.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/states/GameWaitPlayState.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>

#include <string>

namespace Game::States {

void LevelBoardLoad::RecordLevelScene(engine::Scene* scene)
{
    GameDataManager& data = GameDataManager::Instance();
    data.CurLevelScene = SceneRef(scene);
    engine::Node* root = nullptr;
    if (scene != nullptr) {
        for (engine::Node* node : scene->RootNodes()) {
            if (node->Name() == "LevelRoot") {
                root = node;
                break;
            }
        }
    }
    // Covers a null scene as well as one without such a root node. If the world has none either,
    // the stored handle is empty.
    if (root == nullptr && engine::World::Current() != nullptr) {
        root = engine::World::Current()->FindNode("LevelRoot");
    }
    data.CurLevelRootTran = engine::NodeHandle(root);
}

engine::Node* LevelBoardLoad::SpawnBoard(const engine::NodeTemplate& board, ::GameModelType mode,
                                         Injection::Context& context, Config::GameConfig& config,
                                         Managers::GameManager& gameManager, GameStateManager& states, bool logLoaded,
                                         int keptLevel)
{
    GameDataManager& data = GameDataManager::Instance();
    engine::Node* copy = board.SpawnOne(*engine::World::Current(), data.CurLevelRootTran.Get());
    Level::LevelView* view = copy != nullptr ? copy->GetComponent<Level::LevelView>() : nullptr;
    if (view == nullptr) {
        engine::EngineLog::Error("level 是空的！ ");
        return copy;
    }
    data.SetGameModelType(mode);
    context.Install(view);
    Config::PlayerConfig* skin = config.GetPlayerConfigByPlayerId(gameManager.Model->SelectedPlayer);
    if (skin == nullptr) {
        // The configuration has logged the missing skin; a board without figures cannot be played.
        engine::EngineLog::Error("The board of this level gets no figures: skin " +
                                 std::to_string(gameManager.Model->SelectedPlayer) + " has no configuration");
        return copy;
    }
    std::optional<Level::LevelBoardStore::Saved> kept;
    if (keptLevel > 0) {
        // The digest comes from the start board, before ArrangeAs can move anything, and the same
        // value goes to KeepFor and Take.
        const std::string digest = Level::LevelBoardStore::Digest(view->StartBoard());
        view->KeepFor(keptLevel, digest);
        kept = Level::LevelBoardStore::Take(keptLevel, digest);
        if (kept && !view->ArrangeAs(kept->board)) {
            engine::EngineLog::Warning("The kept board of level " + std::to_string(keptLevel) +
                                       " is dropped (its figures are not the level's); the level starts afresh");
            // Clearing kept also skips the resume branch below, so no old history or click counts
            // reach a fresh board.
            Level::LevelBoardStore::Forget();
            kept.reset();
        }
    }
    // Runs after ArrangeAs, so the figures are made for the arranged columns, and before
    // ResumeHistory.
    view->ProcessColumns(&skin->PrefabInfos);
    if (kept) {
        // The click counts are restored only together with the history; if it is refused, the
        // arranged board stays and the counts are left alone.
        if (view->ResumeHistory(kept->board)) {
            data.StepBackClickCount = kept->stepBacks;
            data.AddPillarClickCount = kept->addedPillars;
            engine::EngineLog::Info("Level " + std::to_string(keptLevel) + " resumes where it was left, " +
                                    std::to_string(kept->board.history.size()) + " steps in");
        } else {
            engine::EngineLog::Warning("The kept board of level " + std::to_string(keptLevel) +
                                       " does not lead back to its start; it plays on without its step history");
        }
    }
    ReportManager::Instance().ReportAfterFirstLevelStart();
    states.SwitchToState<GameWaitPlayState>();
    if (logLoaded) {
        engine::EngineLog::Info("加载关卡 - 场景 - 关卡");
    }
    return copy;
}

} // namespace Game::States
