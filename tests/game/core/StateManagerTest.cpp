/*
 * Drives the game state machine through switches and checks their order of effects. A switch
 * disposes the current state, logs the change, injects and initializes the new state, then
 * notifies listeners. States made by type are cached and reused, while instances passed in are
 * not. The test states write to a shared journal, and the manager needs an injector from the
 * context before it can switch.
 */
#include "game/core/inject/Context.hpp"
#include "game/core/inject/Injector.hpp"
#include "game/states/GameStateManager.hpp"

#include "LogCapture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FlowTest {

using Game::States::GameState;
using Game::States::GameStateManager;

// Shared by the test states, which the manager creates itself and which therefore cannot be handed
// a journal or manager. SetUp clears the journal and sets the pointer for each test.
std::vector<std::string> journal;
GameStateManager* manager = nullptr;

struct Board : engine::Object {
    int level = 0;
};

class StateA : public GameState {
public:
    void Initialize() override { journal.push_back("A.Initialize"); }
    void Dispose() override { journal.push_back("A.Dispose"); }
};

class StateB : public GameState, public Injection::IInjectable {
public:
    void Initialize() override { journal.push_back("B.Initialize"); }
    void Dispose() override { journal.push_back("B.Dispose"); }
    void DeclareSlots(Injection::SlotList& slots) const override { slots.Add<&StateB::_board>(); }
    Board* CurrentBoard() const { return _board; }

private:
    Injection::Inject<Board> _board;
};

// Starts another switch from inside its own Initialize, so the inner switch completes before the
// outer one returns.
class Switching : public GameState {
public:
    void Initialize() override
    {
        journal.push_back("Switching.Initialize");
        manager->SwitchToState<StateB>();
    }
    void Dispose() override { journal.push_back("Switching.Dispose"); }
};

class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        _manager = std::make_shared<GameStateManager>();
        manager = _manager.get();
        // The manager is installed next to the injector so that ApplyInstall can wire it. The
        // board is there for StateB's slot.
        _context.Install(std::make_shared<Injection::Injector>(&_context), _manager, _board);
        _context.ApplyInstall();
        _manager->CHANGE_STATE().Add(engine::Delegate<void(GameState*)>::Bind<&StateManagerTest::OnChange>(this));
    }
    void TearDown() override { manager = nullptr; }

    void OnChange(GameState* state) { _changes.push_back(state); }

    Injection::Context _context;
    std::shared_ptr<GameStateManager> _manager;
    std::shared_ptr<Board> _board = std::make_shared<Board>();
    std::vector<GameState*> _changes;
};

TEST_F(StateManagerTest, SwitchDisposesTheOldStateLogsThenInitializesAndNotifies)
{
    gs::test::LogCapture log;
    StateA* a = _manager->SwitchToState<StateA>();
    StateB* b = _manager->SwitchToState<StateB>();

    EXPECT_EQ(journal, (std::vector<std::string>{"A.Initialize", "A.Dispose", "B.Initialize"}));
    // The logged name includes the namespace, written with a dot, so renaming FlowTest would break
    // this check.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"Change state FlowTest.StateA", "Change state FlowTest.StateB"}));
    EXPECT_EQ(_changes, (std::vector<GameState*>{a, b}));
    EXPECT_EQ(_manager->Current(), b);
}

TEST_F(StateManagerTest, SwitchingBackReturnsTheCachedInstance)
{
    StateA* first = _manager->SwitchToState<StateA>();
    _manager->SwitchToState<StateB>();
    EXPECT_EQ(_manager->SwitchToState<StateA>(), first);
}

// Switching to the type already active is not skipped: the cached instance is disposed and
// initialized again.
TEST_F(StateManagerTest, SwitchingToTheCurrentTypeReentersTheSameInstance)
{
    StateA* a = _manager->SwitchToState<StateA>();
    journal.clear();
    EXPECT_EQ(_manager->SwitchToState<StateA>(), a);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Dispose", "A.Initialize"}));
}

// The inner switch disposes Switching, starts StateB and notifies. Control then returns to the
// outer switch, which notifies with the state current by then, so listeners get StateB twice and
// Switching not at all.
TEST_F(StateManagerTest, AnInitializeThatSwitchesOnNotifiesTheNewStateTwice)
{
    _manager->SwitchToState<Switching>();
    auto* b = dynamic_cast<StateB*>(_manager->Current());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Switching.Initialize", "Switching.Dispose", "B.Initialize"}));
    EXPECT_EQ(_changes, (std::vector<GameState*>{b, b}));
}

TEST_F(StateManagerTest, EverySwitchReinjectsTheState)
{
    StateB* b = _manager->SwitchToState<StateB>();
    EXPECT_EQ(b->CurrentBoard(), _board.get());

    // Replaces the board in the context. StateB is cached, so it sees the new board only because
    // entering it injects again.
    auto next = std::make_shared<Board>();
    _context.Install(next);
    _manager->SwitchToState<StateA>();
    _manager->SwitchToState<StateB>();
    EXPECT_EQ(b->CurrentBoard(), next.get());
}

// A type known only at run time needs a factory registered beforehand; Board has none and is
// rejected with invalid_argument.
TEST_F(StateManagerTest, SwitchByTypeValueUsesTheRegisteredFactory)
{
    GameStateManager::RegisterState<StateA>();
    GameState* state = _manager->SwitchToState(std::type_index(typeid(StateA)));
    EXPECT_NE(dynamic_cast<StateA*>(state), nullptr);
    EXPECT_THROW(_manager->SwitchToState(std::type_index(typeid(Board))), std::invalid_argument);
}

TEST_F(StateManagerTest, SwitchToAnInstanceDoesNotCacheIt)
{
    StateA own;
    _manager->SwitchToState(&own);
    EXPECT_EQ(_manager->Current(), &own);
    // Switching by type makes a separate StateA, which also moves the manager off the local
    // instance before it goes out of scope.
    EXPECT_NE(_manager->SwitchToState<StateA>(), &own);
}

// The null check comes late: the old state is already disposed and a line with an empty name
// logged when the exception is thrown. Listeners are not notified.
TEST_F(StateManagerTest, AnAbsentStateFailsAfterDisposingAndLogging)
{
    _manager->SwitchToState<StateA>();
    journal.clear();
    _changes.clear();
    gs::test::LogCapture log;
    EXPECT_THROW(_manager->SwitchToState(static_cast<GameState*>(nullptr)), std::invalid_argument);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Dispose"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Change state "}));
    EXPECT_TRUE(_changes.empty());
}

// Only the active state is disposed; the cached StateA already had its Dispose when StateB took
// over. The manager can still switch afterwards.
TEST_F(StateManagerTest, DisposeLeavesTheCurrentStateAndEmptiesTheCache)
{
    StateA* a = _manager->SwitchToState<StateA>();
    _manager->SwitchToState<StateB>();
    journal.clear();
    _manager->Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Dispose"}));
    EXPECT_EQ(_manager->Current(), nullptr);
    (void)a; // the cached A is gone with the cache; a fresh one is made on the next entry
    EXPECT_NO_THROW(_manager->SwitchToState<StateA>());
}

// Without ApplyInstall the manager has no injector, so a switch fails with logic_error.
TEST(StateManager, SwitchingBeforeInjectionIsAnError)
{
    GameStateManager uninjected;
    EXPECT_THROW(uninjected.SwitchToState<StateA>(), std::logic_error);
}

} // namespace FlowTest
