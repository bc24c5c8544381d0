#include "BoardFixture.hpp"

#include "game/domain/GameModel.hpp"
#include "game/level/PlayerModel.hpp"

#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/MeshRenderer.hpp>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Game::Level::PlayerEnum;
using Game::Level::PlayerView;

class PlayerViewTest : public ::testing::Test, protected gs::test::BoardFixture {
protected:
    void SetUp() override { engine::PrefsStore::SetCurrent(&store); }
    void TearDown() override { engine::PrefsStore::SetCurrent(nullptr); }

    engine::PrefsStore store{std::make_unique<engine::MemoryPrefsBackend>()};
};

std::string RendererMaterial(const PlayerView& view)
{
    const auto& material = view.Prefab()->GetComponent<engine::MeshRenderer>()->GetMaterial();
    return material ? material->name : "";
}

TEST_F(PlayerViewTest, WithoutPrefabInfoTheModelTurnsTenDegrees)
{
    PlayerView& view = *Column({{'A'}}).PlayerViews[0];
    view.SetPrefab("FigB", std::nullopt, nullptr);
    engine.Frames(3);
    ASSERT_NE(view.Prefab(), nullptr);
    EXPECT_EQ(view.Prefab()->Parent(), view._transform.Get());
    EXPECT_NEAR(view.Prefab()->LocalEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(view._transform.Get()->ChildCount(), 1);
}

TEST_F(PlayerViewTest, QuestionMaterialOnArrivalAndResetRestoresTheOwnLook)
{
    PlayerView& view = *Column({{'A', true}}).PlayerViews[0];
    EXPECT_EQ(RendererMaterial(view), "question");
    EXPECT_NEAR(view.Prefab()->LocalEulerAngles().y, 30.0f, 1e-3f);
    view.ResetMaterial();
    EXPECT_EQ(RendererMaterial(view), "ownA");
    EXPECT_EQ(view.Enum(), PlayerEnum::Normal);
}

TEST_F(PlayerViewTest, SkinChangeOnAHiddenFigureStillRevealsItsOwnLook)
{
    Game::Level::ColumnController& column = Column({{'A', true}});
    column.SetPlayerViewsDisplay(Models());
    engine.Frames(3);
    PlayerView& view = *column.PlayerViews[0];
    EXPECT_EQ(RendererMaterial(view), "question");
    view.ResetMaterial();
    EXPECT_EQ(RendererMaterial(view), "ownA");
}

TEST_F(PlayerViewTest, FailedLoadKeepsTheModelAndNoModelIgnoresMaterials)
{
    PlayerView& view = *Column({{'A'}}).PlayerViews[0];
    engine::Node* before = view.Prefab();
    view.SetPrefab("Nowhere", std::nullopt, nullptr);
    engine.Frames(3);
    EXPECT_EQ(view.Prefab(), before);

    PlayerView& bare = *Column({{'B', true}}, false, false).PlayerViews[0];
    bare.ResetMaterial();
    EXPECT_EQ(bare.Enum(), PlayerEnum::Question);
}

TEST_F(PlayerViewTest, PresentationIndexIsClamped)
{
    Game::Config::PlayerConfig config;
    config.PrefabInfos.resize(3);
    const auto model = Game::Domain::GameModel();
    for (auto [given, expected] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {9, 2}, {-1, 0}}) {
        config.PrefabsPresentationIndex = given;
        EXPECT_EQ(Game::Level::PlayerModel(config, model).MeshesPresentationIndex, expected) << given;
    }
}

TEST_F(PlayerViewTest, GroundMaterialLoadsLaterOrStaysEmpty)
{
    Game::Config::GroundConfig config;
    config.MaterialName = "GroundMat";
    const auto model = Game::Domain::GameModel();
    Game::Level::PlayerModel ground(config, model);
    config.MaterialName = "NoSuchGround";
    Game::Level::PlayerModel missing(config, model);
    EXPECT_EQ(ground.material, nullptr);
    engine.Frames(3);
    ASSERT_NE(ground.material, nullptr);
    EXPECT_EQ(ground.material->name, "grass");
    EXPECT_EQ(missing.material, nullptr);
}

} // namespace
