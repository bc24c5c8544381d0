// A screen that changes size after start keeps every column of the board on screen and the HUD's buttons where
// a tap finds them.
#include "ScreenFraming.hpp"
#include "GameReport.hpp"
#include "Runtime.hpp"

#include "LogCapture.hpp"

#include "game/GameLanch.hpp"
#include "game/domain/GameModel.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/audio/NullAudioBackend.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/core/Screen.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

// Runs a whole game on a null renderer, null audio and in-memory preferences, with a clock that
// moves only when Frame advances it. SetUp leaves the game in its play state, so a test body
// starts with the board and the HUD already there.
class ScreenFramingTest : public ::testing::Test {
protected:
    // The widest shipped board, on the desktop window's portrait screen.
    void SetUp() override
    {
        // The screen size is global to the process, so it is set before the runtime exists and
        // TearDown resets it for the next test.
        engine::Screen::SetSize(540, 960);
        gs::app::RuntimeBackends backends;
        // The runtime gets only a pointer to the fixture's clock, so the clock must outlive it.
        backends.clock = &_clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = std::make_unique<engine::NullAudioBackend>();
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
        _runtime = std::make_unique<gs::app::Runtime>(std::move(backends));
        Game::Domain::GameModel model;
        model.Level = 10;
        model.TrulyLevel = 10;
        model.addPillarCount = 3;
        // The saved record has to be in the preferences before Start, so that the game comes up on
        // this level with three pillars left to add.
        _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey, model.ToRecord());
        _runtime->Prefs().SetInt("guide", 1);
        // A fatal failure in SetUp makes the test framework skip the test body, but TearDown still
        // runs.
        ASSERT_TRUE(_runtime->Start());
        ASSERT_TRUE(FramesUntil("Game.States.GameWaitPlayState"));
        ASSERT_TRUE(TapButton("startBtn"));
        ASSERT_TRUE(FramesUntil("Game.States.GamePlayState"));
    }

    void TearDown() override
    {
        _runtime.reset();
        engine::Screen::Reset();
    }

    void Frame()
    {
        _clock.Advance(1.0 / 60.0);
        _runtime->RunFrame();
    }

    // Tests the current state before running a frame, so a state already reached costs none. At
    // 1/60 s a frame, 600 frames give up to ten seconds of game time. The launch object, its
    // manager and the current state may each still be missing, hence the chain of null checks.
    bool FramesUntil(std::string_view flow)
    {
        for (int i = 0; i < 600; ++i) {
            Game::GameLanch* launch = Game::GameLanch::Instance();
            if (launch != nullptr && launch->StateManager() && launch->StateManager()->Current() != nullptr &&
                launch->StateManager()->Current()->TypeName() == flow) {
                return true;
            }
            Frame();
        }
        return false;
    }

    // A pointer tap where the button shows, hit-tested as a finger's would be.
    bool TapButton(std::string_view path)
    {
        const auto point = gs::app::GameReport::ButtonScreenPoint(path);
        if (!point) {
            return false;
        }
        // The tap only enters the input here; the frame after it lets the game act on it.
        _runtime->Input().Tap(*point);
        Frame();
        return true;
    }

    // The old size must be read before SetSize overwrites it, because Reframe needs both.
    void Resize(int width, int height)
    {
        const int oldWidth = engine::Screen::Width();
        const int oldHeight = engine::Screen::Height();
        engine::Screen::SetSize(width, height);
        gs::app::ScreenFraming::Reframe(_runtime->World(), oldWidth, oldHeight, width, height);
        Frame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    int AddPillarCount() { return gs::app::GameReport::State(_runtime->World())["addPillarCount"].get<int>(); }

    void ExpectEveryColumnOnScreen()
    {
        const auto points = gs::app::GameReport::ColumnScreenPoints();
        // Without a minimum count, an empty list would pass the loop with nothing checked.
        ASSERT_GE(points.size(), 8U);
        for (const auto& point : points) {
            EXPECT_GT(point.x, 0.0f);
            EXPECT_LT(point.x, static_cast<float>(engine::Screen::Width()));
            EXPECT_GT(point.y, 0.0f);
            EXPECT_LT(point.y, static_cast<float>(engine::Screen::Height()));
        }
    }

    gs::test::LogCapture _log;
    engine::ManualClock _clock;
    std::unique_ptr<gs::app::Runtime> _runtime;
};

TEST_F(ScreenFramingTest, NarrowerAndWiderScreensKeepTheBoardOnScreenAndReturnToTheStartFraming)
{
    const float startSize = engine::Camera::Main()->OrthographicSize();
    ExpectEveryColumnOnScreen();
    // Each size is reached from the one before it, not from the start size, so an error that adds
    // up over several resizes shows in the final comparison with startSize.
    for (const auto& [width, height] : {std::pair{300, 960}, std::pair{1600, 900}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Resize(width, height);
        ExpectEveryColumnOnScreen();
    }
    Resize(540, 960);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->OrthographicSize(), startSize);
}

TEST_F(ScreenFramingTest, AHudButtonIsHitAtItsPlaceAfterAResize)
{
    Resize(1080, 2340);
    ASSERT_EQ(AddPillarCount(), 3);
    ASSERT_TRUE(TapButton("GamePlayHudView/btnRoot/addPillarButton"));
    Frames(30);
    EXPECT_EQ(AddPillarCount(), 2);
}

TEST(ScreenFramingWidening, WidensOnlyScreensNarrowerThanTheReference)
{
    // The reference ratio is 1080/1920 = 0.5625 and the screen's is 1080/2340 = 0.4615, so the
    // view widens by 0.5625/0.4615 = 1.21875.
    EXPECT_FLOAT_EQ(gs::app::ScreenFraming::Widening(1080.0f, 1920.0f, 1080, 2340), 1.21875f);
    // A screen wider than the reference would give a factor below one, which is held at 1.
    EXPECT_FLOAT_EQ(gs::app::ScreenFraming::Widening(1080.0f, 1920.0f, 1920, 1080), 1.0f);
    // A reference height of zero has no ratio, and the answer is 1, no widening.
    EXPECT_FLOAT_EQ(gs::app::ScreenFraming::Widening(1080.0f, 0.0f, 1080, 2340), 1.0f);
}

} // namespace
