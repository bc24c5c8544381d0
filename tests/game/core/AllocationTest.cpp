/*
 * Verifies that notifying listeners and observers does not touch the heap, even when callbacks
 * remove themselves mid-pass. Subscribers are registered first and the counter is created
 * afterwards, so growth of the lists during setup is not counted.
 */
#include "game/core/OneListener.hpp"
#include "game/core/observer/Observable.hpp"

#include "AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// With list set, Call unsubscribes itself. The freshly bound delegate must compare equal to the
// one that was added, which needs the same method and the same object.
struct Subscriber : Core::IObserver {
    int calls = 0;
    Game::Core::OneListener<>* list = nullptr;
    void Call()
    {
        ++calls;
        if (list != nullptr) {
            list->Remove(engine::Delegate<void()>::Bind<&Subscriber::Call>(this));
        }
    }
    void OnObjectChanged(Core::IObservable*) override { ++calls; }
};

TEST(Allocation, InvokeAndSetChangedWithAHundredSubscribersAllocateNothing)
{
    std::vector<Subscriber> subscribers(100);
    Game::Core::OneListener<> list;
    Core::Observable model;
    for (Subscriber& s : subscribers) {
        list.Add(engine::Delegate<void()>::Bind<&Subscriber::Call>(&s));
        model.AddObserver(&s);
    }
    gs::test::AllocationCounter counter;
    list.Invoke();
    model.SetChanged();
    EXPECT_EQ(counter.Count(), 0u);
    // One call comes from Invoke and one from SetChanged.
    EXPECT_EQ(subscribers[99].calls, 2);
}

TEST(Allocation, CompactingAfterRemovalsDuringAPassAllocatesNothing)
{
    std::vector<Subscriber> subscribers(100);
    Game::Core::OneListener<> list;
    for (size_t i = 0; i < subscribers.size(); ++i) {
        // Even indices remove themselves, so 50 of 100 stay; a slot count of 50 shows the holes
        // were closed without allocating.
        subscribers[i].list = i % 2 == 0 ? &list : nullptr;
        list.Add(engine::Delegate<void()>::Bind<&Subscriber::Call>(&subscribers[i]));
    }
    gs::test::AllocationCounter counter;
    list.Invoke();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(list.Count(), 50);
    EXPECT_EQ(list.SlotCount(), 50u);
}

// Guards the zero counts above, which a counter that sees nothing would also satisfy.
TEST(Allocation, TheCounterSeesAnAllocation)
{
    gs::test::AllocationCounter counter;
    // Through a volatile pointer: clang may otherwise elide a new/delete pair whose result never escapes.
    static int* volatile escaped = nullptr;
    escaped = new int(3);
    delete escaped;
    EXPECT_EQ(counter.Count(), 1u);
}

} // namespace
