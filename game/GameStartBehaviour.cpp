/*
 * Brings the gameplay scene up in one coroutine and then steps the timer and the keyboard from the
 * engine's frame callbacks. StartUp fills the context with the services that need no
 * configuration, waits for the configuration, adds the GameManager, applies the installation and
 * switches to level loading. GameLanch must have started before this, as its state machine is the
 * one installed here. The _published flag separates the two phases: until it is set, the accessors
 * for the context and the keyboard give nullptr.
 */
#include "game/GameStartBehaviour.hpp"

#include "game/GameScreen.hpp"
#include "game/ui/KeyboardPlay.hpp"

#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/guide/GuideManager.hpp"
#include "game/managers/Announcer.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/PlayerNotices.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameLoadLevelState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/PlayerNoticeView.hpp"

#include <engine/base/Application.hpp>
#include <engine/core/Node.hpp>
#include <engine/time/Clock.hpp>

#include <stdexcept>

namespace Game {

void GameStartBehaviour::Start()
{
    _startUp = StartUp(engine::Handle<GameStartBehaviour>(this));
}

// Takes a handle because the component may be destroyed during the configuration wait, and a raw
// pointer kept across it could dangle.
engine::Task<void> GameStartBehaviour::StartUp(engine::Handle<GameStartBehaviour> self)
{
    GameStartBehaviour* me = self.Get();
    ReportManager::Instance().SetStartTime(engine::Clock::Current().WallClock());
    ReportManager::Instance().ReportGameLaunch();
    me->_timer = std::make_shared<Core::Timer>();
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetVSyncCount(0);
    engine::Application::SetRunInBackground(true);

    me->_context = std::make_shared<Injection::Context>();
    Injection::Context& context = *me->_context;
    GameLanch* launch = GameLanch::Instance();
    if (launch == nullptr) {
        // Ends start-up before anything is installed, since the last step needs the state machine
        // to enter level loading.
        throw std::logic_error("GameStartBehaviour: no launch component holds the game's state machine");
    }
    context.Install(std::make_shared<Injection::Injector>(&context));
    context.Install(launch->StateManager());
    context.Install(me->_timer);
    context.Install(std::make_shared<Managers::HudManager>());
    // The states reach the panels, the tutorial and the scene root only through the screen.
    context.InstallByType<States::IGameScreen>(std::make_shared<GameScreen>());
    // Each component on this node becomes available for injection, which is how scene objects
    // reach classes that are not components.
    for (engine::Component* component : me->GetNode().Components()) {
        context.Install(component);
    }
    context.Install(me->GetComponent<Managers::AudioManager>());
    // Before the configuration: what goes wrong from here on can already reach the player.
    const UI::GameView* gameView = me->GetComponent<UI::GameView>();
    context.Install(
        std::make_shared<Managers::PlayerNotices>(me->_timer, gameView != nullptr ? gameView->Notice : nullptr));
    context.Install(std::make_shared<Managers::Announcer>());

    std::shared_ptr<Config::GameConfig> config = co_await Config::GameConfig::LoadGameConfig();
    // Resolved again after the wait. The context reference above points into an object this
    // component owns, so neither may be used until this check has passed.
    me = self.Get();
    if (me == nullptr) {
        co_return;
    }
    // A missing configuration only skips Init; the null pointer is still handed to the GameManager
    // and the context.
    if (config != nullptr) {
        config->Init();
    }
    auto gameManager = std::make_shared<Managers::GameManager>(config);
    context.Install(config);
    context.Install(gameManager);
    context.ApplyInstall();
    // Set after ApplyInstall, so nobody gets a half-built context, and before the state switch, so
    // level loading can already ask for it.
    me->_published = true;
    GuideManager::Instance()->View = me->GetComponent<UI::GameView>();
    context.Get<States::GameStateManager>()->SwitchToState<States::GameLoadLevelState>();
}

GameStartBehaviour::GameStartBehaviour() : _keyboard(std::make_unique<UI::KeyboardPlay>())
{
}

// Defined here because the header only forward-declares KeyboardPlay, and unique_ptr needs the
// complete type to delete it.
GameStartBehaviour::~GameStartBehaviour() = default;

void GameStartBehaviour::Update()
{
    // Null until StartUp has made the timer. From then on it is stepped even during the
    // configuration wait, when the keyboard is still left out.
    if (_timer != nullptr) {
        _timer->StepFrame();
    }
    if (_published) {
        _keyboard->Step(*_context);
    }
}

void GameStartBehaviour::LateUpdate()
{
    if (_timer != nullptr) {
        _timer->StepLateFrame();
    }
}

void GameStartBehaviour::FixedUpdate()
{
    if (_timer != nullptr) {
        _timer->StepPhysics();
    }
}

void GameStartBehaviour::OnDestroy()
{
    // The accessors give nullptr from here on, although the context and the keyboard themselves
    // live until the destructor.
    _published = false;
}

} // namespace Game
