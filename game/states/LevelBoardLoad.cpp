#include "states/LevelBoardLoad.hpp"

#include "config/GameConfig.hpp"
#include "core/inject/Context.hpp"
#include "domain/GameModel.hpp"
#include "managers/GameDataManager.hpp"
#include "managers/GameManager.hpp"
#include "report/ReportManager.hpp"
#include "states/GameStateManager.hpp"
#include "states/GameWaitPlayState.hpp"

#if __has_include("level/LevelView.hpp")
#include "level/LevelView.hpp"
#define GS_HAS_LEVEL_VIEW 1
#endif

#include <engine/app/EngineLog.hpp>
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
    if (root == nullptr && engine::World::Current() != nullptr) {
        root = engine::World::Current()->FindNode("LevelRoot");
    }
    data.CurLevelRootTran = engine::NodeHandle(root);
}

engine::Node* LevelBoardLoad::SpawnBoard(const engine::NodeTemplate& board, ::GameModelType mode,
                                         Injection::Context& context, Config::GameConfig& config,
                                         Managers::GameManager& gameManager, GameStateManager& states, bool logLoaded)
{
    GameDataManager& data = GameDataManager::Instance();
    engine::Node* copy = board.SpawnOne(*engine::World::Current(), data.CurLevelRootTran.Get());
#ifdef GS_HAS_LEVEL_VIEW
    Level::LevelView* view = copy != nullptr ? copy->GetComponent<Level::LevelView>() : nullptr;
#else
    // Temporary until the level board component lands: every board counts as empty.
    engine::Component* view = nullptr;
#endif
    if (view == nullptr) {
        engine::EngineLog::Error("level 是空的！ ");
        return copy;
    }
#ifdef GS_HAS_LEVEL_VIEW
    data.SetGameModelType(mode);
    context.Install(view);
    Config::PlayerConfig* skin = config.GetPlayerConfigByPlayerId(gameManager.Model->SelectedPlayer);
    if (skin == nullptr) {
        // The configuration has logged the missing skin; a board without figures cannot be played.
        engine::EngineLog::Error("The board of this level gets no figures: skin " +
                                 std::to_string(gameManager.Model->SelectedPlayer) + " has no configuration");
        return copy;
    }
    view->ProcessColumns(skin->PrefabInfos);
    ReportManager::Instance().ReportAfterFirstLevelStart();
    states.SwitchToState<GameWaitPlayState>();
    if (logLoaded) {
        engine::EngineLog::Info("加载关卡 - 场景 - 关卡");
    }
#else
    (void)mode;
    (void)context;
    (void)config;
    (void)gameManager;
    (void)states;
    (void)logLoaded;
#endif
    return copy;
}

} // namespace Game::States
