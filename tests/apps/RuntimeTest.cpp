/*
 * Checks the life of a game runtime: which engine services it makes current, how it behaves when
 * its content is missing or broken, and what is left once it is destroyed. The tests hand it
 * silent backends and a clock they advance by hand, call Start, and then run frames one at a time.
 * The current services, settings, screen size and component lists are reached through static
 * calls, so several tests run two games in a row and look for traces of the first in the second.
 * The clock is passed by address and has to outlive the runtime.
 */
#include "Runtime.hpp"
#include "Driver.hpp"

#include "LogCapture.hpp"
#include "TempContentFolder.hpp"
#include "game/event/EventCenter.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/states/GameLanch.hpp"
#include "game/ui/PoolManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/ContentRoot.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/task/TaskScheduler.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/verify/VerifyService.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// The clock is borrowed as a plain pointer, while the other backends are handed over with
// ownership. Preferences live in memory and are new on each call, so nothing saved in one run is
// there for the next.
gs::app::RuntimeBackends NullBackends(engine::Clock& clock, const std::filesystem::path& content)
{
    gs::app::RuntimeBackends backends;
    backends.clock = &clock;
    backends.render = std::make_unique<engine::NullRenderBackend>();
    backends.audio = std::make_unique<engine::NullAudioBackend>();
    backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
    backends.contentRoot = content;
    return backends;
}

