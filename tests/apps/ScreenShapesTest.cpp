// Every screen shape a player has, from a tall phone to a 4K window: the solver's moves played by taps on one
// level of every board shape, with the panel's and the board's screen rects checked at every tap and frame; and
// screens that change shape mid-level (a move, a panel, the shop, a challenge).
#include "Driver.hpp"
#include "GameReport.hpp"
#include "LevelBot.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/GameModel.hpp"
#include "game/guide/Guide.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/BoardFraming.hpp"

#include <engine/asset/ContentRoot.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/physics/Physics.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The name is free text for traces and for printed parameters. The test names are built from width
// and height instead, so a name here may hold spaces, colons and commas.
struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// googletest finds this overload by the argument's namespace and uses it wherever it prints a
// parameter; without it a struct like this would be shown as raw bytes.
void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.name;
}

// Pixels as the game sees them (CSS pixels times the device ratio where that is 1).
constexpr ScreenCase Screens[] = {
    {"small phone 320x480", 320, 480},
    {"phone 390x844", 390, 844},
    {"tall phone 9:21", 1080, 2520},
    {"landscape phone 844x390", 844, 390},
    {"landscape phone 21:9", 2520, 1080},
    {"tablet portrait 1536x2048", 1536, 2048},
    {"tablet landscape 2048x1536", 2048, 1536},
    {"desktop 1280x800", 1280, 800},
    {"desktop 1920x1080", 1920, 1080},
    {"ultra-wide 2560x1080", 2560, 1080},
    {"4K 3840x2160", 3840, 2160},
};

// The first level of every board shape (column count, with or without a spare column) among the shipped levels.
constexpr int ShapeLevels[] = {1, 2, 4, 5, 6, 7, 8, 10, 16, 37, 61, 66, 86, 87, 111, 116, 136, 137, 161, 166};

// The slack is in pixels and forgives rounding in the layout: an edge at -0.4 still counts as
// inside, one at -0.6 does not.
bool Inside(const engine::Rect& inner, float width, float height, float slack = 0.5f)
{
    return inner.x >= -slack && inner.y >= -slack && inner.XMax() <= width + slack && inner.YMax() <= height + slack;
}

