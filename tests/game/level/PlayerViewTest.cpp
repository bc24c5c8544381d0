/*
 * Checks which model and material a board figure shows while it is hidden, after it is revealed,
 * after a skin change, with the colour-vision palette on and when content fails to load. Most
 * tests spawn a one-column level through the fixture, run frames so that the requested models
 * arrive, and then read the mesh, material and active state from the nodes below the view. A
 * reveal is made with ResetMaterial and is checked at once, without further frames. The last two
 * tests build PlayerModel straight from a config and need no column.
 */
#include "BoardFixture.hpp"

#include "game/config/AccessiblePalette.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/PlayerModel.hpp"

#include <engine/base/Installed.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/MeshRenderer.hpp>

#include <memory>

#include <gtest/gtest.h>

namespace {

using Game::Level::PlayerEnum;
using Game::Level::PlayerView;

// GoogleTest makes a new object for each test, so every test gets its own content folder, world
// and preferences.
class PlayerViewTest : public ::testing::Test, protected gs::test::BoardFixture {
protected:
    // Keeps preferences in memory. The palette test switches its setting on through this store and
    // reads the stored value back.
    engine::Installed<engine::PrefsStore> store{std::make_unique<engine::MemoryPrefsBackend>()};
};

// Needs a view whose model has arrived and carries a MeshRenderer on its top node; only a missing
// material is tolerated, giving "".
std::string RendererMaterial(const PlayerView& view)
{
    const auto& material = view.Prefab()->GetComponent<engine::MeshRenderer>()->GetMaterial();
    return material ? material->name : "";
}

TEST_F(PlayerViewTest, WithoutPrefabInfoTheModelTurnsTenDegrees)
{
    PlayerView& view = *Column({{'A'}}).PlayerViews[0];
    // Replaces the model that Column laid out with a 30 degree turn. No prefab info is passed, so
    // the angle read below must be the default and not one left from the layout.
    view.SetPrefab("FigB", std::nullopt, nullptr);
    engine.Frames(3);
    ASSERT_NE(view.Prefab(), nullptr);
    EXPECT_EQ(view.Prefab()->Parent(), view._transform.Get());
    EXPECT_NEAR(view.Prefab()->LocalEulerAngles().y, 10.0f, 1e-3f);
    // One child means the earlier model was removed, not just covered by the new one.
    EXPECT_EQ(view._transform.Get()->ChildCount(), 1);
}

struct Look {
    std::string mesh, material;
    bool operator==(const Look&) const = default;
};

// Accepts a null model or one without a renderer and returns an empty Look, so a comparison fails
// with readable values instead of crashing.
Look LookOf(const engine::Node* model)
{
    const auto* renderer = model != nullptr ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer == nullptr) {
        return {};
    }
    return {renderer->GetMesh() ? renderer->GetMesh()->Name() : "",
            renderer->GetMaterial() ? renderer->GetMaterial()->name : ""};
}

// Kinds A and B have models of different shapes: hidden, both show the one question model; revealed (also after a
// skin change while hidden), each shows its kind's model in its own material.
TEST_F(PlayerViewTest, HiddenFiguresOfEveryKindLookTheSameUntilRevealed)
{
    for (const bool skinChange : {false, true}) {
        SCOPED_TRACE(skinChange ? "after a skin change" : "as laid out");
        Game::Level::ColumnController& column = Column({{'A', true}, {'B', true}, {'A', true}, {'C'}});
        // The models passed are the same as before, so both rounds share their expectations: what
        // is tested is that replacing the models does not uncover a hidden figure.
        if (skinChange) {
            column.SetPlayerViewsDisplay(Models());
        }
        engine.Frames(4);
        const Look question = LookOf(column.PlayerViews[0]->QuestionPrefab());
        // Pins the reference look first; otherwise two empty looks would compare equal in the loop
        // below.
        EXPECT_EQ(question.material, "questionLook");
        for (int i = 0; i < 3; ++i) {
            const PlayerView& view = *column.PlayerViews[static_cast<std::size_t>(i)];
            ASSERT_NE(view.QuestionPrefab(), nullptr) << i;
            EXPECT_TRUE(view.QuestionPrefab()->ActiveInHierarchy()) << i;
            EXPECT_EQ(LookOf(view.QuestionPrefab()), question) << i;
            ASSERT_NE(view.Prefab(), nullptr) << i;
            // The kind's own model is already loaded but inactive, which lets a reveal show it
            // without waiting for a load.
            EXPECT_FALSE(view.Prefab()->ActiveSelf()) << "the kind's shape stays hidden: " << i;
        }
        EXPECT_EQ(column.PlayerViews[3]->QuestionPrefab(), nullptr) << "a visible figure has none";

        const Look own[] = {{"Box", "ownA"}, {"Sphere", "ownB"}, {"Box", "ownA"}};
        for (int i = 0; i < 3; ++i) {
            PlayerView& view = *column.PlayerViews[static_cast<std::size_t>(i)];
            // No frame runs between the reveal and these checks: the state, the models and the
            // material must all change inside this call.
            view.ResetMaterial();
            EXPECT_EQ(view.Enum(), PlayerEnum::Normal);
            EXPECT_EQ(view.QuestionPrefab(), nullptr);
            EXPECT_TRUE(view.Prefab()->ActiveSelf());
            EXPECT_EQ(LookOf(view.Prefab()), own[i]) << i;
        }
        // The view drops its question model at once, but the count of nodes is only checked after
        // frames have run.
        engine.Frames(2);
        EXPECT_EQ(column.PlayerViews[0]->_transform.Get()->ChildCount(), 1) << "the question model is gone";
    }
}

