// Level 2's move markers: on a lift every other column shows a tick or a cross picture, drawn in screen space just
// above the column's hover point, on a 16:9 and a 19.5:9 screen.
#include "FlowFixture.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/states/GamePlayState.hpp"

#include <engine/asset/Picture.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

// The corners stay in the batch's own vertex coordinates, which the test compares directly with
// the camera's screen points.
struct DrawnMarker {
    std::string picture;
    glm::vec2 low, high;
};

// Reads the batch as last built, so call Build first. Other interface pictures are skipped by
// name, and a draw holding several markers yields one entry per quad.
std::vector<DrawnMarker> Markers(const engine::InterfaceBatch& batch)
{
    std::vector<DrawnMarker> found;
    for (const engine::InterfaceDraw& draw : batch.Draws()) {
        if (draw.source != engine::InterfaceDraw::Source::Picture || draw.picture == nullptr ||
            draw.picture->Name().find("marker_") == std::string::npos) {
            continue;
        }
        // A quad is six vertices in a row. With first 12 and count 12 the loop visits 12 and 18,
        // and an incomplete group at the end of a draw is left out.
        for (std::uint32_t quad = draw.first; quad + 6 <= draw.first + draw.count; quad += 6) {
            // The box starts inside out, so the first vertex replaces both corners and the rest
            // can only widen it.
            DrawnMarker marker{draw.picture->Name(), glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (std::uint32_t v = quad; v < quad + 6; ++v) {
                marker.low = glm::min(marker.low, batch.Vertices()[v].position);
                marker.high = glm::max(marker.high, batch.Vertices()[v].position);
            }
            found.push_back(marker);
        }
    }
    return found;
}

class MoveMarkerTest : public gs::test::FlowFixture {};

TEST_F(MoveMarkerTest, EachMarkerDrawsItsPictureAboveItsColumn)
{
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340)}) {
        SCOPED_TRACE(screen.y);
        // The previous pass's runtime is dropped before the screen size changes, so each size is
        // tested on a boot of its own.
        runtime.reset();
        engine::Screen::SetSize(screen.x, screen.y);
        Game::Domain::GameModel model;
        model.Level = 2;
        model.TrulyLevel = 2;
        Boot(&model);
        Frames(10);
        ASSERT_TRUE(engine::EventSystem::FindButton("startBtn")->Press());
        Frames(10);
        auto* play = dynamic_cast<Game::States::GamePlayState*>(States().Current());
        ASSERT_NE(play, nullptr);
        auto* board = Root()->Get<Game::Level::LevelView>();
        // Column 0 holds A B C A bottom to top: its A is lifted; column 1 (B on top) refuses it, the empty ones take
        // it.
        play->TapColumn(board->Columns()[0]);
        Frames(3);

        engine::GlyphAtlas atlas;
        engine::InterfaceBatch batch(atlas);
        // Builds and frames alternate four times before the build that is measured, so work begun
        // by one build has frames to finish in.
        for (int frame = 0; frame < 4; ++frame) {
            batch.Build();
            Frames(1);
        }
        batch.Build();
        const std::vector<DrawnMarker> drawn = Markers(batch);
        // The lifted figure's own column gets no marker. This count, together with the search
        // below finding one near each column, rules out extra markers elsewhere.
        ASSERT_EQ(drawn.size(), board->Columns().size() - 1) << "one marker over every other column";
        engine::Camera* camera = engine::Camera::Main();
        for (std::size_t c = 1; c < board->Columns().size(); ++c) {
            const Game::Level::ColumnController& column = *board->Columns()[c];
            const glm::vec3 point = camera->WorldToScreenPoint(column.GetPlayerAboveColumnPosition());
            // The marker stands on its bottom centre, 20 units above the projected hover point.
            // Screen y grows upwards here, so low.y is the bottom edge.
            const glm::vec2 expected(point.x, point.y + 20.0f);
            // Emptiness is enough to tell the answer because no other column in this level has an
            // A on top. A level with a matching top figure would need the kind compared too.
            const bool takes = column.GetLastItem() == nullptr;
            bool found = false;
            for (const DrawnMarker& marker : drawn) {
                const glm::vec2 bottomCentre((marker.low.x + marker.high.x) * 0.5f, marker.low.y);
                if (glm::distance(bottomCentre, expected) < 2.0f) {
                    found = true;
                    EXPECT_NE(marker.picture.find(takes ? "marker_yes" : "marker_wrong"), std::string::npos)
                        << "column " << c << " shows " << marker.picture;
                    EXPECT_GT(marker.high.x - marker.low.x, 30.0f) << "a picture the player can see";
                }
            }
            EXPECT_TRUE(found) << "no marker drawn above column " << c;
        }

        // The next tap puts the figure back and hides them all.
        play->TapColumn(board->Columns()[0]);
        Frames(3);
        // Markers reads the last build, so without a new one it would still report the markers
        // from before the tap.
        batch.Build();
        EXPECT_TRUE(Markers(batch).empty());
    }
}

} // namespace