// Wholly beyond the screen is not shown: the add-pillar button of a board without a spare column is parked below the
// screen's corner, with its caption and count.
bool Beyond(const engine::Rect& r, float width, float height)
{
    // Touching the border from outside counts as beyond, so a rectangle ending exactly at x = 0 is
    // skipped. One that straddles the border is not beyond; the callers then hold it to Inside,
    // where it fails.
    return r.XMax() <= 0.0f || r.YMax() <= 0.0f || r.x >= width || r.y >= height;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    // The width of the shared strip, negative when the two are apart. Both w and h must exceed
    // half a pixel, so neighbours that share an edge or overlap by rounding pass: spans 0..100 and
    // 99.6..200 give w = 0.4, which is no overlap.
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

bool Contains(const engine::Rect& r, glm::vec2 p)
{
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

std::string Describe(const engine::Rect& r)
{
    std::ostringstream out;
    out << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return out.str();
}

std::string PathOf(const engine::Node& node)
{
    std::string path = node.Name();
    // Climbs until the node at hand has no parent, so the topmost ancestor's name is left out:
    // root/A/B gives "A/B". A node that is itself the root still gives its own name.
    for (const engine::Node* at = node.Parent(); at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    return path;
}

// Drives a whole game through text commands. Send passes a command on as it is; Checked adds the
// layout checks, and the bot is wired to Checked, so solving and playing a level is also what
// tests it. A test may call Start several times, each time with a fresh driver and bot.
class ScreenShapes : public ::testing::Test {
protected:
    // The lines in before run ahead of the screen size, the level and the first frame, for
    // settings the game must already find when it starts running. With tutorial left false, the
    // guide is marked as done before the bot starts the level.
    void Start(int width, int height, int level, const std::vector<std::string>& before = {}, bool tutorial = false)
    {
        _driver = std::make_unique<gs::cli::Driver>();
        for (const std::string& line : before) {
            Send(line);
        }
        Send("set screen " + std::to_string(width) + "x" + std::to_string(height));
        Send("set level " + std::to_string(level));
        // The first level's tutorial plays on its own overlay; here it is taken as done.
        Send("frames 1");
        if (!tutorial) {
            _driver->GetRuntime()->Prefs().SetInt("guide", 1);
        }
        // The bot has no driver of its own: what it sends comes back through Checked. The lambda
        // holds this, so the bot must not outlive the fixture.
        _bot = std::make_unique<gs::soak::LevelBot>([this](const std::string& line) { return Checked(line); });
        _bot->SetDropFrames(6);
        _bot->StartLevel();
        // The atlas only serves to measure text, and one load lasts for the whole test however
        // often Start is called. If the font cannot be loaded, CheckFrame leaves out the text
        // fitting check and keeps the others.
        if (!_atlas.IsLoaded()) {
            _atlas.Load(engine::ContentRoot::Get() / "fonts/NotoSansSC-Subset.otf");
        }
    }

    void TearDown() override
    {
        // The bot goes first because its commands end in the driver. The screen size is static and
        // would outlive both, so it is reset last, or the next test would inherit this one's
        // shape.
        _bot.reset();
        _driver.reset();
        engine::Screen::Reset();
    }

    // A reply that is not JSON makes parse throw, which googletest reports as a failure of the
    // running test.
    nlohmann::json Send(const std::string& line) { return nlohmann::json::parse(_driver->Execute(line)); }

    // Every command of the bot, with the checks before each tap and after each frame.
    nlohmann::json Checked(const std::string& line)
    {
        std::istringstream in(line);
        std::string name;
        in >> name;
        // A run of frames is split into single ones, so a layout that is wrong for just one frame
        // in the middle of an animation is caught too. The reply returned is that of the last
        // frame.
        if (name == "frames") {
            int count = 0;
            in >> count;
            nlohmann::json result;
            for (int i = 0; i < count; ++i) {
                result = Send("frames 1");
                CheckFrame();
            }
            // With a count of zero the loop sends nothing, so an empty run is sent to give the
            // caller a real reply.
            return result.is_null() ? Send("frames 0") : result;
        }
        // The point is checked before the tap goes out, while the board and panel are still as the
        // tap will meet them.
        if (name == "tap-column") {
            int index = -1;
            in >> index;
            CheckTapPoint(index);
        }
        nlohmann::json result = Send(line);
        CheckFrame();
        return result;
    }

    // Gives null for a hidden panel as well as for a missing one; the callers then skip their
    // panel checks instead of failing.
    engine::Node* Hud() const
    {
        engine::Node* hud = _driver->GetRuntime()->World().FindNode("GamePlayHudView", true);
        return hud != nullptr && hud->ActiveInHierarchy() ? hud : nullptr;
    }

    // True only in the state the bot names as its play flow. Each step on the way is tested for
    // null, so it can be asked while the game has no state yet.
    bool Playing() const
    {
        Game::GameLanch* lanch = Game::GameLanch::Instance();
        return lanch != nullptr && lanch->StateManager() && lanch->StateManager()->Current() != nullptr &&
               lanch->StateManager()->Current()->TypeName() == gs::soak::LevelBot::PlayFlow;
    }

    // A full-screen widget of the panel (a challenge dialog) is open: it takes the board's taps on purpose.
    static bool ModalOpen(engine::Node& hud)
    {
        // One graphic that takes taps and covers at least 90% of the screen both ways is enough.
        // On 390x844 that is 351 by 759.6 pixels; a bar across the full width but only 100 high
        // does not count.
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        for (auto* graphic : hud.GetComponentsInChildren<engine::Graphic>(false)) {
            auto* rect = graphic->GetNode().GetComponent<engine::RectTransform>();
            if (rect != nullptr && graphic->raycastTarget) {
                const engine::Rect r = rect->WorldRect();
                if (r.width >= 0.9f * width && r.height >= 0.9f * height) {
                    return true;
                }
            }
        }
        return false;
    }

    // The panel is checked first, in whatever state the game is, then the board, in the play state
    // only. Mostly EXPECT is used, so one bad frame reports all its misplaced items; a failed
    // ASSERT leaves this function alone and the test goes on.
    void CheckFrame()
    {
        ++_frames;
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        if (engine::Node* hud = Hud()) {
            std::vector<std::pair<const engine::Button*, engine::Rect>> buttons;
            for (auto* button : hud->GetComponentsInChildren<engine::Button>(false)) {
                auto* rect = button->GetNode().GetComponent<engine::RectTransform>();
                if (rect == nullptr) {
                    continue;
                }
                const engine::Rect r = rect->WorldRect();
                if (Beyond(r, width, height)) {
                    continue;
                }
                EXPECT_TRUE(Inside(r, width, height)) << PathOf(button->GetNode()) << " " << Describe(r);
                buttons.emplace_back(button, r);
            }
            // A dialog's buttons may lie over those of the panel behind it, so pairs are compared
            // only when no dialog is open. The check that buttons are on screen has already run
            // for them all.
            if (!ModalOpen(*hud)) {
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    // Starting j after i compares each pair once and no button with itself.
                    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                        EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                            << PathOf(buttons[i].first->GetNode()) << " " << Describe(buttons[i].second) << " and "
                            << PathOf(buttons[j].first->GetNode()) << " " << Describe(buttons[j].second);
                    }
                }
            }
            for (auto* text : hud->GetComponentsInChildren<engine::Text>(false)) {
                // Such a text draws nothing, so the place of its rectangle does not matter.
                if (text->GetText().empty() || !text->Enabled()) {
                    continue;
                }
                auto* rect = text->GetNode().GetComponent<engine::RectTransform>();
                const engine::Rect r = rect->WorldRect();
                if (Beyond(r, width, height)) {
                    continue;
                }
                EXPECT_TRUE(Inside(r, width, height)) << PathOf(text->GetNode()) << " " << Describe(r);
                // The layout width is a divisor below, so a text with a zero-width rectangle is
                // not measured.
                if (_atlas.IsLoaded() && rect->Size().x > 0.0f) {
                    // The renderer wraps at the rectangle's width: the lines it needs must fit its height.
                    const float pixels = static_cast<float>(text->fontSize) * r.width / rect->Size().x;
                    // Measured at the size shown on screen: a fontSize of 30 in a rectangle 200
                    // units wide that covers 100 pixels is measured at 15 pixels.
                    const glm::vec2 line = _batch.Measure(*text, pixels);
                    // The full length divided by the width, rounded up: 250 pixels in a width of
                    // 100 need 3 lines. The small subtraction keeps a text that exactly fills its
                    // lines from gaining one by float error, so 200.05 in 100 still gives 2. The
                    // inner max avoids dividing by zero.
                    const float lines = std::max(1.0f, std::ceil(line.x / std::max(r.width, 1.0f) - 1e-3f));
                    // Allows 5% and one pixel over the height, so that rounding in the font's
                    // metrics does not fail a text that fits.
                    EXPECT_LE(lines * line.y, r.height * 1.05f + 1.0f)
                        << PathOf(text->GetNode()) << " \"" << text->GetText() << "\" " << Describe(r);
                }
            }
        }
        // Only the play state is required to have a board and a main camera.
        if (!Playing()) {
            return;
        }
        engine::Node* board = gs::app::GameReport::Board();
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(camera, nullptr);
        // The height of a figure held above its column. The box of every column starts with this
        // room included, so an empty column must also leave space on screen for a figure that is
        // lifted over it.
        const float top =
            Game::Level::ColumnController::_playerAboveColumnPosition + Game::Level::PlayerView::ModelHeight();
        for (auto* column : board->GetComponentsInChildren<Game::Level::ColumnController>()) {
            glm::vec3 low = column->GetNode().Position();
            glm::vec3 high = low + glm::vec3(0.0f, top, 0.0f);
            // Whatever is drawn under the column can only widen the box, never shrink it below the
            // room reserved above.
            for (auto* renderer : column->GetNode().GetComponentsInChildren<engine::MeshRenderer>()) {
                low = glm::min(low, renderer->Bounds().Min());
                high = glm::max(high, renderer->Bounds().Max());
            }
            // The three bits of corner pick low or high for x, y and z: corner 5 is binary 101, so
            // high x, low y, high z. All eight are projected because the camera's angle decides
            // which of them lands furthest out on the screen.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p =
                    camera->WorldToScreenPoint({(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                                (corner & 4) != 0 ? high.z : low.z});
                EXPECT_TRUE(p.x >= -0.5f && p.x <= width + 0.5f && p.y >= -0.5f && p.y <= height + 0.5f)
                    << "column " << column->Index << " corner " << corner << " at " << p.x << "," << p.y;
            }
        }
    }

    // Checks that a tap on this column would reach the board. A failed ASSERT ends only this
    // function; Checked still sends the tap.
    void CheckTapPoint(int index)
    {
        ++_taps;
        std::string error;
        const auto point = gs::app::GameReport::ColumnScreenPoint(index, error);
        ASSERT_TRUE(point.has_value()) << error;
        // The interface's own raycast tells which graphic would receive the tap. Anything but the
        // touch area means that some widget lies over the column and would swallow it.
        engine::Graphic* hit = engine::EventSystem::Current()->Raycast(*point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetNode().Name(), "TouchArea") << "column " << index << " at " << point->x << "," << point->y
                                                      << " is covered by " << PathOf(hit->GetNode());
        if (engine::Node* hud = Hud()) {
            for (auto* graphic : hud->GetComponentsInChildren<engine::Graphic>(false)) {
                auto* rect = graphic->GetNode().GetComponent<engine::RectTransform>();
                const engine::Rect r = rect->WorldRect();
                // The loop is stricter than the raycast: a graphic that lets taps through must not
                // hide the column either. Those of nearly full-screen size are left out, since
                // they contain almost any point.
                if (r.width >= 0.9f * engine::Screen::Width() && r.height >= 0.9f * engine::Screen::Height()) {
                    continue;
                }
                EXPECT_FALSE(Contains(r, *point)) << "column " << index << " under " << PathOf(graphic->GetNode());
            }
        }
    }

    // Another level in the same game, as the next level would load.
    void Load(int level)
    {
        Game::GameStartBehaviour* startUp =
            _driver->GetRuntime()->World().FindObjectOfType<Game::GameStartBehaviour>(true);
        auto* manager = startUp->Context()->Get<Game::Managers::GameManager>();
        // Both level numbers are set so that they agree before the record is saved and the loading
        // state is entered.
        manager->Model->Level = level;
        manager->Model->TrulyLevel = level;
        // Level loading reads the saved record again: unsaved, the board of the level before would come back.
        manager->Model->Save();
        Game::GameLanch::Instance()->StateManager()->SwitchToState<Game::States::GameLoadLevelState>();
        _bot->WaitForFlow(gs::soak::LevelBot::PlayFlow, 600);
    }

    // The screen turns or the window is resized; the game follows in its next frame.
    void Resize(int width, int height)
    {
        // Sent without checks on purpose: until a frame has run, the layout still belongs to the
        // old shape and would be measured against the new size. The checks begin after the first
        // of the three frames, so the layout has to follow within one.
        Send("set screen " + std::to_string(width) + "x" + std::to_string(height));
        Checked("frames 3");
    }

    // Every button of a panel on screen and clear of the others.
    void CheckPanel(const std::string& view)
    {
        // Unlike CheckFrame, this does not excuse a button that lies wholly off the screen: on an
        // open panel it is a failure.
        engine::Node* root = _driver->GetRuntime()->World().FindNode(view, true);
        ASSERT_NE(root, nullptr) << view;
        ASSERT_TRUE(root->ActiveInHierarchy()) << view;
        const float width = static_cast<float>(engine::Screen::Width());
        const float height = static_cast<float>(engine::Screen::Height());
        std::vector<std::pair<std::string, engine::Rect>> buttons;
        for (auto* button : root->GetComponentsInChildren<engine::Button>(false)) {
            const engine::Rect r = button->GetNode().GetComponent<engine::RectTransform>()->WorldRect();
            // A button of nearly full-screen size would overlap all the others, so it is left out
            // of both checks.
            if (r.width >= 0.9f * width && r.height >= 0.9f * height) {
                continue;
            }
            EXPECT_TRUE(Inside(r, width, height)) << PathOf(button->GetNode()) << " " << Describe(r);
            buttons.emplace_back(PathOf(button->GetNode()), r);
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " and " << buttons[j].first;
            }
        }
    }

    // A state without the field gives -1, which matches no depth a test expects.
    int UndoDepth() { return _bot->State().value("undoDepth", -1); }

    void PlayEveryShape(const ScreenCase& screen)
    {
        SCOPED_TRACE(screen.name);
        Start(screen.width, screen.height, ShapeLevels[0]);
        for (const int level : ShapeLevels) {
            SCOPED_TRACE("level " + std::to_string(level));
            // Start has already loaded the first level; the others are loaded into the same
            // running game, so leftovers from one level would show in the next.
            if (level != ShapeLevels[0]) {
                Load(level);
            }
            EXPECT_EQ(_bot->State()["level"], level);
            _bot->FinishLevel();
            _bot->CloseLevelComplete();
            // The levels share one game, so after a failure the next ones would start from a
            // doubtful state and bury the first message.
            if (HasFailure()) {
                return;
            }
        }
    }

    std::unique_ptr<gs::cli::Driver> _driver;
    std::unique_ptr<gs::soak::LevelBot> _bot;
    // Must stay declared before _batch, which is built from it: members are constructed in the
    // order of their declaration.
    engine::GlyphAtlas _atlas;
    engine::InterfaceBatch _batch{_atlas};
    // Counts of the checks made, so that a test can prove they really ran.
    int _frames = 0;
    int _taps = 0;
};

