// A board of tiny columns under a running play state, driven frame by frame on the manual clock.
#pragma once

#include "../level/BoardFixture.hpp"

#include "AssertRecorder.hpp"
#include "BoardCheck.hpp"
#include "LogCapture.hpp"

#include "game/GameScreen.hpp"
#include "game/components/UiHelperComponents.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/Timer.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/domain/GameModel.hpp"
#include "game/event/EventCenter.hpp"
#include "game/guide/GuideManager.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/TouchManager.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/audio/AudioManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/base/Installed.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/UiComponents.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gs::test {

// Frames of 1/128 s: exact in binary, so tween ends fall on predictable frames.
inline constexpr double Tick = 1.0 / 128.0;

// Runs the real play state on a small board without a window or real time. The constructor resets
// the global managers and builds the scene objects, Board lays out the columns, and Play installs
// the services and enters the state; tests must keep that order, because Play dereferences the
// board. After that, taps go straight to the state and time passes only through frames. Reports
// and sounds are read back from the captured log, and BoardCheck follows the moves so that each
// settled board can be checked.
class PlayFixture : public BoardFixture {
public:
    PlayFixture()
    {
        engine::RegisterUiComponents(registry);
        // Level templates carry the press animation on their buttons (the tutorial's).
        Game::Components::RegisterUiHelperComponents(registry);
        // These managers are process-wide, so whatever an earlier test left in them has to go
        // before anything here uses them.
        GameDataManager::ResetForTests();
        ReportManager::ResetForTests();
        Game::GuideManager::ResetForTests();
        Game::Managers::AudioManager::ResetForTests();
        EventCenter::Reset();

        Game::Config::PlayerConfig skin;
        skin.PrefabInfos = Models();
        config->Players.push_back(skin);
        config->Grounds.resize(4);
        for (Game::Config::GroundConfig& ground : config->Grounds) {
            ground.MaterialName = "GroundMat";
        }
        // Comes after the players and grounds are filled in, so that Init sees the complete lists.
        config->Init();
        // The default for tests that do not care about the level; those that do change it before
        // Play.
        model->Level = 5;
        gameManager = std::make_shared<Game::Managers::GameManager>(model);

        // The nodes belong to the world; the fixture keeps plain pointers to their components.
        engine::Node* start = engine.world.CreateNode("GameStart");
        audio = start->AddComponent<Game::Managers::AudioManager>();
        gameView = start->AddComponent<Game::UI::GameView>();
        gameView->Huds.push_back(
            engine.world.CreateNode("GamePlayHud")->AddComponent<Game::UI::Hud::GamePlayHudView>());
        gameView->TouchManager = engine.world.CreateNode("Touch")->AddComponent<Game::Level::TouchManager>();
        engine::Node* ground = engine.world.CreateNode("Ground");
        gameView->Ground = ground->AddComponent<Game::Level::GroundController>();
        gameView->Ground->mr = ground->AddComponent<engine::MeshRenderer>();
    }

    ~PlayFixture()
    {
        // A test may lay out a board without calling Play, and then there is no current state to
        // dispose.
        if (stateManager->Current() != nullptr) {
            stateManager->Dispose();
        }
        Game::GuideManager::ResetForTests();
        Game::Managers::AudioManager::ResetForTests();
        EventCenter::Reset();
        // The fixture builds the play panel only: a level it completes fails to open the level-complete one, which
        // the complete state's own tests cover. Any other exception a callback threw fails the test.
        for (const std::string& message : asserts.Messages()) {
            EXPECT_NE(message.find("LevelCompleteHud"), std::string::npos) << message;
        }
    }

