/*
 * Boots the game and follows its launch flow from loading through waiting to play, checking on the
 * way the root context's service order, the application settings, the timer and the launch screen.
 * The fixtures built on FlowFixture need Boot before Root, States or CurrentState mean anything,
 * and then frames, because loading moves on only as frames run. Later tests enter single states by
 * hand, with their services present or with one taken away. The launch view is also tried in a
 * bare world where the game was never booted.
 */
#include "FlowFixture.hpp"

#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/states/GameInitializeState.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameMenuState.hpp"
#include "game/states/GameWaitPlayState.hpp"
#include "game/states/IGameScreen.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/StartGameHudView.hpp"
#include "game/ui/hud/menu/MenuHudView.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/verify/VerifyService.hpp>

#include <algorithm>
#include <typeindex>

namespace {

using gs::test::FlowFixture;

class StartUpTest : public FlowFixture {};

TEST_F(StartUpTest, BuildsTheRootContextInOrderAndLoadsTheFirstLevel)
{
    Boot();
    Frames(10);
    Injection::Context* context = Root();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState") << "the first level is in place";

    // Only relative order is compared, so other services may sit between the expected ones. A key
    // that is absent gets the position keys.size(), which is why the loop compares with the size
    // first: that tells an absent service from a misplaced one.
    const std::vector<std::type_index> keys = context->Keys();
    auto position = [&keys](std::type_index type) { return std::find(keys.begin(), keys.end(), type) - keys.begin(); };
    const std::vector<std::type_index> expected = {
        typeid(Injection::Context),       typeid(Injection::Injector),         typeid(Game::States::GameStateManager),
        typeid(Game::Core::Timer),        typeid(Game::Managers::HudManager),  typeid(Game::States::IGameScreen),
        typeid(Game::GameStartBehaviour), typeid(Game::UI::GameView),          typeid(Game::Managers::AudioManager),
        typeid(Game::Config::GameConfig), typeid(Game::Managers::GameManager),
    };
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        ASSERT_LT(position(expected[i]), static_cast<long>(keys.size())) << Injection::TypeName(expected[i]);
        EXPECT_LT(position(expected[i]), position(expected[i + 1])) << Injection::TypeName(expected[i]);
    }
}

TEST_F(StartUpTest, StartsVerificationSetsTheAppAndDrivesTheTimer)
{
    Boot();
    Frames(10);
    ASSERT_NE(engine::VerifyService::Current(), nullptr);
    EXPECT_EQ(engine::VerifyService::Current()->GameId(), "40317");
    EXPECT_EQ(engine::VerifyService::Current()->Orientation(), engine::VerifyOrientation::Portrait);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::VSyncCount(), 0);
    EXPECT_TRUE(engine::Application::RunInBackground());

    auto* startUp = runtime->World().FindObjectOfType<Game::GameStartBehaviour>();
    const float before = startUp->GetTimer()->Time();
    // Thirty frames at 60 per second make 0.5 s of game time. The tolerance of 0.02 s is a little
    // more than one frame (about 0.0167 s), so a timer that is one tick off still passes, but two
    // ticks do not.
    Frames(30);
    EXPECT_NEAR(startUp->GetTimer()->Time() - before, 0.5f, 0.02f);
}

