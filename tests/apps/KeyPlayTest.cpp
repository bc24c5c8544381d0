// Keyboard play: every key does what its button or a tap does. Each case plays the same lines twice on fresh
// games, once pressing buttons and tapping columns and once with keys, and the games must end alike.
#include "DrawnQuads.hpp"
#include "DriverFixture.hpp"
#include "GameReport.hpp"
#include "LevelBot.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/ui/KeyboardPlay.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Copies the compared fields out of a state reply. A field the reply lacks is kept as null, so a
// missing one still compares. The two ways of playing may run for different lengths (six key lines
// against two taps is 360 frames against 120), so a field that changes with time alone would break
// the comparison if added here.
nlohmann::json Snapshot(const nlohmann::json& state)
{
    nlohmann::json kept = nlohmann::json::object();
    for (const char* key : {"flow", "mode", "level", "cash", "stepBackCount", "addPillarCount", "hintCount", "hint",
                            "columns", "lifted", "panels", "video", "undoDepth"}) {
        kept[key] = state.value(key, nlohmann::json());
    }
    return kept;
}

// Boot replaces the whole game, so a node, button or keyboard pointer taken before a Boot must not
// be used after it; the tests look them up again in the new world.
class KeyPlay : public gs::test::DriverFixture {
protected:
    // A fresh game at `level` past the tutorial; started unless `start` is false.
    void Boot(int level, const std::string& screen = "390x844", bool start = true)
    {
        // The new driver is constructed before the assignment destroys the previous one, so for a
        // moment both exist.
        _driver = std::make_unique<gs::cli::Driver>();
        Send("set screen " + screen);
        Send("set date 2026-03-02");
        Send("set level " + std::to_string(level));
        Send("frames 10");
        // Written straight into the running game's preferences, and before the start click, so
        // that the level begins with the tutorial already counted as done.
        _driver->GetRuntime()->Prefs().SetInt("guide", 1);
        if (start) {
            Send("click startBtn");
            // Whatever loads late (the hint aid's widget) has arrived.
            Send("frames 40");
        }
    }

    // Sends the lines one by one with 60 frames after each, so that one move has played out before
    // the next line arrives. An empty list sends nothing but the state query, which is how a case
    // with no lines still gets a snapshot.
    nlohmann::json Play(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            Send(line);
            Send("frames 60");
        }
        return Snapshot(Send("state"));
    }

    // Reaches the keyboard handler through the start-up component. Neither pointer is checked, so
    // a game must have been booted first.
    Game::UI::KeyboardPlay& Keyboard() const
    {
        auto* startUp = _driver->GetRuntime()->World().FindObjectOfType<Game::GameStartBehaviour>(true);
        return *startUp->Keyboard();
    }
};