// The throwing half has to come first, while no runtime exists; it also relies on earlier tests in
// the process having left no service current.
TEST(RuntimeTest, EveryServiceIsRequiredByNameAndTheRuntimeProvidesEach)
{
    // Pairs the exact message with the call that should throw it, so that a caller can tell from
    // the text alone which service is missing.
    const std::pair<const char*, std::function<void()>> services[] = {
        {"EventSystem: no event system is running", [] { engine::EventSystem::Require(); }},
        {"AssetLoader: no asset loader is running", [] { engine::AssetLoader::Require(); }},
        {"AudioSystem: no audio system is running", [] { engine::AudioSystem::Require(); }},
        {"RenderSystem: no render system is running", [] { engine::RenderSystem::Require(); }},
        {"Input: no input is running", [] { engine::Input::Require(); }},
        {"FrameLoop: no frame loop is running", [] { engine::FrameLoop::Require(); }},
        {"TweenManager: no tween manager is running", [] { engine::TweenManager::Require(); }},
        {"World: no world is running", [] { engine::World::Require(); }},
        {"TaskScheduler: no task scheduler is running", [] { engine::TaskScheduler::Require(); }},
        {"VerifyService: no verification service is running", [] { engine::VerifyService::Require(); }},
        {"AdSdk: no ad SDK is running", [] { engine::AdSdk::Require(); }},
        {"PrefsStore: no preference store is running", [] { engine::PrefsStore::Require(); }},
    };
    for (const auto& [message, require] : services) {
        try {
            require();
            // Reached when the call returns normally, which would mean a service is current
            // without a runtime.
            ADD_FAILURE() << "nothing thrown for " << message;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }

    gs::test::TempContentFolder folder;
    // A catalog that lists no assets is enough for Start to succeed.
    folder.Write("catalog.json", R"({"assets": []})");
    engine::ManualClock clock;
    gs::app::Runtime runtime(NullBackends(clock, folder.Root()));
    ASSERT_TRUE(runtime.Start());
    // Addresses are compared, so a second instance of the same type would not pass.
    EXPECT_EQ(&engine::World::Require(), &runtime.World());
    EXPECT_EQ(&engine::FrameLoop::Require(), &runtime.Loop());
    EXPECT_EQ(&engine::Input::Require(), &runtime.Input());
    EXPECT_EQ(&engine::PrefsStore::Require(), &runtime.Prefs());
    EXPECT_EQ(&engine::AdSdk::Require(), &runtime.Ads());
    EXPECT_EQ(&engine::RenderSystem::Require(), &runtime.Render());
    EXPECT_EQ(&engine::AssetLoader::Require(), runtime.Loader());
}

// Start has to return false and log an error that names the catalog file, both when the file is
// absent and when it is not valid JSON.
TEST(RuntimeTest, AMissingOrBrokenCatalogStopsTheStartWithALocatedError)
{
    for (const char* catalog : {"", "{ not json"}) {
        SCOPED_TRACE(catalog);
        gs::test::TempContentFolder folder;
        // The empty string means that no file is written, which is the missing case.
        if (*catalog != '\0') {
            folder.Write("catalog.json", catalog);
        }
        engine::ManualClock clock;
        // Set up before the runtime, so that it hears whatever construction and Start log.
        gs::test::LogCapture log;
        gs::app::Runtime runtime(NullBackends(clock, folder.Root()));
        EXPECT_FALSE(runtime.Start());
        bool named = false;
        for (const auto& line : log.Lines()) {
            // One matching error line is enough, wherever it stands in the log; once found, it
            // stays found.
            named =
                named || (line.level == engine::LogLevel::Error && line.text.find("catalog.json") != std::string::npos);
        }
        EXPECT_TRUE(named);
        // A frame after a failed start must still return without crashing.
        runtime.RunFrame();
    }
}

// The catalog is readable but empty, so Start succeeds and the failure comes later, when the
// launch scene's address is looked up.
TEST(RuntimeTest, AMissingLaunchSceneIsLoggedAndFramesStillRun)
{
    gs::test::TempContentFolder folder;
    folder.Write("catalog.json", R"({"assets": []})");
    engine::ManualClock clock;
    gs::test::LogCapture log;
    gs::app::Runtime runtime(NullBackends(clock, folder.Root()));
    ASSERT_TRUE(runtime.Start());
    for (int i = 0; i < 3; ++i) {
        // The manual clock moves only when told to, so each frame is given its sixtieth of a
        // second before it runs.
        clock.Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
    EXPECT_TRUE(
        log.ContainsText("LoadScene(Assets/Vantrell/Tumblewick/Scenes/Launch.stage): no asset has this address"));
}

// Compares the current services with the runtime's own while it lives, then checks after the inner
// block has destroyed it that they are gone.
TEST(RuntimeTest, EveryServiceItBuildsIsTheOneTheGameReachesAndIsGoneAfterIt)
{
    gs::test::TempContentFolder folder;
    folder.Write("catalog.json", R"({"assets": []})");
    engine::ManualClock clock;
    {
        gs::app::Runtime runtime(NullBackends(clock, folder.Root()));
        ASSERT_TRUE(runtime.Start());
        // A service built but not current is as good as absent: the game's calls through Current() go nowhere.
        EXPECT_EQ(engine::AudioSystem::Current(), &runtime.Audio());
        EXPECT_EQ(engine::RenderSystem::Current(), &runtime.Render());
        EXPECT_EQ(engine::Input::Current(), &runtime.Input());
        EXPECT_EQ(engine::FrameLoop::Current(), &runtime.Loop());
        EXPECT_EQ(engine::World::Current(), &runtime.World());
        EXPECT_EQ(&engine::PrefsStore::Current(), &runtime.Prefs());
        EXPECT_EQ(engine::AdSdk::Current(), &runtime.Ads());
        EXPECT_EQ(engine::AssetLoader::Current(), runtime.Loader());
        EXPECT_EQ(&engine::Clock::Current(), &clock);
        // For these four only presence is checked, not which instance it is.
        EXPECT_NE(engine::TaskScheduler::Current(), nullptr);
        EXPECT_NE(engine::TweenManager::Current(), nullptr);
        EXPECT_NE(engine::EventSystem::Current(), nullptr);
        EXPECT_NE(engine::VerifyService::Current(), nullptr);
    }
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
    EXPECT_EQ(engine::RenderSystem::Current(), nullptr);
    EXPECT_EQ(engine::AdSdk::Current(), nullptr);
    // Current() gives a reference for the preference store, so absence has to be asked for
    // separately. The clock gives a reference too, and is checked at the end by no longer being
    // this test's clock.
    EXPECT_FALSE(engine::PrefsStore::HasCurrent());
    EXPECT_EQ(engine::Input::Current(), nullptr);
    EXPECT_EQ(engine::FrameLoop::Current(), nullptr);
    EXPECT_EQ(engine::World::Current(), nullptr);
    EXPECT_EQ(engine::AssetLoader::Current(), nullptr);
    EXPECT_EQ(engine::TaskScheduler::Current(), nullptr);
    EXPECT_EQ(engine::TweenManager::Current(), nullptr);
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(engine::VerifyService::Current(), nullptr);
    EXPECT_NE(&engine::Clock::Current(), &clock);
}

// Constructing a service does not make it current; installing it in the context does, and only for
// as long as the returned object lives.
TEST(RuntimeTest, AServiceBuiltByHandIsCurrentOnlyOnceInstalled)
{
    engine::ManualClock clock;
    engine::FrameLoop loop(clock);
    engine::Input input;
    engine::World world;
    EXPECT_EQ(engine::FrameLoop::Current(), nullptr);
    EXPECT_EQ(engine::Input::Current(), nullptr);
    EXPECT_EQ(engine::World::Current(), nullptr);
    EXPECT_NE(&engine::Clock::Current(), &clock);
    {
        engine::EngineContext& context = engine::EngineContext::Current();
        // The results are kept in named variables because a discarded one would be destroyed at
        // the end of its statement and take the installation with it. They end with the block,
        // before the services declared outside it.
        const auto loopInstalled = context.Install(loop);
        // The type is spelled out because the argument is a ManualClock; the service looked up
        // below is engine::Clock.
        const auto clockInstalled = context.Install<engine::Clock>(clock);
        const auto inputInstalled = context.Install(input);
        const auto worldInstalled = context.Install(world);
        EXPECT_EQ(engine::FrameLoop::Current(), &loop);
        EXPECT_EQ(&engine::Clock::Current(), &clock);
        EXPECT_EQ(engine::Input::Current(), &input);
        EXPECT_EQ(engine::World::Current(), &world);
    }
    EXPECT_EQ(engine::FrameLoop::Current(), nullptr);
    EXPECT_EQ(engine::Input::Current(), nullptr);
    EXPECT_EQ(engine::World::Current(), nullptr);
}

// Each run of the game keeps its managers in its own context: what one run subscribed, recorded or noticed is
// not there in the next run in the same process, and no start-up step has to reset it.
TEST(RuntimeTest, TwoGameRunsInARowShareNoEventsRecordsPoolsOrNoticedBoards)
{
    // Shared by both runs and not set back: the first run's 30 frames leave it half a second on
    // when the second begins.
    engine::ManualClock clock;
    constexpr std::uint64_t NoticedBoard = 0x5eed'b0a2dULL;
    // Declared outside the loop so that the count survives both runs and the address bound into
    // the listener stays valid for the final broadcast.
    struct Hearer {
        int heard = 0;
        void OnGameOver() { ++heard; }
    } firstRun;
    const auto listener = UFEventDeliver<>::Bind<&Hearer::OnGameOver>(&firstRun);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        gs::app::Runtime runtime(NullBackends(clock, engine::ContentRoot::Get()));
        ASSERT_TRUE(runtime.Start());
        // Half a second of frames on the real content, so that the launch has created the game's
        // managers before they are asked for.
        for (int i = 0; i < 30; ++i) {
            clock.Advance(1.0 / 60.0);
            runtime.RunFrame();
        }
        Game::Solving::BoardSolver& solver = Game::Solving::BoardSolver::Instance();
        Game::Managers::PoolManager* pools = Game::Managers::PoolManager::Instance();
        ASSERT_NE(pools, nullptr);
        // An instance left over from the previous run would belong to another world, so the node's
        // world shows whose it is.
        EXPECT_EQ(&pools->GetNode().GetWorld(), &runtime.World());
        ASSERT_NE(Game::GameLanch::Instance(), nullptr);
        EXPECT_EQ(&Game::GameLanch::Instance()->GetNode().GetWorld(), &runtime.World());
        // The first run leaves its traces and proves that each one took; without that, their
        // absence in the second run would show nothing.
        if (run == 0) {
            EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, listener);
            EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
            EXPECT_EQ(firstRun.heard, 1);
            solver.RememberNoticed(NoticedBoard);
            EXPECT_TRUE(solver.WasNoticed(NoticedBoard));
            GameDataManager::Instance().RestartCount = 7;
        } else {
            // The same event again, now with no subscriber of this run: the count must stay at 1.
            EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
            EXPECT_EQ(firstRun.heard, 1) << "the second run called the first run's subscriber";
            EXPECT_FALSE(solver.WasNoticed(NoticedBoard));
            EXPECT_EQ(GameDataManager::Instance().RestartCount, 0);
        }
    }
    // Both runtimes are destroyed by now; a broadcast with no game running must still reach
    // nobody.
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
    EXPECT_EQ(firstRun.heard, 1) << "the runs' subscribers ended with them";
}

