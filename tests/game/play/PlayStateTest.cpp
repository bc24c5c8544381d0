// Entering and leaving the play state: touch area, ground style, controller and guide wiring.
#include "PlayFixture.hpp"

#include <engine/render/Material.hpp>

#include <gtest/gtest.h>

namespace {

// Gives each test a board and a running play state through PlayFixture; the helper below reads
// back what the state did to the ground.
class PlayStateTest : public ::testing::Test, protected gs::test::PlayFixture {
protected:
    // Returns an empty string when the renderer has no material, so callers can compare names
    // without a null check.
    std::string GroundMaterial() const
    {
        const auto& material = gameView->Ground->GetComponent<engine::MeshRenderer>()->GetMaterial();
        return material ? material->name : "";
    }
};

TEST_F(PlayStateTest, EntryWiresTheBoardAndExitUnwiresIt)
{
    Board({{{'A'}}, {}});
    Play();
    engine.Frames(2, gs::test::Tick);
    EXPECT_TRUE(gameView->TouchManager->Enabled());
    EXPECT_EQ(board->gamePlayState, state);
    EXPECT_NE(gameManager->Player, nullptr);
    EXPECT_EQ(GroundMaterial(), "grass");
    EXPECT_EQ(Reports("levelprogress").size(), 1u);
    EXPECT_EQ(Sounds("BGM"), 1);
    EXPECT_TRUE(GameDataManager::Instance().AllreadyEnterLevel);

    // The column is tapped before Dispose, so the exit checks run on a board with a move begun
    // rather than an untouched one.
    TapAndSettle(0, "lift");
    stateManager->Dispose();
    EXPECT_FALSE(gameView->TouchManager->Enabled());
    EXPECT_FALSE(gameManager->PreColumn.IsValid());
}

TEST_F(PlayStateTest, GroundThatFailsToLoadKeepsItsLook)
{
    // Each configured ground gets the same unknown name, so the outcome does not depend on which
    // one the play state picks.
    for (Game::Config::GroundConfig& ground : config->Grounds) {
        ground.MaterialName = "Nowhere";
    }
    Board({{{'A'}}, {}});
    Play();
    engine.Frames(2, gs::test::Tick);
    EXPECT_EQ(GroundMaterial(), "");
    bool named = false;
    // One error line containing the name is enough; the rest of its wording is left free.
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
        named = named || line.find("Nowhere") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

} // namespace