TEST_F(KeyPlay, EveryKeyDoesWhatItsButtonDoes)
{
    // `before` is played in both runs to set the scene; then run 0 plays `byHand` and run 1 plays
    // `byKey`.
    struct Case {
        const char* name;
        int level;
        std::vector<std::string> before;
        std::vector<std::string> byHand;
        std::vector<std::string> byKey;
    };
    const std::vector<std::string> move = {"tap-column 0", "tap-column 3"};
    // Columns count from 0 in tap-column but from 1 on the keys, so key 4 is tap-column 3. With
    // nothing focused the first right arrow lands on column 0: two of them reach column 1, and two
    // more after the pick reach column 3. A first left arrow lands on column 5 instead. In the
    // last case `byHand` is empty, so the keys must leave the game exactly as opening the shop
    // left it.
    const std::vector<Case> cases = {
        {"pick columns by label", 6, {}, {"tap-column 0", "tap-column 3"}, {"key 1", "key 4"}},
        {"lift and put back", 6, {}, {"tap-column 2", "tap-column 2"}, {"key 3", "key 3"}},
        {"arrows and enter",
         6,
         {},
         {"tap-column 1", "tap-column 3"},
         {"key right", "key right", "key enter", "key right", "key right", "key space"}},
        {"arrows wrap round", 6, {}, {"tap-column 5"}, {"key left", "key enter"}},
        {"step back by z", 6, move, {"click GamePlayHudView/stepBackButton"}, {"key z"}},
        {"step back by ctrl+z", 6, move, {"click GamePlayHudView/stepBackButton"}, {"key ctrl+z"}},
        {"step back by backspace", 6, move, {"click GamePlayHudView/stepBackButton"}, {"key backspace"}},
        {"step back with none to take", 6, {}, {"click GamePlayHudView/stepBackButton"}, {"key z"}},
        {"hint", 6, {}, {"click HintWidget/hintButton"}, {"key h"}},
        {"reset asks first", 6, move, {"click GamePlayHudView/resetButton"}, {"key r"}},
        {"esc opens the menu", 6, {}, {"click GamePlayHudView/menuButton"}, {"key esc"}},
        {"esc closes the top panel",
         6,
         {"click GamePlayHudView/menuButton"},
         {"click PlayersHudView/BackBtn"},
         {"key esc"}},
        {"keys under a panel reach nothing",
         6,
         {"click GamePlayHudView/shopButton"},
         {},
         {"key 1", "key z", "key r", "key h", "key right", "key enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the end by hand and index 1 the end by keys.
        nlohmann::json ends[2];
        for (int run = 0; run < 2; ++run) {
            Boot(c.level);
            Play(c.before);
            ends[run] = Play(run == 0 ? c.byHand : c.byKey);
        }
        // An expectation rather than an assertion, so one differing case does not stop the rest of
        // the table; the trace names the case.
        EXPECT_EQ(ends[1], ends[0]);
    }
}

// Takes a game from the start screen through a finished level into the next one, using Enter for
// both button presses in the second run.
TEST_F(KeyPlay, EnterStartsTheGameAndGoesToTheNextLevel)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "by hand" : "by key");
        Boot(3, "390x844", false);
        // The bot sends its lines through the fixture, so it and the test drive the same game and
        // may take turns.
        gs::soak::LevelBot bot([this](const std::string& line) { return Send(line); });
        // Boot left the game unstarted; the press must wait until the flow is ready for it, or it
        // would test nothing.
        bot.WaitForFlow(gs::soak::LevelBot::WaitFlow, 600);
        Send(run == 0 ? "click startBtn" : "key enter");
        bot.WaitForFlow(gs::soak::LevelBot::PlayFlow, 600);
        bot.FinishLevel();
        // The panel's button comes up once its entry has played.
        Send("frames 300");
        Send(run == 0 ? "click closeBtn" : "key enter");
        const nlohmann::json state = bot.WaitForFlow(gs::soak::LevelBot::PlayFlow, 900);
        // Level 3 finished leads to level 4. The default of 0 makes a reply without a level fail
        // as well.
        EXPECT_EQ(state.value("level", 0), 4);
    }
}

// Compares the buttons Tab visits with those the keyboard code lists as reachable, first on the
// bare level and then with the menu open, in both screen shapes.
TEST_F(KeyPlay, TabWalksTheButtonsOfTheTopPanelOnly)
{
    for (const char* screen : {"390x844", "844x390"}) {
        SCOPED_TRACE(screen);
        Boot(6, screen);
        // The empty string stands for opening nothing. Both passes use the same game, so the
        // second starts with whatever focus the first left behind.
        for (const char* open : {"", "click GamePlayHudView/menuButton"}) {
            SCOPED_TRACE(open);
            if (*open != '\0') {
                Play({open});
            }
            // Taken after the panel has opened, because the reachable set depends on which panel
            // is on top.
            const std::vector<engine::Button*> reachable = Game::UI::KeyboardPlay::ReachableButtons();
            ASSERT_FALSE(reachable.empty());
            std::set<engine::Button*> seen;
            // One Tab per reachable button. With three buttons, three presses must visit all
            // three, the fourth returns to the first, and Shift+Tab from there wraps back to the
            // third.
            for (std::size_t i = 0; i < reachable.size(); ++i) {
                Send("key tab");
                ASSERT_NE(Keyboard().FocusedButton(), nullptr);
                seen.insert(Keyboard().FocusedButton());
            }
            // Sets are compared, so the order within the round does not matter here; the first and
            // last places are checked just below.
            EXPECT_EQ(seen, std::set<engine::Button*>(reachable.begin(), reachable.end()));
            // Round again to the first, and back by Shift+Tab.
            Send("key tab");
            EXPECT_EQ(Keyboard().FocusedButton(), reachable.front());
            Send("key shift+tab");
            EXPECT_EQ(Keyboard().FocusedButton(), reachable.back());
            if (*open != '\0') {
                // Nothing of the play panel under the menu is among them.
                engine::Node* hud = _driver->GetRuntime()->World().FindNode("GamePlayHudView");
                for (engine::Button* button : reachable) {
                    // Climbs from the button's own node to the root, so a button at any depth
                    // under the play panel is caught.
                    for (const engine::Node* node = &button->GetNode(); node != nullptr; node = node->Parent()) {
                        EXPECT_NE(node, hud) << button->GetNode().Name();
                    }
                }
            }
        }
    }
}

