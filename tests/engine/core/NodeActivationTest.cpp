/*
 * Checks which call-ins components receive, and in what order, when nodes are activated,
 * deactivated, reparented or given new components. A small three-level tree whose recorders write
 * to one shared log is the common setup. The table-driven test runs an optional preparation,
 * clears the log, performs one action and compares the log with the expected entries. The separate
 * tests at the end cover call-ins that change the hierarchy while it is being walked.
 */
#include "CallInRecorder.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using engine::Node;
using engine::World;
using gs::test::CallInRecorder;
using Log = std::vector<std::string>;

namespace {

// parent P (component p) with child C (components c, d; d disabled) and grandchild G (component g).
struct Tree {
    Log log; // outlives the world, whose teardown still writes to it
    engine::Installed<World> world;
    Node* p = nullptr;
    Node* c = nullptr;
    Node* g = nullptr;
    CallInRecorder* d = nullptr;

    Tree()
    {
        p = world.CreateNode("P");
        c = world.CreateNode("C", p);
        g = world.CreateNode("G", c);
        p->AddComponent<CallInRecorder>(log, "p");
        c->AddComponent<CallInRecorder>(log, "c");
        d = c->AddComponent<CallInRecorder>(log, "d");
        // Already awake and enabled once by the time it is switched off, so enabling it later logs
        // only OnEnable.
        d->SetEnabled(false);
        g->AddComponent<CallInRecorder>(log, "g");
        // Drops the Awake and enable entries from building the tree, so tests see only their own.
        log.clear();
    }
};

// One row of the table: before may be null, and what it logs is not part of expected.
struct ActivationCase {
    const char* name;
    std::function<void(Tree&)> before;
    std::function<void(Tree&)> action;
    Log expected;
};

// GoogleTest finds this by overload lookup and prints the row's name instead of its raw bytes.
void PrintTo(const ActivationCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class NodeActivation : public testing::TestWithParam<ActivationCase> {};

} // namespace

TEST_P(NodeActivation, CallInsFollowHierarchyActivity)
{
    const ActivationCase& testCase = GetParam();
    Tree tree;
    if (testCase.before) {
        testCase.before(tree);
    }
    // Removes what the preparation logged.
    tree.log.clear();
    testCase.action(tree);
    EXPECT_EQ(tree.log, testCase.expected);
}

// Parents come before children in every expected log. Entries appear only for components whose
// effective state changes, which is why the disabled d is absent from the rows that toggle the
// tree.
INSTANTIATE_TEST_SUITE_P(
    Table, NodeActivation,
    testing::Values(ActivationCase{"DeactivatingParentDisablesWholeTree",
                                   nullptr,
                                   [](Tree& t) { t.p->SetActive(false); },
                                   {"p.OnDisable", "c.OnDisable", "g.OnDisable"}},
                    ActivationCase{"ReactivatingEnablesWithoutAwakeAgain",
                                   [](Tree& t) { t.p->SetActive(false); },
                                   [](Tree& t) { t.p->SetActive(true); },
                                   {"p.OnEnable", "c.OnEnable", "g.OnEnable"}},
                    ActivationCase{"InactiveChildStaysOffWhenParentReturns",
                                   [](Tree& t) {
                                       // C's own flag is off before P goes down. When P returns, C
                                       // stays off and keeps G off with it, so only p is enabled.
                                       t.c->SetActive(false);
                                       t.p->SetActive(false);
                                   },
                                   [](Tree& t) { t.p->SetActive(true); },
                                   {"p.OnEnable"}},
                    ActivationCase{"ChildOfInactiveParentChangesNothing",
                                   [](Tree& t) { t.p->SetActive(false); },
                                   [](Tree& t) {
                                       // P is inactive, so C is inactive in the hierarchy whatever
                                       // its own flag says, and neither call reaches a component.
                                       t.c->SetActive(false);
                                       t.c->SetActive(true);
                                   },
                                   {}},
                    ActivationCase{"SettingSameActivityIsSilent", nullptr, [](Tree& t) { t.p->SetActive(true); }, {}},
                    ActivationCase{
                        "EnablingDisabledComponent", nullptr, [](Tree& t) { t.d->SetEnabled(true); }, {"d.OnEnable"}},
                    ActivationCase{"ComponentsUnderInactiveParentAwakeOnActivation",
                                   [](Tree& t) {
                                       // A component added under an inactive node is not awakened
                                       // yet. L comes after G among C's children, so l's delayed
                                       // Awake and OnEnable come last.
                                       t.p->SetActive(false);
                                       Node* late = t.world.CreateNode("L", t.c);
                                       late->AddComponent<CallInRecorder>(t.log, "l");
                                   },
                                   [](Tree& t) { t.p->SetActive(true); },
                                   {"p.OnEnable", "c.OnEnable", "g.OnEnable", "l.Awake", "l.OnEnable"}},
                    ActivationCase{"ReparentingUnderInactiveNodeDisables",
                                   [](Tree& t) { t.world.CreateNode("Off")->SetActive(false); },
                                   [](Tree& t) { t.g->SetParent(t.world.FindNode("Off", true)); },
                                   {"g.OnDisable"}},
                    ActivationCase{"AddingToActiveNodeAwakesAndEnablesAtOnce",
                                   nullptr,
                                   [](Tree& t) { t.g->AddComponent<CallInRecorder>(t.log, "n"); },
                                   {"n.Awake", "n.OnEnable"}},
                    ActivationCase{"DisabledComponentStillAwakes",
                                   nullptr,
                                   [](Tree& t) {
                                       Node* fresh = t.world.CreateNode("F");
                                       fresh->SetActive(false);
                                       // Disabled while its node is still inactive. Activating the
                                       // node then runs Awake, which depends only on the node, but
                                       // not OnEnable.
                                       fresh->AddComponent<CallInRecorder>(t.log, "f")->SetEnabled(false);
                                       fresh->SetActive(true);
                                   },
                                   {"f.Awake"}}),
    [](const testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.name); });