class EveryScreen : public ScreenShapes, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(EveryScreen, EveryBoardShapeIsPlayedByTaps)
{
    PlayEveryShape(GetParam());
    // Two taps a move, and the frames between them all checked.
    EXPECT_GT(_taps, 2 * static_cast<int>(std::size(ShapeLevels)));
    // For the 20 levels the floors are 40 taps and 1000 frames. They guard against a run that
    // passes only because the bot's commands no longer go through Checked.
    EXPECT_GT(_frames, 50 * static_cast<int>(std::size(ShapeLevels)));
}

// Names the cases like 320x480. googletest wants names that are unique and made of letters, digits
// and underscores, so two entries of the same size would clash.
INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             std::string name =
                                 std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                             return name;
                         });

// A column is a target like a button: on an upright phone each column takes taps across a fingertip's width,
// measured with the same ray the play state casts. Sideways, the panel's short notice stands in the bottom row,
// not across the middle of the screen where the board is framed (it cut the board to a third of its size there).
TEST_F(ScreenShapes, ColumnsTakeTapsAcrossAFingertipAndTheNoticeKeepsOutOfTheBoardsMiddle)
{
    constexpr float Fingertip = 44.0f;
    for (const ScreenCase screen : {ScreenCase{"phone 390x844", 390, 844}, ScreenCase{"sideways 844x390", 844, 390},
                                    ScreenCase{"sideways 932x430", 932, 430}}) {
        SCOPED_TRACE(screen.name);
        const bool upright = screen.height > screen.width;
        for (const int level : {1, 4, 6, 10, 37, 87, 137}) {
            SCOPED_TRACE("level " + std::to_string(level));
            Start(screen.width, screen.height, level);
            engine::Node* hud = _driver->GetRuntime()->World().FindNode("GamePlayHudView", true);
            ASSERT_NE(hud, nullptr);
            engine::Node* notice = hud->Find("noticeTip");
            ASSERT_NE(notice, nullptr);
            const engine::Rect noticeRect = notice->GetComponent<engine::RectTransform>()->WorldRect();
            // The notice's upper edge may reach a quarter of the height: 97.5 pixels on 844x390
            // and 107.5 on 932x430. Sideways screens stop here; the width of the columns is
            // measured only upright.
            if (!upright) {
                EXPECT_LE(noticeRect.YMax(), 0.25f * static_cast<float>(screen.height)) << Describe(noticeRect);
                continue;
            }
            engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            // Gives the column the ray meets, or null when it meets nothing or something else, so
            // an object in front of a column cuts into its measured width.
            auto columnAt = [&](glm::vec2 p) -> const engine::Node* {
                const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(p, 0.0f)));
                return hit && hit->node != nullptr &&
                               hit->node->GetComponent<Game::Level::ColumnController>() != nullptr
                           ? hit->node
                           : nullptr;
            };
            const std::vector<glm::vec2> points = gs::app::GameReport::ColumnScreenPoints();
            ASSERT_FALSE(points.empty());
            for (const glm::vec2 point : points) {
                const engine::Node* column = columnAt(point);
                ASSERT_NE(column, nullptr) << "no column under its own point " << point.x << "," << point.y;
                // Starts at 1 for the point itself, then walks one pixel at a time to the left and
                // to the right while the ray still meets the same column. 20 pixels one way and 23
                // the other make 44, which just passes.
                float across = 1.0f;
                for (const float step : {-1.0f, 1.0f}) {
                    for (glm::vec2 p = point + glm::vec2(step, 0.0f); columnAt(p) == column; p.x += step) {
                        across += 1.0f;
                    }
                }
                EXPECT_GE(across, Fingertip) << "a column at " << point.x << "," << point.y;
            }
        }
    }
}