// Opens the shop by a click in run 0, and in run 1 by tabbing to the same button and pressing
// Enter.
TEST_F(KeyPlay, EnterPressesTheFocusedButton)
{
    nlohmann::json ends[2];
    for (int run = 0; run < 2; ++run) {
        Boot(6);
        if (run == 0) {
            ends[run] = Play({"click GamePlayHudView/shopButton"});
            continue;
        }
        // Looked up after Boot, since the button belongs to this run's world.
        engine::Button* shop = _driver->GetRuntime()
                                   ->World()
                                   .FindNode("GamePlayHudView")
                                   ->Find("shopButton")
                                   ->GetComponent<engine::Button>();
        // The bound of 40 presses ends the search if Tab does not reach the button; the assertion
        // after it then reports that instead of looping forever.
        for (int i = 0; i < 40 && Keyboard().FocusedButton() != shop; ++i) {
            Send("key tab");
        }
        ASSERT_EQ(Keyboard().FocusedButton(), shop);
        ends[run] = Play({"key enter"});
    }
    EXPECT_EQ(ends[1], ends[0]);
    // Equal ends would also come from two runs in which nothing opened, so the shop must really be
    // among the panels.
    EXPECT_NE(ends[1]["panels"].dump().find("ShopHudView"), std::string::npos);
}

