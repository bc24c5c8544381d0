#include "FlowFixture.hpp"

#include "GameLanch.hpp"
#include "config/GameConfig.hpp"
#include "core/Timer.hpp"
#include "core/inject/Injector.hpp"
#include "managers/GameManager.hpp"
#include "managers/HudManager.hpp"
#include "managers/audio/AudioManager.hpp"
#include "states/GameWaitPlayState.hpp"
#include "ui/GameView.hpp"
#include "ui/StartGameHudView.hpp"

#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/verify/VerifyService.hpp>

#include <algorithm>
#include <typeindex>

namespace {

using gs::test::FlowFixture;

class StartUpTest : public FlowFixture {};

TEST_F(StartUpTest, BuildsTheRootContextInOrderAndEntersLevelLoading)
{
    Boot();
    Frames(10);
    Injection::Context* context = Root();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(CurrentState(), "Game.States.GameLoadLevelState");

    const std::vector<std::type_index> keys = context->Keys();
    auto position = [&keys](std::type_index type) { return std::find(keys.begin(), keys.end(), type) - keys.begin(); };
    const std::vector<std::type_index> expected = {
        typeid(Injection::Context),
        typeid(Injection::Injector),
        typeid(Game::States::GameStateManager),
        typeid(Game::Core::Timer),
        typeid(Game::Managers::HudManager),
        typeid(Game::GameStartBehaviour),
        typeid(Game::UI::GameView),
        typeid(Game::Managers::AudioManager),
        typeid(Game::Config::GameConfig),
        typeid(Game::Managers::GameManager),
    };
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        ASSERT_LT(position(expected[i]), static_cast<long>(keys.size())) << Injection::TypeName(expected[i]);
        EXPECT_LT(position(expected[i]), position(expected[i + 1])) << Injection::TypeName(expected[i]);
    }
    EXPECT_EQ(keys.back(), std::type_index(typeid(Game::Managers::GameManager)));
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
    Frames(30);
    EXPECT_NEAR(startUp->GetTimer()->Time() - before, 0.5f, 0.02f);
}

class LaunchTest : public FlowFixture {
protected:
    void SetUp() override
    {
        Boot();
        Frames(10);
        lanch = Game::GameLanch::Instance();
        ASSERT_NE(lanch, nullptr);
        ASSERT_NE(lanch->Camera, nullptr);
        ASSERT_NE(lanch->UI, nullptr);
        ASSERT_NE(lanch->View, nullptr);
    }
    bool LaunchScreenShown() const { return lanch->Camera->GetNode().ActiveSelf() && lanch->UI->ActiveSelf(); }
    bool LaunchScreenHidden() const { return !lanch->Camera->GetNode().ActiveSelf() && !lanch->UI->ActiveSelf(); }

    Game::GameLanch* lanch = nullptr;
};

TEST_F(LaunchTest, StartPressedWhileLoadingWaitsForTheBoardWithoutASecondPress)
{
    Game::UI::StartGameHudView& view = *lanch->View;
    EXPECT_TRUE(view.startBtn->ActiveSelf());
    EXPECT_FALSE(view.loadingImg->ActiveSelf());

    view.OnClickStartBtn();
    EXPECT_TRUE(view.IsClickedStartBtn);
    EXPECT_FALSE(view.startBtn->ActiveSelf());
    EXPECT_TRUE(view.loadingImg->ActiveSelf());
    EXPECT_TRUE(LaunchScreenShown()) << "the level is still loading";

    States().SwitchToState<Game::States::GameWaitPlayState>();
    EXPECT_TRUE(LaunchScreenHidden());
}

TEST_F(LaunchTest, StartPressedAfterTheBoardIsReadyBeginsAtOnce)
{
    States().SwitchToState<Game::States::GameWaitPlayState>();
    EXPECT_TRUE(LaunchScreenShown()) << "waits for the press";
    lanch->View->OnClickStartBtn();
    EXPECT_TRUE(LaunchScreenHidden());
}

TEST(StartGameHudViewTest, IgnoresPressesBeforeTheLaunchComponentExists)
{
    engine::World world;
    engine::Node* root = world.CreateNode("StartGameHudView");
    auto* view = root->AddComponent<Game::UI::StartGameHudView>();
    view->startBtn = world.CreateNode("startBtn", root);
    view->loadingImg = world.CreateNode("loadingImg", root);
    ASSERT_EQ(Game::GameLanch::Instance(), nullptr);
    view->OnClickStartBtn();
    EXPECT_FALSE(view->IsClickedStartBtn);
    EXPECT_TRUE(view->startBtn->ActiveSelf());
}

} // namespace
