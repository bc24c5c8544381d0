/*
 * Checks a column's rules on real spawned columns: what it accepts, when it counts as full or
 * complete, which figures form its top run, and how its pillars, cap and markers are placed. Each
 * test builds columns through BoardFixture, which parses a template, spawns it and lays it out,
 * then calls the column directly and reads its nodes and lists. Figures are listed bottom to top
 * throughout, so the last one is the top. Some tests push a figure straight into PlayerViews to
 * change the fill without playing a move, which leaves that figure listed in two columns. A free
 * place depends on the pillars built as well as on the figures held, so most checks need the
 * layout to have run first.
 */
#include "BoardFixture.hpp"
#include "LogCapture.hpp"

#include <engine/physics/BoxCollider.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ProceduralMesh.hpp>

#include <gtest/gtest.h>

namespace {

using Game::Level::ColumnController;
using Game::Level::PlayerEnum;
using Game::Level::PlayerView;
using gs::test::Figure;

class ColumnControllerTest : public ::testing::Test, protected gs::test::BoardFixture {
protected:
    // Turns IDs back into the letters used in the cases, so 0 reads as A and 1 as B.
    static std::vector<char> Kinds(const std::vector<PlayerView*>& views)
    {
        std::vector<char> kinds;
        for (const PlayerView* view : views) {
            kinds.push_back(static_cast<char>('A' + view->ID()));
        }
        return kinds;
    }
};

TEST_F(ColumnControllerTest, TemplateBindsFiguresSegmentsAndTapTarget)
{
    ColumnController& column = Column({{'A'}, {'B', true}});
    ASSERT_EQ(column.GetPlayerViewCount(), 2);
    EXPECT_EQ(column.PlayerViews[1]->Enum(), PlayerEnum::Question);
    EXPECT_FLOAT_EQ(PlayerView::ModelHeight(), 0.36f);
    // A figure stands at its index times the model height plus 0.15, so the second one is at 0.36
    // + 0.15 = 0.51.
    EXPECT_FLOAT_EQ(column.PlayerViews[1]->GetNode().LocalPosition().y, 0.36f + 0.15f);

    auto* collider = column.GetComponent<engine::BoxCollider>();
    // Layout fits the tap box to the column's height: y becomes 0.8 and 1.6, while x and z keep
    // the template's values.
    EXPECT_EQ(collider->Center(), glm::vec3(0.2f, 0.8f, 0.3f));
    EXPECT_EQ(collider->Size(), glm::vec3(0.9f, 1.6f, 0.8f));

    // Three body segments and a head, stacked from the platform's top by the segment height.
    ASSERT_EQ(column.pillars.size(), 4u);
    // In a normal column pillars[0] is the lowest segment and pillars[3] the head. A spare
    // column's list runs differently once it has grown.
    for (int i = 0; i < 4; ++i) {
        engine::Node* segment = column.pillars[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(segment->Parent(), column.pillarContainer.Get());
        EXPECT_NEAR(segment->LocalPosition().y,
                    engine::ProceduralMesh::PlatformHeight + engine::ProceduralMesh::SegmentHeight * i, 1e-4f);
        EXPECT_EQ(segment->GetComponent<engine::MeshRenderer>()->GetMaterial()->name, "stone");
    }
    EXPECT_EQ(column.pillars[3].Get()->GetComponent<engine::MeshRenderer>()->GetMesh(),
              engine::ProceduralMesh::ByName("PillarHead"));
}

TEST_F(ColumnControllerTest, BadSegmentAddressIsALocatedLoadError)
{
    std::string json = ColumnJson({}, false);
    // Nine characters are the word Segment with its two quotes. The quotes keep the search from
    // matching part of a longer word.
    json.replace(json.find("\"Segment\""), 9, "\"Nowhere\"");
    auto parsed = engine::NodeTemplate::Parse(json, "Column.json", registry);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.Error().find("Column.json"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find("pillarModel"), std::string::npos) << parsed.Error();
    EXPECT_NE(parsed.Error().find("Nowhere"), std::string::npos) << parsed.Error();
}

TEST_F(ColumnControllerTest, MissingModelListLogsAndBuildsNothing)
{
    gs::test::LogCapture log;
    // The column is spawned without layout, so the call with an empty list below is the first one
    // to try building pillars.
    ColumnController& column = Column({{'A'}}, false, false);
    column.InitPlayerViews({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefabs is Valid"));
    EXPECT_TRUE(column.pillars.empty());
    // Even a figure of the column's own kind is refused, because without pillars there is no place
    // to put it.
    EXPECT_FALSE(column.CanMove(*column.PlayerViews[0]));
}

TEST_F(ColumnControllerTest, EmptyNormalColumn)
{
    ColumnController& column = Column({});
    // K is ID 10, a kind unrelated to anything in the column: an empty normal column takes any
    // figure while it has places.
    PlayerView& other = *Column({{'K'}}).PlayerViews[0];
    EXPECT_EQ(column.GetLastItem(), nullptr);
    EXPECT_TRUE(column.GetTopSameItems().empty());
    EXPECT_TRUE(column.CanMove(other));
    EXPECT_FALSE(column.IsFull());
    EXPECT_EQ(column.HasEmptyPos(), 4);
    // An empty column passes the same-kind check even for a total of 4, so a true result does not
    // prove that the column holds figures.
    EXPECT_TRUE(column.ChechIfSameIdItemsAreInColumn(4));
}

TEST_F(ColumnControllerTest, SpareColumnGrowsOneSegmentPerAddPillar)
{
    // A spare column starts with just its head, in the see-through material, and offers no place
    // until the first AddPillar.
    ColumnController& spare = Column({}, true);
    PlayerView& figure = *Column({{'A'}}).PlayerViews[0];
    EXPECT_FALSE(spare.CanMove(figure));
    EXPECT_EQ(spare.HasEmptyPos(), 0);
    ASSERT_TRUE(spare.pillarHeadObj.IsValid());
    auto* head = spare.pillarHeadObj.Get()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(head->GetMaterial()->name, "clarity");

    // The tick shows although CanMove has just refused the same figure. For a spare column not yet
    // grown, the marker and CanMove give different answers, so neither can stand in for the other.
    spare.ShowIsCanMove(figure.ID());
    EXPECT_TRUE(spare._yesTran.Get()->ActiveSelf());
    EXPECT_FALSE(spare._wrongTran.Get()->ActiveSelf());

    // The first call turns the existing head solid and gives one place. The result is the number
    // of places now available.
    EXPECT_EQ(spare.AddPillar(), 1);
    EXPECT_EQ(head->GetMaterial()->name, "stone");
    EXPECT_TRUE(spare.CanMove(figure));
    // One figure fills the single place, so the same kind is refused until the column grows again.
    spare.PlayerViews.push_back(&figure);
    EXPECT_FALSE(spare.CanMove(figure));
    EXPECT_EQ(spare.AddPillar(), 2);
    EXPECT_EQ(spare.AddPillar(), 3);
    EXPECT_EQ(spare.AddPillar(), 4);
    // Each growth slides the older segments up and puts a body segment at the bottom.
    EXPECT_NEAR(spare.pillarHeadObj.Get()->LocalPosition().y,
                engine::ProceduralMesh::PlatformHeight + 3 * engine::ProceduralMesh::SegmentHeight, 1e-4f);
    // The newest segment is last in the list but lowest in the world, so after growth the list
    // order is not the height order.
    EXPECT_NEAR(spare.pillars.back().Get()->LocalPosition().y, engine::ProceduralMesh::PlatformHeight, 1e-4f);
}

TEST_F(ColumnControllerTest, TopRunStopsAtOtherKindOrQuestion)
{
    struct Case {
        const char* name;
        std::vector<Figure> figures;
        std::vector<char> run;
    };
    const std::vector<Case> cases = {
        {"A,B,B,B gives the three B", {{'A'}, {'B'}, {'B'}, {'B'}}, {'B', 'B', 'B'}},
        {"question on top gives none", {{'B'}, {'B', true}}, {}},
        {"question below ends the run", {{'B', true}, {'B'}, {'B'}}, {'B', 'B'}},
        {"single figure", {{'C'}}, {'C'}},
    };
    for (const Case& c : cases) {
        ColumnController& column = Column(c.figures);
        // The run is collected from the top down and ends at the first figure that is hidden or of
        // another kind. A hidden top figure therefore gives an empty run, even above its own kind.
        const std::vector<PlayerView*>& run = column.GetTopSameItems();
        EXPECT_EQ(Kinds(run), c.run) << c.name;
        if (!run.empty()) {
            // The kinds in a run are equal and cannot show its order, so the first entry is
            // compared with the top figure itself.
            EXPECT_EQ(run.front(), column.GetLastItem()) << c.name;
        }
        // Both calls return the same list object, so a caller that keeps the reference across a
        // later call sees whatever the list holds then. Copy it to keep a run.
        EXPECT_EQ(&column.GetTopSameItems(), &run) << "the run is the column's own list";
    }
}

TEST_F(ColumnControllerTest, CanMoveAndIsFull)
{
    ColumnController& column = Column({{'A'}, {'A'}, {'B'}});
    PlayerView& a = *Column({{'A'}}).PlayerViews[0];
    PlayerView& b = *Column({{'B'}}).PlayerViews[0];
    EXPECT_FALSE(column.CanMove(a));
    EXPECT_TRUE(column.CanMove(b));
    EXPECT_FALSE(column.IsFull());
    // The fourth figure takes the last place. From here even a matching kind is refused, so
    // fullness outweighs kind.
    column.PlayerViews.push_back(&b);
    EXPECT_TRUE(column.IsFull());
    EXPECT_FALSE(column.CanMove(b));
    EXPECT_EQ(column.HasEmptyPos(), 0);
}

TEST_F(ColumnControllerTest, CompletionNeedsOneKindAndTheWholeCount)
{
    struct Case {
        std::vector<Figure> figures;
        int total;
        bool complete;
    };
    // The total must match the number of figures: four A complete a total of 4 but not of 5, and
    // three complete a total of 3. A hidden figure counts by its real kind.
    const std::vector<Case> cases = {
        {{{'A'}, {'A'}, {'A'}, {'A'}}, 4, true}, {{{'A'}, {'A'}, {'A'}, {'A'}}, 5, false},
        {{{'A'}, {'A'}, {'A'}}, 3, true},        {{{'A'}, {'A'}, {'B'}, {'A'}}, 4, false},
        {{{'A', true}, {'A'}}, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Column(c.figures).ChechIfSameIdItemsAreInColumn(c.total), c.complete)
            << c.figures.size() << " figures, total " << c.total;
    }
}

TEST_F(ColumnControllerTest, CapShowsOnCompletionAndHidesOnReset)
{
    ColumnController& column = Column({{'A'}});
    engine::Node* cap = column.pillarCapModel.Get();
    // The template has the cap inactive, so its being active afterwards is the work of this call,
    // which also puts it at height 1.58.
    column.ColumnIsComplete();
    EXPECT_TRUE(cap->ActiveSelf());
    EXPECT_EQ(cap->LocalPosition(), glm::vec3(0.0f, 1.58f, 0.0f));
    column.ResetPillerCap();
    EXPECT_FALSE(cap->ActiveSelf());
}

TEST_F(ColumnControllerTest, MarkersFollowKindAndFullness)
{
    struct Case {
        std::vector<Figure> figures;
        int playerID;
        bool yes;
    };
    // ID 1 is B: three B leave a place for it, four do not. ID 0 is refused by a B on top despite
    // three free places, and an empty column takes ID 5.
    const std::vector<Case> cases = {
        {{{'B'}, {'B'}, {'B'}}, 1, true},
        {{{'B'}, {'B'}, {'B'}, {'B'}}, 1, false},
        {{{'B'}}, 0, false},
        {{}, 5, true},
    };
    for (const Case& c : cases) {
        ColumnController& column = Column(c.figures);
        column.ShowIsCanMove(c.playerID);
        EXPECT_EQ(column._yesTran.Get()->ActiveSelf(), c.yes) << c.figures.size();
        EXPECT_EQ(column._wrongTran.Get()->ActiveSelf(), !c.yes) << c.figures.size();
        const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(column.GetPlayerAboveColumnPosition());
        // The tick's position is checked in the refusing cases too, so it has to be moved even
        // when the cross is the one shown.
        EXPECT_NEAR(column._yesTran.Get()->Position().y, screen.y + 20.0f, 1e-3f);
        column.HideMoveState();
        EXPECT_FALSE(column._yesTran.Get()->ActiveSelf());
        EXPECT_FALSE(column._wrongTran.Get()->ActiveSelf());
    }
}

TEST_F(ColumnControllerTest, RevealWalkUncoversSameKindQuestionsDownToAnotherKind)
{
    struct Case {
        const char* name;
        std::vector<Figure> figures;
        std::vector<bool> stillQuestion;
    };
    // The walk goes from the top down and reveals the top figure first. In the first case it
    // passes a visible B and still reaches the hidden A below, while in the other two a hidden
    // figure of another kind ends it.
    const std::vector<Case> cases = {
        {"Q(A), B, A reveals the bottom", {{'A', true}, {'B'}, {'A'}}, {false, false, false}},
        {"top question is revealed", {{'B', true}, {'A', true}}, {true, false}},
        {"walk stops at another kind", {{'A', true}, {'B', true}, {'A'}}, {true, true, false}},
    };
    for (const Case& c : cases) {
        ColumnController& column = Column(c.figures);
        column.CheckPlayerViewState();
        for (std::size_t i = 0; i < c.stillQuestion.size(); ++i) {
            EXPECT_EQ(column.PlayerViews[i]->Enum() == PlayerEnum::Question, c.stillQuestion[i]) << c.name << " " << i;
        }
    }
}

TEST_F(ColumnControllerTest, SlotAndHoverPointsUseTheColumnsPlace)
{
    ColumnController& column = Column({});
    // The column is moved after layout, so both points must be worked out from its current
    // position. Slot 2 is at 0.72 + 0.15 = 0.87 and the hover point 2 above the root.
    column.GetNode().SetPosition({3.0f, 0.0f, -2.0f});
    EXPECT_EQ(column.GetPlayerAllVacantPositionByIndex(2), glm::vec3(3.0f, 0.36f * 2 + 0.15f, -2.0f));
    EXPECT_EQ(column.GetPlayerAboveColumnPosition(), glm::vec3(3.0f, 2.0f, -2.0f));
}

} // namespace