// SetUp boots but runs no frames of its own, so a test can still catch the flow in its loading
// state and act there.
class LaunchTest : public FlowFixture {
protected:
    void SetUp() override { Boot(); }
    // Runs frames until the flow is in `state` (at most `limit` frames).
    bool RunUntil(const std::string& state, int limit = 30)
    {
        for (int i = 0; i < limit; ++i) {
            // The state is looked at before a frame is run, so a state that is already current
            // returns at once without moving the game on. The launch component may not exist yet
            // in the first rounds, hence the null check ahead of CurrentState.
            if (Game::GameLanch::Instance() != nullptr && CurrentState() == state) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    // Dereferences the instance unchecked, so it may be used only after RunUntil has returned
    // true.
    Game::GameLanch& Launch() const { return *Game::GameLanch::Instance(); }
    bool LaunchScreenShown() const { return Launch().Camera->GetNode().ActiveSelf() && Launch().UI->ActiveSelf(); }
    // Not the negation of LaunchScreenShown: both the camera and the interface must be off here
    // and both on there, so a half-switched screen fails either check.
    bool LaunchScreenHidden() const { return !Launch().Camera->GetNode().ActiveSelf() && !Launch().UI->ActiveSelf(); }
};

TEST_F(LaunchTest, StartPressedWhileLoadingBeginsPlayWhenTheBoardIsReadyWithoutASecondPress)
{
    ASSERT_TRUE(RunUntil("Game.States.GameLoadLevelState"));
    Game::UI::StartGameHudView& view = *Launch().View;
    EXPECT_TRUE(view.startBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(view.loadingImg->ActiveSelf());

    // Pressed while the level still loads, so the press cannot start play yet. It is remembered in
    // IsClickedStartBtn, and the loading image takes the button's place.
    view.startBtn->Press();
    EXPECT_TRUE(view.IsClickedStartBtn);
    EXPECT_FALSE(view.startBtn->GetNode().ActiveSelf());
    EXPECT_TRUE(view.loadingImg->ActiveSelf());
    EXPECT_TRUE(LaunchScreenShown()) << "the level is still loading";

    // No second press is made here, so only the remembered one can carry the flow past the waiting
    // state.
    ASSERT_TRUE(RunUntil("Game.States.GamePlayState"));
    EXPECT_TRUE(LaunchScreenHidden());
}

TEST_F(LaunchTest, StartPressedAfterTheBoardIsReadyBeginsAtOnceAndLaterLevelsNeedNoPress)
{
    ASSERT_TRUE(RunUntil("Game.States.GameWaitPlayState"));
    // Five spare frames show that the waiting state holds by itself; without them a flow that
    // slipped into play a frame later would go unnoticed.
    Frames(5);
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState") << "waits for the press";
    EXPECT_TRUE(LaunchScreenShown());
    // No frame runs between the press and the checks, so the switch to play and the hiding of the
    // launch screen must both happen inside Press.
    Launch().View->startBtn->Press();
    EXPECT_EQ(CurrentState(), "Game.States.GamePlayState");
    EXPECT_TRUE(LaunchScreenHidden());

    // Loading is entered again by hand, as for a following level. Play must be reached without
    // another press, and the launch screen must stay hidden.
    States().SwitchToState<Game::States::GameLoadLevelState>();
    ASSERT_TRUE(RunUntil("Game.States.GamePlayState"));
    EXPECT_TRUE(LaunchScreenHidden());
}

TEST(StartGameHudViewTest, IgnoresPressesBeforeTheLaunchComponentExists)
{
    // A world alone, with no game booted, is what keeps GameLanch::Instance() null; the assertion
    // below makes sure of it before the handler is called.
    engine::Installed<engine::World> world;
    engine::Node* root = world.CreateNode("StartGameHudView");
    auto* view = root->AddComponent<Game::UI::StartGameHudView>();
    view->startBtn = world.CreateNode("startBtn", root)->AddComponent<engine::Button>();
    view->loadingImg = world.CreateNode("loadingImg", root);
    ASSERT_EQ(Game::GameLanch::Instance(), nullptr);
    // The handler is called directly and has to return before it sets the flag or hides the
    // button, or the view would look started with nothing to start.
    view->OnClickStartBtn();
    EXPECT_FALSE(view->IsClickedStartBtn);
    EXPECT_TRUE(view->startBtn->GetNode().ActiveSelf());
}

} // namespace

namespace {

class DeclaredStatesTest : public FlowFixture {};

TEST_F(DeclaredStatesTest, MenuShowsTheSingleMenuOverAnInterfaceCameraAndInitializeMovesOnToLoading)
{
    Boot();
    Frames(10);
    auto* huds = Root()->Get<Game::Managers::HudManager>();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    States().SwitchToState<Game::States::GameMenuState>();
    EXPECT_EQ(CurrentState(), "Game.States.GameMenuState");
    ASSERT_NE(huds->OpenedHud(), nullptr);
    EXPECT_EQ(huds->OpenedHud()->ViewType(), std::type_index(typeid(Game::UI::Hud::MenuHudView)));
    EXPECT_EQ(camera->CullingMask(), engine::Camera::UiOnlyMask);

    // Entering the initialize state switches on to loading within the same call, so no frame is
    // needed before the checks. Leaving the menu has to close its panel on the way.
    States().SwitchToState<Game::States::GameInitializeState>();
    EXPECT_EQ(huds->OpenedHud(), nullptr) << "leaving the menu hides it";
    EXPECT_EQ(CurrentState(), "Game.States.GameLoadLevelState");
}

// Each service a declared state is wired with, taken out of a copy of the game's context: entering the state
// through a manager bound to that copy fails on it and leaves no state current.
TEST_F(DeclaredStatesTest, AMissingWiredServiceStopsEnteringEachDeclaredState)
{
    Boot();
    Frames(10);
    using Enter = void (*)(Game::States::GameStateManager&);
    // Lambdas without captures convert to plain function pointers, which lets the table below hold
    // state types that are otherwise template arguments.
    const Enter menu = [](Game::States::GameStateManager& states) {
        states.SwitchToState<Game::States::GameMenuState>();
    };
    const Enter initialize = [](Game::States::GameStateManager& states) {
        states.SwitchToState<Game::States::GameInitializeState>();
    };
    const struct {
        const char* state;
        Enter enter;
        std::type_index missing;
    } cases[] = {
        {"menu", menu, typeid(Game::States::IGameScreen)},
        {"menu", menu, typeid(Game::Managers::GameManager)},
        {"initialize", initialize, typeid(Game::States::GameStateManager)},
        {"initialize", initialize, typeid(Injection::Context)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " without " + Injection::TypeName(c.missing));
        Injection::Context context(Root());
        auto injector = std::make_shared<Injection::Injector>(&context);
        // The copy gets an injector of its own, so the new manager is wired to the copy and not to
        // the running game's context.
        context.Install(injector);
        auto states = std::make_shared<Game::States::GameStateManager>();
        injector->Inject(states.get());
        // Taken out only after the manager has been injected, so the exception comes from entering
        // the state and not from wiring the manager.
        context.UninstallByType(c.missing);
        EXPECT_THROW(c.enter(*states), std::out_of_range);
        EXPECT_EQ(states->Current(), nullptr);
    }
    EXPECT_EQ(CurrentState(), "Game.States.GameWaitPlayState") << "the game's own flow is untouched";
}

} // namespace