TEST_F(ScreenShapes, TurningThePhoneWhileAFigureIsLiftedOrFlyingLosesNothing)
{
    Start(390, 844, 10);
    std::vector<solver::Move> moves = _bot->Solve(_bot->State(), 0);
    // The first two moves are tapped by hand around the turns, and at least one must remain for
    // the loop at the end.
    ASSERT_GE(moves.size(), 3U);
    // Lifted in portrait, put down in landscape.
    Checked("tap-column " + std::to_string(moves[0].from));
    Checked("frames 10");
    Resize(844, 390);
    nlohmann::json state = _bot->State();
    ASSERT_FALSE(state["lifted"].is_null()) << "the turn dropped the lifted figure";
    EXPECT_EQ(state["lifted"]["from"], moves[0].from);
    Checked("tap-column " + std::to_string(moves[0].to));
    Checked("frames 60");
    // One finished move: the figure lifted before the turn was put down after it as a single move.
    EXPECT_EQ(UndoDepth(), 1);
    // Turned back while the figures of the next move are in the air.
    Checked("tap-column " + std::to_string(moves[1].from));
    Checked("frames 4");
    Checked("tap-column " + std::to_string(moves[1].to));
    // No frames run between the second tap and the turn, so the three frames of the resize fall
    // into the flight.
    Resize(390, 844);
    Checked("frames 60");
    state = _bot->State();
    // Exactly two: the move in flight was neither lost nor counted twice by the turn.
    EXPECT_EQ(state["undoDepth"], 2);
    EXPECT_TRUE(state["lifted"].is_null()) << "a figure was left hovering";
    // And the rest of the level plays on a desktop window that keeps changing shape.
    const ScreenCase shapes[] = {{"", 1920, 1080}, {"", 1536, 2048}, {"", 2560, 1080}, {"", 320, 480}};
    // The shape changes before each move and the list wraps round: move 2 is played at 2560x1080,
    // move 3 at 320x480, move 4 at 1920x1080.
    for (std::size_t i = 2; i < moves.size(); ++i) {
        const ScreenCase& shape = shapes[i % std::size(shapes)];
        Resize(shape.width, shape.height);
        _bot->Move(moves[i]);
        Checked("frames 50");
    }
    // The complete flow is the proof that nothing was lost: the moves were solved before the first
    // turn, so they win only if the board stayed as the solver saw it.
    _bot->WaitForFlow(gs::soak::LevelBot::CompleteFlow, 300);
}