    // Columns bottom to top, laid out one beside the other; with `spareLast` the last column is the spare one.
    Game::Level::LevelView& Board(const std::vector<std::vector<Figure>>& columns, bool spareLast = false)
    {
        engine::Node* root = engine.world.CreateNode("Level");
        board = root->AddComponent<Game::Level::LevelView>();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            Game::Level::ColumnController& column = Column(columns[i], spareLast && i + 1 == columns.size(), false);
            // Columns stand 1.5 apart, so the third one is at x = 3.
            column.GetNode().SetPosition({1.5f * static_cast<float>(i), 0.0f, 0.0f});
            board->_columns.push_back(&column);
        }
        // Runs once all columns are in the list, because the level is set up from the whole list.
        board->ProcessColumns(Models());
        // The markers start hidden, as in the level templates.
        board->HideColumnMoveState();
        engine.Frames(2, Tick);
        return *board;
    }

    // Installs the services and enters the play state on the board.
    Game::States::GamePlayState& Play()
    {
        context.Install(std::make_shared<Injection::Injector>(&context), config, board, gameView, hudManager,
                        stateManager, timer, gameManager, audio);
        context.InstallByType<Game::States::IGameScreen>(std::make_shared<Game::GameScreen>());
        // The bindings have to be applied before the switch, as the play state works with the
        // installed services from the moment it is entered.
        context.ApplyInstall();
        state = stateManager->SwitchToState<Game::States::GamePlayState>();
        // Starts from the board as laid out, before any tap. Check and TapAndSettle need it, so
        // they can be used only after Play.
        check.emplace(*board);
        return *state;
    }

    // Uses at, so a wrong index in a test throws instead of reading past the end.
    Game::Level::ColumnController& Col(int index) { return *board->_columns.at(static_cast<std::size_t>(index)); }
    Game::Level::PlayerController& Player() { return *gameManager->Player; }

    void Tap(int index) { state->TapColumn(&Col(index)); }
    // Taps, lets the tap's work and its tweens finish, then checks the board.
    void TapAndSettle(int index, const std::string& where)
    {
        // An ignored tap adds no report. Without this count, the kind 4 report of an earlier move
        // would be taken for a new one.
        const std::size_t reports = Reports().size();
        Tap(index);
        Settle();
        const auto after = Reports();
        if (after.size() > reports && after.back().find("\"clicktype\":4,") != std::string::npos) {
            check->Moved();
        }
        Check(where);
    }
    void StepBack(const std::string& where)
    {
        // Adds up both histories, so the helper works in either game mode.
        const std::size_t steps = board->LevelSteps().size() + board->SpecialLevelSteps().size();
        board->DoStepBack();
        Settle();
        // The history shrinks only if the step back was carried out. One that was ignored, or
        // found nothing to undo, must not be passed on to the check.
        if (board->LevelSteps().size() + board->SpecialLevelSteps().size() < steps) {
            check->SteppedBack();
        }
        Check(where);
    }
    // One second is 128 frames and half a second 64. A time that is not a whole number of frames
    // is cut: 0.1 s would give 12.
    void Settle(double seconds = 1.0) { engine.Frames(static_cast<int>(seconds / Tick), Tick); }
    // Passes the lifted figure and the column it came from, since that figure is missing from the
    // column's own list while it hovers.
    void Check(const std::string& where) { check->Check(where, Player().View, gameManager->PreColumn.Get()); }

    std::string Kinds() const { return BoardCheck::Describe(*board); }

    // The tap kinds of the "playerclick2" reports in order.
    std::vector<std::string> Reports(const std::string& event = "playerclick2") const
    {
        std::vector<std::string> found;
        const std::string prefix = "数据打点成功,EventName:" + event + "---------------,";
        for (const std::string& text : log.Texts()) {
            // Searching from position 0 only makes this a starts-with test; what follows the
            // prefix is the report's JSON.
            if (text.rfind(prefix, 0) == 0) {
                found.push_back(text.substr(prefix.size()));
            }
        }
        return found;
    }
    // Counts exact log lines since the fixture was built or the log last cleared, so the number is
    // a running total and not per tap.
    int Sounds(const std::string& name) const
    {
        const auto texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), "加载音频：" + name));
    }

    // Members are destroyed in reverse order, so the two recorders declared first outlive the
    // services below and still catch what those write while going down.
    AssertRecorder asserts;
    LogCapture log;
    engine::Installed<engine::TweenManager> tweens{engine.loop};
    // Preferences are kept in memory, so nothing a test saves carries over to the next.
    engine::Installed<engine::PrefsStore> store{std::make_unique<engine::MemoryPrefsBackend>()};
    std::shared_ptr<Game::Config::GameConfig> config = std::make_shared<Game::Config::GameConfig>();
    std::shared_ptr<Game::Domain::GameModel> model = std::make_shared<Game::Domain::GameModel>();
    std::shared_ptr<Game::Managers::GameManager> gameManager;
    std::shared_ptr<Game::Managers::HudManager> hudManager = std::make_shared<Game::Managers::HudManager>();
    std::shared_ptr<Game::States::GameStateManager> stateManager = std::make_shared<Game::States::GameStateManager>();
    std::shared_ptr<Game::Core::Timer> timer = std::make_shared<Game::Core::Timer>();
    Injection::Context context;
    Game::Managers::AudioManager* audio = nullptr;
    Game::UI::GameView* gameView = nullptr;
    Game::Level::LevelView* board = nullptr;
    Game::States::GamePlayState* state = nullptr;
    // Empty until Play creates it.
    std::optional<BoardCheck> check;
};

} // namespace gs::test
