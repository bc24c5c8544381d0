// What both level-loading states do once a board template arrives: spawn it, hand it its figures, move on.
#pragma once

#include "game/utils/GameModelType.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/core/Node.hpp>

#include <memory>

class SceneRef;

namespace Injection {
class Context;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Managers {
class GameManager;
}

namespace Game::States {

class GameStateManager;

class LevelBoardLoad {
public:
    // Records the level scene and its "LevelRoot" node in GameDataManager.
    static void RecordLevelScene(engine::Scene* scene);

    // Spawns the board under the level root and, if it carries a level board, installs it, gives it the selected
    // skin's figure models, reports the level start and switches to GameWaitPlayState. Returns the copy. With a
    // `keptLevel` the board is kept in the store after every change, and a board kept before opens as it was left.
    static engine::Node* SpawnBoard(const engine::NodeTemplate& board, ::GameModelType mode,
                                    Injection::Context& context, Config::GameConfig& config,
                                    Managers::GameManager& gameManager, GameStateManager& states, bool logLoaded,
                                    int keptLevel = 0);
};

} // namespace Game::States