// Without the question model (a damaged content folder) a hidden figure falls back to its kind's model in the
// question material, and the reveal still brings back its own.
TEST_F(PlayerViewTest, WithoutTheQuestionModelTheKindWearsTheQuestionMaterial)
{
    // The catalog still lists QuestionFigure, so the address is known and it is the parsing of its
    // file that fails. This must happen before Column requests the models.
    folder.Write("fig/question.json", "{ not json");
    PlayerView& view = *Column({{'A', true}}).PlayerViews[0];
    engine.Frames(4);
    EXPECT_EQ(view.QuestionPrefab(), nullptr);
    ASSERT_NE(view.Prefab(), nullptr);
    EXPECT_TRUE(view.Prefab()->ActiveSelf());
    // "question" is the column's questionMat; the question model would have shown "questionLook".
    EXPECT_EQ(RendererMaterial(view), "question");
    EXPECT_NEAR(view.Prefab()->LocalEulerAngles().y, 30.0f, 1e-3f);
    view.ResetMaterial();
    EXPECT_EQ(RendererMaterial(view), "ownA");
    EXPECT_EQ(view.Enum(), PlayerEnum::Normal);
}

// The -1 stands for "no material" and matches no colour these tests expect, so a missing material
// cannot pass for a painted one.
glm::vec4 RendererColour(const PlayerView& view)
{
    const auto& material = view.Prefab()->GetComponent<engine::MeshRenderer>()->GetMaterial();
    return material ? material->color : glm::vec4(-1.0f);
}

// With the colour-vision palette on, every figure wears its kind's palette colour in the skin's own material: shown
// kinds at once, hidden ones once revealed; switching it on and changing the models repaints the board.
TEST_F(PlayerViewTest, ColourVisionPaletteColoursEveryKind)
{
    using Game::Config::AccessiblePalette;
    // Compares with the palette entry of the view's own kind, so A, B, C and L each get their own
    // target even though B, C and L share a model.
    const auto expectKindColour = [](const PlayerView& view) {
        const glm::vec3 colour = *AccessiblePalette::ColourOf(view.ID());
        const glm::vec4 worn = RendererColour(view);
        EXPECT_NEAR(worn.r, colour.r, 1e-6f) << view.ID();
        EXPECT_NEAR(worn.g, colour.g, 1e-6f) << view.ID();
        EXPECT_NEAR(worn.b, colour.b, 1e-6f) << view.ID();
        EXPECT_FLOAT_EQ(worn.a, 1.0f) << "the skin's own opacity stays";
    };
    // Laid out while the palette is still off, to show later that figures already on the board are
    // repainted. FigB's material sets no colour, hence the plain white expected for C.
    Game::Level::ColumnController& plain = Column({{'A'}, {'C'}});
    engine.Frames(4);
    EXPECT_EQ(RendererColour(*plain.PlayerViews[1]), glm::vec4(1.0f)) << "off: the skin's colour";

    Game::Domain::AccessibilitySettings::SetColourVisionPalette(true);
    EXPECT_EQ(store.GetInt(Game::Domain::AccessibilitySettings::ColourVisionPaletteKey), 1);
    plain.SetPlayerViewsDisplay(Models());
    // Laid out after the switch, so its shown figures must be coloured without a second call. L is
    // hidden and left out of the loop below, since its colour would give the kind away.
    Game::Level::ColumnController& column = Column({{'A'}, {'B'}, {'L', true}});
    engine.Frames(4);
    for (const PlayerView* view :
         {plain.PlayerViews[0], plain.PlayerViews[1], column.PlayerViews[0], column.PlayerViews[1]}) {
        expectKindColour(*view);
        EXPECT_NE(RendererMaterial(*view), "") << "the skin's material, recoloured";
    }
    PlayerView& hidden = *column.PlayerViews[2];
    EXPECT_EQ(LookOf(hidden.QuestionPrefab()).material, "questionLook") << "a hidden figure tells nothing";
    hidden.ResetMaterial();
    expectKindColour(hidden);
}

TEST_F(PlayerViewTest, FailedLoadKeepsTheModelAndNoModelIgnoresMaterials)
{
    PlayerView& view = *Column({{'A'}}).PlayerViews[0];
    engine::Node* before = view.Prefab();
    // This address is not in the catalog, so the load fails; the view must still hold the very
    // same node afterwards.
    view.SetPrefab("Nowhere", std::nullopt, nullptr);
    engine.Frames(3);
    EXPECT_EQ(view.Prefab(), before);

    // The last argument skips the layout, so this view has no model at all. ResetMaterial must
    // then do nothing, and the figure stays a question instead of counting as revealed.
    PlayerView& bare = *Column({{'B', true}}, false, false).PlayerViews[0];
    bare.ResetMaterial();
    EXPECT_EQ(bare.Enum(), PlayerEnum::Question);
}

TEST_F(PlayerViewTest, PresentationIndexIsClamped)
{
    Game::Config::PlayerConfig config;
    config.PrefabInfos.resize(3);
    const auto model = Game::Domain::GameModel();
    // Three prefabs allow indices 0 to 2: 1 is kept, 3 and 9 come down to 2, and -1 goes up to 0.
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
    // Changing the shared config after `ground` is built must not affect it: it still ends up with
    // the material it asked for in its constructor.
    config.MaterialName = "NoSuchGround";
    Game::Level::PlayerModel missing(config, model);
    // Still empty even for a valid name, because the material only arrives once frames run. Code
    // using it must cope with null until then, and for good when the name is unknown.
    EXPECT_EQ(ground.material, nullptr);
    engine.Frames(3);
    ASSERT_NE(ground.material, nullptr);
    // "grass" is the name inside the material file, not the address, so this shows the file's
    // content was really read.
    EXPECT_EQ(ground.material->name, "grass");
    EXPECT_EQ(missing.material, nullptr);
}

} // namespace