// The folder stays empty, so there is no catalog. Constructing the driver does not throw; the
// failure comes back as the reply to a command.
TEST(RuntimeTest, TheDriverReportsAGameThatCannotStart)
{
    gs::test::TempContentFolder folder;
    gs::cli::Driver driver(folder.Root());
    const nlohmann::json result = nlohmann::json::parse(driver.Execute("frames 1"));
    EXPECT_FALSE(result["ok"]);
    EXPECT_EQ(result["error"], "the game cannot start: its content catalog cannot be read");
}

// Settings and screen size set before a run must reach it, while what a run changes must be undone
// when it ends.
TEST(RuntimeTest, TwoRunsInARowEachSeeOnlyTheirOwnListsAndStartFromWhatTheFrontSet)
{
    engine::Settings::Set("front.marker", "before the run");
    engine::Screen::SetSize(390, 844);
    engine::ManualClock clock;
    std::vector<std::size_t> counts;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        gs::app::Runtime runtime(NullBackends(clock, engine::ContentRoot::Get()));
        // Checked before Start, so the constructed runtime must already show the outer settings
        // and screen size while its component lists are still empty.
        EXPECT_EQ(engine::Settings::Get("front.marker"), "before the run");
        EXPECT_FALSE(engine::Settings::Has("run.marker")) << "the first run's setting stayed in it";
        EXPECT_EQ(engine::Screen::Width(), 390);
        EXPECT_TRUE(engine::Camera::AllCameras().empty());
        EXPECT_TRUE(engine::MeshRenderer::AllRenderers().empty());
        EXPECT_TRUE(engine::Canvas::LiveCanvases().empty());
        ASSERT_TRUE(runtime.Start());
        for (int i = 0; i < 30; ++i) {
            clock.Advance(1.0 / 60.0);
            runtime.RunFrame();
        }
        // all_of is true for an empty list, so emptiness is ruled out first; otherwise a run that
        // created nothing would pass.
        const auto ofThisRun = [&runtime](const auto& list) {
            return !list.empty() && std::all_of(list.begin(), list.end(), [&runtime](const engine::Component* c) {
                return &c->GetNode().GetWorld() == &runtime.World();
            });
        };
        EXPECT_TRUE(ofThisRun(engine::Camera::AllCameras()));
        EXPECT_TRUE(ofThisRun(engine::MeshRenderer::AllRenderers()));
        EXPECT_TRUE(ofThisRun(engine::Canvas::LiveCanvases()));
        counts.push_back(engine::Camera::AllCameras().size() + engine::MeshRenderer::AllRenderers().size() +
                         engine::Canvas::LiveCanvases().size());
        // Left as the run's last acts, so that destroying the runtime has something to undo. The
        // width goes from 390 to 844 in the first run and must read 390 again when the second
        // begins.
        engine::Settings::Set("run.marker", "in the run");
        engine::Screen::SetSize(844, 390);
    }
    // Components left over from the first run would make the second count larger.
    EXPECT_EQ(counts[0], counts[1]) << "the second run lists what the first did, no more";
    EXPECT_TRUE(engine::Camera::AllCameras().empty());
    EXPECT_TRUE(engine::Canvas::LiveCanvases().empty());
    EXPECT_FALSE(engine::Settings::Has("ads.behaviour")) << "the service file the runs read stayed in them";
    EXPECT_EQ(engine::Screen::Width(), 390);
    // Set outside any run, so no runtime takes it back; the test clears it and the screen size for
    // the tests that follow in the process.
    engine::Settings::Remove("front.marker");
    engine::Screen::Reset();
}

} // namespace
