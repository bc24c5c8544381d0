/*
 * Checks how an observable model notifies its observers, keeps their order and tracks its changed
 * flag. SetChanged raises the flag and calls the observers; Commit lowers it. Models can override
 * a hook that receives the new observer count, which the tests record to see when it fires.
 */
#include "game/core/observer/Observable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CountingModel : public Core::Observable {
public:
    std::vector<int> counts;

protected:
    void OnObserversChanged(int count) override { counts.push_back(count); }
};

struct Watcher : Core::IObserver {
    std::string name;
    std::vector<std::string>* calls;
    // When set, the watcher removes itself from inside the notification.
    bool leave = false;
    Watcher(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    void OnObjectChanged(Core::IObservable* observable) override
    {
        calls->push_back(name);
        if (leave) {
            observable->RemoveObserver(this);
        }
    }
};

TEST(Observable, AnObserverThatRemovesItselfIsNotCalledAgainAndTheOthersStillAre)
{
    CountingModel model;
    std::vector<std::string> calls;
    Watcher a{"A", &calls}, b{"B", &calls}, c{"C", &calls};
    b.leave = true;
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&c);
    model.SetChanged();
    model.SetChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "A", "C"}));
    EXPECT_EQ(model.ObserverCount(), 2);
    // Three adds report 1, 2 and 3, and the single removal made during the pass reports 2.
    EXPECT_EQ(model.counts, (std::vector<int>{1, 2, 3, 2}));
}

// Four adds of two observers fire the hook twice, since a repeated add leaves the count unchanged.
// The last add moves A behind B, hence the order B, A.
TEST(Observable, AddingAPresentObserverMovesItToTheEndWithoutTheHook)
{
    CountingModel model;
    std::vector<std::string> calls;
    Watcher a{"A", &calls}, b{"B", &calls};
    model.AddObserver(&a);
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&a);
    model.SetChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(model.counts, (std::vector<int>{1, 2}));
    model.Clear();
    EXPECT_EQ(model.counts.back(), 0);
    EXPECT_EQ(model.ObserverCount(), 0);
}

TEST(Observable, ChangedFlag)
{
    Core::Observable model;
    EXPECT_FALSE(model.IsChanged());
    model.SetChanged();
    EXPECT_TRUE(model.IsChanged());
    model.Commit();
    EXPECT_FALSE(model.IsChanged());
    // Does both steps in one call, so the flag is already down on return.
    model.SetChangedAndCommit();
    EXPECT_FALSE(model.IsChanged());
}

} // namespace