TEST(NodeActivation, ActiveInHierarchyNeedsEveryAncestor)
{
    Tree tree;
    tree.c->SetActive(false);
    EXPECT_TRUE(tree.p->ActiveInHierarchy());
    EXPECT_FALSE(tree.c->ActiveInHierarchy());
    EXPECT_FALSE(tree.g->ActiveInHierarchy());
    // G's own flag is untouched; only its ancestor switches it off.
    EXPECT_TRUE(tree.g->ActiveSelf());
}

TEST(NodeActivation, CallInThatDeactivatesItsOwnParentLeavesConsistentState)
{
    Tree tree;
    tree.p->SetActive(false);
    auto* c = tree.c->GetComponent<CallInRecorder>();
    // Runs in the middle of P's activation walk, after p and c are enabled but before g is
    // reached.
    c->onEnable = [&] { tree.p->SetActive(false); };
    tree.log.clear();
    tree.p->SetActive(true);
    // c's OnEnable turned the tree off again; nobody below may be left enabled.
    EXPECT_EQ(tree.world.LiveComponentCount(), 0);
    // The nested deactivation disables p and then c. Since g was never enabled, c's entry is the
    // last one, and the outer walk must not go on to enable g.
    EXPECT_EQ(tree.log.back(), "c.OnDisable");
}

TEST(NodeActivation, ChildMovedAwayByACallInDoesNotMakeTheWalkSkipItsSibling)
{
    Log log;
    engine::Installed<World> world;
    Node* parent = world.CreateNode("P");
    Node* elsewhere = world.CreateNode("Elsewhere");
    Node* first = world.CreateNode("A", parent);
    Node* second = world.CreateNode("B", parent);
    // With the parent inactive, both components below wait for their Awake until the walk under
    // test.
    parent->SetActive(false);
    // Moving A out shifts B from child index 1 to 0, so a walk that simply went on to index 1
    // would miss B. Elsewhere is active, so a is not disabled by the move.
    first->AddComponent<CallInRecorder>(log, "a")->onEnable = [&] { first->SetParent(elsewhere); };
    second->AddComponent<CallInRecorder>(log, "b");
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}
