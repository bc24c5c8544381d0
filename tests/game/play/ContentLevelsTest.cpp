// Every shipped level played through the play state's taps with the solver's moves ends solved.
#include "PlayFixture.hpp"

#include "game/states/GameLevelCompleteState.hpp"

#include "board/LevelReader.hpp"
#include "board/Solver.hpp"

#include <engine/asset/AssetCatalog.hpp>

#include <gtest/gtest.h>

namespace {

// Checks that the solver and the running game agree on the shipped levels. The fixture spawns a
// level from its asset template, while the test reads the same level's JSON for the solver and
// replays the solution as pairs of taps. Load has to succeed before Play, since Play installs the
// board that Load finds on the spawned root. The solver's column numbers serve directly as tap
// indices, so both readings must give the columns in the same order.
class ContentLevel : public gs::test::PlayFixture {
public:
    ContentLevel()
    {
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(GS_CONTENT_DIR).Value(), registry);
        std::vector<Game::Config::PrefabInfo> models;
        for (char kind = 'A'; kind <= 'L'; ++kind) {
            models.push_back({glm::vec3(0.0f), std::string("Classic_") + kind});
        }
        // Replaces the base fixture's models with twelve kinds, A to L. Load hands this list to
        // ProcessColumns, so it has to be in place first.
        config->Players.front().PrefabInfos = models;
    }

    bool Load(int level)
    {
        std::shared_ptr<const engine::NodeTemplate> level_template;
        loader->LoadAsset<engine::NodeTemplate>(
            "Level" + std::to_string(level),
            [&](const engine::AssetOperation<engine::NodeTemplate>& operation) { level_template = operation.Result; });
        // The callback has to fill level_template by the end of these frames; if it is still null,
        // the load counts as failed.
        engine.Frames(2, gs::test::Tick);
        if (level_template == nullptr) {
            return false;
        }
        templates.push_back(level_template);
        engine::Node* root = level_template->SpawnOne(engine.world);
        board = root->GetComponent<Game::Level::LevelView>();
        if (board == nullptr) {
            return false;
        }
        board->ProcessColumns(config->Players.front().PrefabInfos);
        engine.Frames(3, gs::test::Tick);
        return true;
    }
};

TEST(ContentLevelsTest, SolverMovesThroughTheTapsSolveEveryLevel)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        const auto read =
            solver::LevelReader::Load(std::string(GS_CONTENT_DIR) + "/levels/Level" + std::to_string(level) + ".json");
        ASSERT_TRUE(read.Ok()) << read.Error();
        const solver::SolveResult solution = solver::Solve(*read);
        ASSERT_EQ(solution.status, solver::SolveStatus::Solvable);

        // A new fixture for each level resets the game's singletons and starts with an empty log
        // and history.
        ContentLevel play;
        play.model->Level = level;
        ASSERT_TRUE(play.Load(level));
        ASSERT_EQ(play.board->Columns().size(), read->columns.size());
        play.Play();
        for (std::size_t m = 0; m < solution.moves.size(); ++m) {
            const solver::Move move = solution.moves[m];
            const std::string where = "move " + std::to_string(m) + " (" + std::to_string(move.from) + " -> " +
                                      std::to_string(move.to) + ") on " + play.Kinds();
            play.TapAndSettle(move.from, where + ": lift");
            ASSERT_NE(play.Player().View, nullptr) << where;
            play.TapAndSettle(move.to, where + ": move");
            // Kind 4 is a completed move. Any other kind means the game refused a move the solver
            // allows.
            ASSERT_EQ(play.Reports().back().find("\"clicktype\":4,") != std::string::npos, true) << where;
        }
        EXPECT_NE(dynamic_cast<Game::States::GameLevelCompleteState*>(play.stateManager->Current()), nullptr)
            << play.Kinds();
        EXPECT_EQ(play.Reports("levelfinishtime").size(), 1u);
    }
}

} // namespace