TEST_F(ScreenShapes, TheTutorialsHandFollowsItsColumnAcrossATurn)
{
    // The last argument leaves the guide unmarked, so the tutorial opens as it would for a new
    // player.
    Start(390, 844, 1, {}, true);
    Checked("frames 10");
    ASSERT_EQ(Send("node GuideCanvas")["active"], true);
    Resize(844, 390);
    Checked("frames 2");
    const nlohmann::json button = Send("node GuideCanvas/GuideButton");
    ASSERT_EQ(button["active"], true);
    const float x = button["screen"][0].get<float>();
    const float y = button["screen"][1].get<float>();
    EXPECT_TRUE(x > 0.0f && x < 844.0f && y > 0.0f && y < 390.0f) << button.dump();
    // The hand still points where the tutorial's first step points, on the board framed for the new shape.
    auto* guide = _driver->GetRuntime()->World().FindObjectOfType<Game::Guide>(true);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->CollumTagetTran1.Get(), nullptr);
    // Projected after the turn, through the camera as it is now framed, so a hand left at its
    // portrait position misses the one pixel allowed below.
    const glm::vec3 target = engine::Camera::Main()->WorldToScreenPoint(guide->CollumTagetTran1.Get()->Position());
    const nlohmann::json hand = Send("node GuideCanvas/GuideIcon");
    EXPECT_NEAR(hand["position"][0].get<float>(), target.x, 1.0f) << hand.dump();
    EXPECT_NEAR(hand["position"][1].get<float>(), target.y, 1.0f) << hand.dump();
    // The tutorial's button, tapped where it now shows, still lifts the first move's figure.
    Send("tap " + std::to_string(x) + " " + std::to_string(y));
    Checked("frames 10");
    // The tap was sent by screen position, not as tap-column, so a figure lifted from column 1
    // shows that the button itself passed it on.
    EXPECT_EQ(_bot->State()["lifted"]["from"], 1);
}

