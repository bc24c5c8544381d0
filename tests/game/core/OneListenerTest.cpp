/*
 * Pins down how a listener list behaves when its callbacks change it during Invoke. A removal
 * leaves an empty slot that a later pass closes, so Count gives the live callbacks and SlotCount
 * also includes holes. Probes append their name to a shared list and may add or remove callbacks
 * from inside a call, which makes the order of effects visible.
 */
#include "game/core/OneListener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Core::OneListener;
using Callback = engine::Delegate<void()>;

// Named callbacks that record their calls and can change the list they are called from.
struct Probe {
    std::string name;
    std::vector<std::string>* calls;
    OneListener<>* list = nullptr;
    Probe* target = nullptr;
    enum class Action { None, RemoveTarget, AddTarget, RemoveSelf } action = Action::None;

    void Call()
    {
        calls->push_back(name);
        switch (action) {
        case Action::RemoveTarget:
            list->Remove(target->AsCallback());
            break;
        case Action::AddTarget:
            list->Add(target->AsCallback());
            // Acts once only; otherwise the second pass would add the target again.
            action = Action::None;
            break;
        case Action::RemoveSelf:
            list->Remove(AsCallback());
            break;
        case Action::None:
            break;
        }
    }
    // Each call binds a new delegate, and removal works because delegates to the same method and
    // object compare equal.
    Callback AsCallback() { return Callback::Bind<&Probe::Call>(this); }
};

class OneListenerTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    OneListener<> list;
    Probe a{"A", &calls, &list};
    Probe b{"B", &calls, &list};
    Probe c{"C", &calls, &list};
};

// A removes B before B is reached, so B must not run in that pass. One slot left afterwards shows
// the hole was closed.
TEST_F(OneListenerTest, ACallbackRemovedBeforeItsTurnIsSkippedAndTheHoleCompacted)
{
    a.action = Probe::Action::RemoveTarget;
    a.target = &b;
    list.Add(a.AsCallback());
    list.Add(b.AsCallback());
    list.Invoke();

    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.SlotCount(), 1u);
    EXPECT_TRUE(list.Contains(a.AsCallback()));
}

// The first pass gives only A; C joins behind it and first runs in the second pass, giving A, A, C
// in total.
TEST_F(OneListenerTest, ACallbackAddedDuringAPassRunsFromTheNextPass)
{
    a.action = Probe::Action::AddTarget;
    a.target = &c;
    list.Add(a.AsCallback());
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "C"}));
}

// A repeated add keeps one entry and moves it to the end. With A present, adding B and then A
// again gives the order B, A.
TEST_F(OneListenerTest, AddingAPresentCallback)
{
    list.Add(a.AsCallback());
    list.Add(a.AsCallback());
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

    calls.clear();
    list.Add(b.AsCallback());
    list.Add(a.AsCallback());
    EXPECT_EQ(list.Count(), 2);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(list.SlotCount(), 2u);
}

// A pass over a list with no live callbacks does not compact, so the slot count stays 1. Once B is
// added, the next pass removes the hole and one slot remains.
TEST_F(OneListenerTest, RemovingTheLastCallbackLeavesTheHoleUntilALaterPass)
{
    list.Add(a.AsCallback());
    list.Remove(a.AsCallback());
    EXPECT_EQ(list.Count(), 0);
    list.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list.SlotCount(), 1u);

    list.Add(b.AsCallback());
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(list.SlotCount(), 1u);
}

// B still finishes its first call, and C must not be skipped when B's slot empties.
TEST_F(OneListenerTest, ACallbackRemovingItselfKeepsTheOthersInOrder)
{
    b.action = Probe::Action::RemoveSelf;
    list.Add(a.AsCallback());
    list.Add(b.AsCallback());
    list.Add(c.AsCallback());
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "A", "C"}));
}

// The clearing callback runs first, so A, still waiting in the same pass, must not be called.
TEST_F(OneListenerTest, RemoveAllDuringAPassStopsIt)
{
    struct Clearer {
        OneListener<>* list;
        void Call() { list->RemoveAll(); }
    } clearer{&list};
    list.Add(Callback::Bind<&Clearer::Call>(&clearer));
    list.Add(a.AsCallback());
    list.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list.Count(), 0);
}

TEST(OneListener, ArgumentsReachEveryCallback)
{
    struct Sum {
        int total = 0;
        void One(int x) { total += x; }
        // Weights each argument by a power of ten so that swapped arguments change the sum: 1, 2,
        // 3, 4 gives 1234, plus 5 from the first list makes 1239.
        void Four(int a, int b, int c, int d) { total += a * 1000 + b * 100 + c * 10 + d; }
    } sum;
    OneListener<int> one;
    one.Add(engine::Delegate<void(int)>::Bind<&Sum::One>(&sum));
    one.Invoke(5);
    OneListener<int, int, int, int> four;
    four.Add(engine::Delegate<void(int, int, int, int)>::Bind<&Sum::Four>(&sum));
    four.Invoke(1, 2, 3, 4);
    EXPECT_EQ(sum.total, 1239);
}

} // namespace