// The screen rectangles of the quads drawn for graphics below `root`.
std::vector<engine::Rect> QuadsUnder(const engine::InterfaceBatch& batch, const engine::Node* root)
{
    std::vector<engine::Rect> rects;
    const auto& graphics = batch.QuadGraphics();
    const auto& vertices = batch.Vertices();
    // Each quad owns six consecutive vertices: quad 2 uses 12 to 17 and needs at least 18 in the
    // list. A quad whose vertices are not all there is left out.
    for (std::size_t q = 0; q < graphics.size() && (q + 1) * 6 <= vertices.size(); ++q) {
        bool under = false;
        // A quad without a graphic has no node to climb from and counts as outside. A null `root`
        // matches nothing either, so the result is then empty.
        for (const engine::Node* node = graphics[q] != nullptr ? &graphics[q]->GetNode() : nullptr; node != nullptr;
             node = node->Parent()) {
            under = under || node == root;
        }
        if (!under) {
            continue;
        }
        // Both corners start at the opposite extreme, so the first vertex replaces them. It has to
        // be lowest() and not min(), which for a float is the smallest positive value.
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (std::size_t v = q * 6; v < q * 6 + 6; ++v) {
            low = glm::min(low, vertices[v].position);
            high = glm::max(high, vertices[v].position);
        }
        rects.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return rects;
}

TEST_F(KeyPlay, LabelsAndTheFocusRingShowWhileTheKeyboardIsInUse)
{
    // Kept outside the loop so that the font is loaded once and serves both screens.
    engine::GlyphAtlas atlas;
    for (const auto& [screen, width, height] :
         {std::tuple{"390x844", 390.0f, 844.0f}, std::tuple{"844x390", 844.0f, 390.0f}}) {
        SCOPED_TRACE(screen);
        Boot(6, screen);
        if (!atlas.IsLoaded()) {
            ASSERT_TRUE(atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf"));
        }
        engine::InterfaceBatch batch(atlas);
        const std::vector<glm::vec2> columns = gs::app::GameReport::ColumnScreenPoints();
        // The ring checks below index columns 0 to 2.
        ASSERT_GE(columns.size(), 4u);
        engine::World& world = _driver->GetRuntime()->World();
        // Nothing of it before a key.
        engine::Node* overlay = world.FindNode(Game::UI::KeyboardPlay::OverlayName);
        // The overlay node may not exist before the first key; if it does, it must draw nothing.
        if (overlay != nullptr) {
            batch.Build();
            EXPECT_TRUE(QuadsUnder(batch, overlay).empty());
        }

        // Two presses from no focus put the ring on the second column, `columns[1]`.
        Send("key right");
        Send("key right");
        Send("frames 2");
        overlay = world.FindNode(Game::UI::KeyboardPlay::OverlayName);
        ASSERT_NE(overlay, nullptr);
        // The ring check further down reads the same batch without building it again, so it relies
        // on this call having filled it.
        const gs::test::DrawnQuads drawn = gs::test::DrawnQuads::Of(batch, atlas);
        for (std::size_t place = 0; place < columns.size(); ++place) {
            SCOPED_TRACE(place);
            engine::Node* label = overlay->Find(Game::UI::KeyboardPlay::LabelPrefix + std::to_string(place));
            ASSERT_NE(label, nullptr);
            const engine::Rect area = label->GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_TRUE(drawn.InkedIn(area));
            // Under its own column, and on screen.
            const glm::vec2 middle = gs::test::DrawnQuads::Middle(area);
            // Screen y grows upwards here, so a label under its column has the smaller y. Sideways
            // it may be off by at most its own width.
            EXPECT_LT(middle.y, columns[place].y);
            EXPECT_NEAR(middle.x, columns[place].x, area.width);
            EXPECT_GE(area.y, 0.0f);
            EXPECT_LE(area.XMax(), width);
            EXPECT_LE(area.YMax(), height);
        }
        // The ring: four edges round the second column only.
        const std::vector<engine::Rect> ring = QuadsUnder(batch, overlay->Find(Game::UI::KeyboardPlay::RingName));
        ASSERT_EQ(ring.size(), 4u);
        glm::vec2 low(std::numeric_limits<float>::max());
        glm::vec2 high(std::numeric_limits<float>::lowest());
        for (const engine::Rect& edge : ring) {
            low = glm::min(low, glm::vec2(edge.x, edge.y));
            high = glm::max(high, glm::vec2(edge.XMax(), edge.YMax()));
        }
        // The box around all four edges. The focused column's point must lie in it and its
        // neighbours' points outside, which fails both for a misplaced ring and for one that is
        // too wide.
        const engine::Rect around{low.x, low.y, high.x - low.x, high.y - low.y};
        EXPECT_TRUE(gs::test::DrawnQuads::Holds(around, columns[1]));
        EXPECT_FALSE(gs::test::DrawnQuads::Holds(around, columns[0]));
        EXPECT_FALSE(gs::test::DrawnQuads::Holds(around, columns[2]));

        // Nothing of it over a panel that covers the board.
        Send("click GamePlayHudView/menuButton");
        Send("frames 30");
        // A batch keeps the quads of its last build, so it is rebuilt after each change before it
        // is read.
        batch.Build();
        EXPECT_TRUE(QuadsUnder(batch, overlay).empty());
        Send("click PlayersHudView/BackBtn");
        Send("frames 30");
        batch.Build();
        // The driver's clicks on the menu and back buttons do not end keyboard use: the labels
        // return once the panel closes. The pointer tap below does end it.
        EXPECT_FALSE(QuadsUnder(batch, overlay).empty());

        // A touch puts it all away.
        Send("tap 2 2");
        Send("frames 2");
        batch.Build();
        EXPECT_TRUE(QuadsUnder(batch, overlay).empty());
    }
}

// Needs no game: it checks the key parser and the mapping between labels and columns directly.
TEST(KeyNames, ReadAsTheDriverAndThePageWriteThem)
{
    struct Case {
        const char* text;
        bool ok;
        engine::Key key;
        bool ctrl;
        bool shift;
    };
    // Letters, names and modifiers are read in either case. Empty text, a modifier with no key
    // after it, an unknown name and a punctuation mark are refused; the key in those rows is a
    // filler that is not compared.
    const Case cases[] = {
        {"a", true, engine::Key::A, false, false},
        {"Z", true, engine::Key::Z, false, false},
        {"0", true, engine::Key::Digit0, false, false},
        {"9", true, engine::Key::Digit9, false, false},
        {"ctrl+z", true, engine::Key::Z, true, false},
        {"Shift+Tab", true, engine::Key::Tab, false, true},
        {"esc", true, engine::Key::Escape, false, false},
        {"Escape", true, engine::Key::Escape, false, false},
        {"enter", true, engine::Key::Enter, false, false},
        {"backspace", true, engine::Key::Backspace, false, false},
        {"", false, {}, false, false},
        {"ctrl+", false, {}, false, false},
        {"f1", false, {}, false, false},
        {"!", false, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::KeyEvent> key = engine::ParseKey(c.text);
        // Stops before the dereference below when the parser refuses a name it should accept.
        ASSERT_EQ(key.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*key, (engine::KeyEvent{c.key, c.ctrl, c.shift}));
        }
    }
    // Column labels skip the three keys that are buttons, and every label picks its own column.
    for (int place = 0; place < 33; ++place) {
        const std::string label = Game::UI::KeyboardPlay::ColumnLabel(place);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label.find_first_of("HRZ"), std::string::npos);
        EXPECT_EQ(Game::UI::KeyboardPlay::ColumnOfKey(engine::ParseKey(label)->key), place) << label;
    }
    // Place 33 is the first past the end and gets an empty label; H is a button's key and finds no
    // column.
    EXPECT_EQ(Game::UI::KeyboardPlay::ColumnLabel(33), "");
    EXPECT_FALSE(Game::UI::KeyboardPlay::ColumnOfKey(engine::Key::H));
}

} // namespace