TEST_F(ScreenShapes, APanelOrTheShopOpenAcrossATurnStaysUsable)
{
    Start(390, 844, 16);
    Checked("click GamePlayHudView/traditionalSetupButton");
    Checked("frames 20");
    Resize(844, 390);
    // The frames inside Resize check the play panel; the settings panel has its own root, so it is
    // checked here by name.
    CheckPanel("TraditionalSettingsHudView");
    Checked("click TraditionalSettingsHudView/Panel/closeButton");
    Checked("frames 10");
    Resize(2048, 1536);
    Checked("click GamePlayHudView/menuButton");
    Checked("frames 30");
    // Searches the printed list, so the test does not depend on how an entry for a panel is laid
    // out.
    ASSERT_TRUE(_bot->State()["panels"].dump().find("PlayersHudView") != std::string::npos);
    CheckPanel("PlayersHudView");
    Resize(1536, 2048);
    CheckPanel("PlayersHudView");
    Resize(2560, 1080);
    CheckPanel("PlayersHudView");
    Checked("click PlayersHudView/BackBtn");
    Checked("frames 30");
    // Playing the level to its end shows that closing the panels gave the board its taps back.
    _bot->FinishLevel();
}

TEST_F(ScreenShapes, AChallengeAcrossTurnsIsPlayedToItsWin)
{
    // The date is passed as a line to run before the first frame, so the game starts on that day
    // instead of having it changed underneath.
    Start(390, 844, 5, {"set date 2026-03-02"});
    Send("set special-layout 1001");
    Checked("frames 30");
    Checked("click GamePlayHudView/specialModelBtn");
    Checked("click SpecialLevelOpenTip/SpecialOpenBtn");
    Checked("frames 20");
    nlohmann::json state = _bot->State();
    ASSERT_EQ(state["mode"], "special");
    Resize(844, 390);
    // Solved from the challenge's own state, after the turn and before any move, so the whole list
    // applies to the board as it stands.
    const std::vector<solver::Move> moves = _bot->Solve(_bot->State(), 0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The second turn comes halfway: with 9 moves, before the one at index 4. The moves after
        // it follow the solution found before the turn.
        if (i == moves.size() / 2) {
            Resize(2048, 1536);
        }
        _bot->Move(moves[i]);
        Checked("frames 50");
    }
    // Extra frames after the last move give the won panel time to open before it is looked up.
    Checked("frames 90");
    EXPECT_EQ(Send("node SpecialLevelTip/leaveObj")["active"], true) << "the won panel did not open";
    CheckPanel("SpecialLevelTip");
}

} // namespace
