// The notice strip as the player meets it: the store's problems in the game's words, one at a time and once each,
// readable over every screen, gone after a few seconds or a tap on it, and never in the way of the board.
#include "PanelFixture.hpp"

#include "GameReport.hpp"

#include "game/level/PlayerController.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/PlayerNotices.hpp"
#include "game/ui/PlayerNoticeView.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::PrefsProblem;
using Game::Managers::PlayerNotices;

// Tests drive a booted game by frames, store problems, raised lines, button presses and taps, then
// read the result back from the live node tree or the draw list. The helpers below need a game
// started first, by Boot or Play, because they reach through the root and the runtime.
class PlayerNoticeTest : public gs::test::PanelFixture {
protected:
    Game::UI::PlayerNoticeView& Strip() const { return ViewOf<Game::UI::PlayerNoticeView>(); }
    PlayerNotices& Notices() const { return *Root()->Get<PlayerNotices>(); }
    // The line on screen, as the strip shows it.
    std::string Shown() const
    {
        // Found by name even while hidden, so activity is checked separately. An empty result
        // stands for a missing strip, a hidden one or one without an active text, which lets tests
        // compare with "" once a notice has gone.
        engine::Node* strip = runtime->World().FindNode("noticeStrip", true);
        if (strip == nullptr || !strip->ActiveInHierarchy()) {
            return {};
        }
        const auto* text = strip->GetComponentInChildren<engine::Text>(false);
        return text != nullptr ? std::string(text->GetText()) : std::string();
    }
    std::string ReadFile(const std::string& relative) const
    {
        // Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string
        // rather than an error.
        std::ifstream in(folder.Root() / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::Rect StripRect() const
    {
        // Nothing is checked for null here, so the strip must exist; callers first assert that a
        // line is showing.
        return runtime->World().FindNode("noticeStrip", true)->GetComponent<engine::RectTransform>()->WorldRect();
    }
    // Counts sixty frames to the second. The added frame makes up for the cast's truncation and
    // steps past the limit: 2.5 seconds give 151 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0) + 1); }
};

TEST_F(PlayerNoticeTest, StoreProblemsReachThePlayerOneAtATimeAndEachKindOnce)
{
    const Game::Domain::GameModel model = ModelAt(6, 350);
    Boot(&model);
    engine::PrefsStore& store = runtime->Prefs();
    // Both problems are noted before a frame runs, so one has to wait behind the other, and the
    // order of noting decides which shows first.
    store.NoteProblem(PrefsProblem::RestoredFromDamaged);
    store.NoteProblem(PrefsProblem::SaveFailed);
    Frames(10);
    EXPECT_EQ(Shown(), PlayerNotices::TextOf(PrefsProblem::RestoredFromDamaged)) << "over the start screen";

    // Saving keeps failing: the player hears it once, not at every save.
    store.NoteProblem(PrefsProblem::SaveFailed);
    // At this point this kind is on screen and SaveFailed is still waiting, so the repeats cover
    // both a shown and a queued problem.
    store.NoteProblem(PrefsProblem::RestoredFromDamaged);
    Seconds(Strip().ShowSeconds);
    EXPECT_EQ(Shown(), PlayerNotices::TextOf(PrefsProblem::SaveFailed));
    store.NoteProblem(PrefsProblem::SaveFailed);
    Seconds(Strip().ShowSeconds);
    EXPECT_EQ(Shown(), "") << "gone on its own, and nothing repeats";
    // A further full showing time with an empty strip proves that no repeat was queued behind the
    // last line.
    Seconds(Strip().ShowSeconds);
    EXPECT_EQ(Shown(), "");

    // A line raised while the same one shows or waits is not shown twice.
    Notices().Raise("第7关无法载入，已跳到第8关");
    Notices().Raise("第7关无法载入，已跳到第8关");
    Frames(2);
    EXPECT_EQ(Shown(), "第7关无法载入，已跳到第8关");
    // Two equal lines were raised with no frame between them. One is now on screen, so an empty
    // queue means the second was dropped, not postponed.
    EXPECT_EQ(Notices().Waiting(), 0u);
    Seconds(Strip().ShowSeconds);
    EXPECT_EQ(Shown(), "");
}

TEST_F(PlayerNoticeTest, ATapOnTheStripClosesItAndGoesNoFurtherWhileTheBoardStillPlays)
{
    Play(ModelAt(3, 0));
    auto& manager = *Root()->Get<Game::Managers::GameManager>();
    Notices().Raise(PlayerNotices::TextOf(PrefsProblem::HeldByAnotherGame));
    Frames(2);
    ASSERT_FALSE(Shown().empty());
    const engine::Rect strip = StripRect();
    const glm::vec2 middle(strip.x + strip.width / 2.0f, strip.y + strip.height / 2.0f);
    // The hit test runs at the very point tapped next, so a failure tells whether the strip missed
    // the tap or received it and stayed open.
    const engine::Graphic* hit = engine::EventSystem::Current()->Raycast(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode().Name(), "noticeStrip") << "the strip takes the taps on it";
    runtime->Input().Tap(middle);
    Frames(2);
    EXPECT_EQ(Shown(), "") << "a tap on the strip closes it";
    // A view held by the player controller is the sign of a lifted figure. The lambda reads it
    // afresh at each call, so the same check serves before and after the column tap.
    const auto lifted = [&manager] { return manager.Player != nullptr && manager.Player->View != nullptr; };
    EXPECT_FALSE(lifted()) << "and does not reach the board below";

    Notices().Raise(PlayerNotices::TextOf(PrefsProblem::StorageFull));
    Frames(2);
    const std::vector<glm::vec2> columns = gs::app::GameReport::ColumnScreenPoints();
    ASSERT_FALSE(columns.empty());
    const engine::Graphic* under = engine::EventSystem::Current()->Raycast(columns.front());
    // No hit at all is fine too: it means no interface graphic covers the column. What matters is
    // that the strip doesn't.
    EXPECT_TRUE(under == nullptr || under->GetNode().Name() != "noticeStrip");
    runtime->Input().Tap(columns.front());
    Frames(2);
    EXPECT_TRUE(lifted()) << "a tap on a column lifts its figures";
    EXPECT_EQ(Shown(), PlayerNotices::TextOf(PrefsProblem::StorageFull)) << "and leaves the notice alone";
}

// A challenge whose layout file is damaged: the player is told and plays the normal level on.
TEST_F(PlayerNoticeTest, ADamagedChallengeLayoutLeadsBackToTheNormalLevel)
{
    nlohmann::json catalog = nlohmann::json::parse(ReadFile("catalog.json"));
    for (auto& asset : catalog["assets"]) {
        const std::string address = asset.value("address", "");
        // Nine characters starting with "Level10" selects addresses such as "Level1003", while
        // "Level10" and "Level100" are too short and keep their files.
        if (address.size() == 9 && address.starts_with("Level10")) {
            asset["file"] = "levels/Broken.json";
        }
    }
    folder.Write("catalog.json", catalog.dump());
    // The array and the object are never closed, so parsing this layout must fail. Both files are
    // written before Play, so the game starts on the altered folder.
    folder.Write("levels/Broken.json", "{\"nodes\": [");
    Play(ModelAt(5, 0));
    Press(engine::EventSystem::FindButton("GamePlayHudView/specialModelBtn"));
    Frames(2);
    Press(engine::EventSystem::FindButton("SpecialLevelOpenTip/SpecialOpenBtn"));
    // Leaves time for the load to fail and for the game to return to play.
    Frames(20);
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState") << "back in play, not stuck loading";
    EXPECT_EQ(GameDataManager::Instance().GameModelType(), ::GameModelType::Level);
    EXPECT_EQ(Shown(), PlayerNotices::ChallengeDamaged());
    const auto* back = engine::EventSystem::FindButton("GamePlayHudView/backModelBtn");
    EXPECT_TRUE(back == nullptr || !back->GetNode().ActiveInHierarchy()) << "the HUD shows the normal level's buttons";
    const std::vector<glm::vec2> columns = gs::app::GameReport::ColumnScreenPoints();
    ASSERT_FALSE(columns.empty());
    runtime->Input().Tap(columns.front());
    Frames(2);
    auto& manager = *Root()->Get<Game::Managers::GameManager>();
    EXPECT_TRUE(manager.Player != nullptr && manager.Player->View != nullptr) << "the board takes taps";
}

// Measured on the draw list: the glyphs' spacing is the em the player reads, the strip's colour what lies behind it.
TEST_F(PlayerNoticeTest, TheStripIsReadableAndOnTopOnEveryScreenShape)
{
    engine::GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf"));
    engine::InterfaceBatch batch{atlas};
    const glm::ivec2 screens[] = {{390, 844}, {1920, 1080}, {1536, 2048}};
    const std::string longest = std::string(PlayerNotices::TextOf(PrefsProblem::StorageFull));
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // Set before the game starts, so the interface is laid out for this shape from its first
        // frame.
        engine::Screen::SetSize(screen.x, screen.y);
        Play(ModelAt(5, 0));
        Notices().Raise(longest);
        Frames(2);
        ASSERT_EQ(Shown(), longest);
        const engine::Rect strip = StripRect();
        EXPECT_TRUE(strip.x >= 0.0f && strip.y >= 0.0f && strip.x + strip.width <= static_cast<float>(screen.x) &&
                    strip.y + strip.height <= static_cast<float>(screen.y));

        batch.Build();
        Frames(3);
        batch.Build();
        const auto& vertices = batch.Vertices();
        const auto* label = runtime->World().FindNode("noticeStrip", true)->GetComponentInChildren<engine::Text>();
        const glm::vec4 ink = label->color;
        // The strip's picture: the last picture quad drawn; only the notice's glyphs come after it.
        std::size_t stripAt = vertices.size();
        // Later draws overwrite the index, leaving the last picture's first vertex. The starting
        // value, one past the end, means none was found and is caught by the assertion below.
        for (const engine::InterfaceDraw& draw : batch.Draws()) {
            if (draw.source == engine::InterfaceDraw::Source::Picture) {
                stripAt = draw.first;
            }
        }
        ASSERT_LT(stripAt, vertices.size());
        std::vector<glm::vec2> glyphs;
        // A quad is six vertices, so the first step skips the strip's own. With the strip at 600
        // and 672 vertices in all, quads 606 to 666 are read: eleven glyphs.
        for (std::size_t at = stripAt + 6; at + 5 < vertices.size(); at += 6) {
            ASSERT_EQ(vertices[at].color, ink) << "nothing but the notice is drawn over the strip";
            // Taking the minimum over all six vertices gives the quad's low corner without relying
            // on their order.
            glm::vec2 low = vertices[at].position;
            for (std::size_t k = 1; k < 6; ++k) {
                low = glm::min(low, vertices[at + k].position);
            }
            glyphs.push_back(low);
            EXPECT_TRUE(low.x >= strip.x && low.x <= strip.x + strip.width && low.y >= strip.y &&
                        low.y <= strip.y + strip.height)
                << "the glyph at " << low.x << "," << low.y << " lies within the strip";
        }
        ASSERT_GE(glyphs.size(), 10u);
        // Every character of the line is one em wide: the pen's step along the first line is the em.
        float em = 0.0f;
        int steps = 0;
        for (std::size_t i = 1; i < glyphs.size(); ++i) {
            // Glyphs whose low corner is within two pixels of the first one's height count as the
            // first line; a wrapped line lies further off. Low corners at x 100, 116 and 132 give
            // two steps and an em of 16.
            if (std::abs(glyphs[i].y - glyphs[0].y) < 2.0f) {
                em += glyphs[i].x - glyphs[i - 1].x;
                ++steps;
            }
        }
        ASSERT_GT(steps, 0);
        em /= static_cast<float>(steps);
        EXPECT_GE(em, 12.0f) << "the em in screen pixels";

        const glm::vec4 ground = vertices[stripAt].color;
        // Exactly opaque: with any transparency the colour behind would show through, and the
        // contrast computed below would not be what the player sees.
        EXPECT_EQ(ground.a, 1.0f) << "the strip hides what lies behind it";
        const auto luminance = [](const glm::vec4& colour) {
            const auto channel = [](float c) {
                // Undoes the sRGB curve, since luminance is a weighted sum of linear light, not of
                // stored colour values.
                return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
            };
            return 0.2126f * channel(colour.r) + 0.7152f * channel(colour.g) + 0.0722f * channel(colour.b);
        };
        const float light = std::max(luminance(ink), luminance(ground));
        const float dark = std::min(luminance(ink), luminance(ground));
        // The small offset keeps the ratio finite on pure black. White on black gives 1.05 / 0.05
        // = 21; luminances of 1 and 0.18 give about 4.57 and just pass.
        EXPECT_GE((light + 0.05f) / (dark + 0.05f), 4.5f);
        // Ends this game so that the next shape starts a new one, with no notice left over from
        // this round.
        runtime.reset();
    }
}

} // namespace
