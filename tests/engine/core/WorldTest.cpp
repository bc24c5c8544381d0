/*
 * Checks the world's frame cycle and the lifetime of its nodes, components, scenes and handles. A
 * frame runs the updates, then the late updates, then the queued destroys, so an object destroyed
 * during a frame stays usable until the flush. Handles outlive what they name and read null
 * afterwards, even when a slot is reused or the whole world is gone. Recorder components write
 * their call-ins to a log, which must be declared before the world because teardown still writes
 * to it.
 */
#include "AssertRecorder.hpp"
#include "CallInRecorder.hpp"
#include "LogCapture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/HandleTable.hpp>
#include <engine/core/World.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using engine::Component;
using engine::Handle;
using engine::Node;
using engine::NodeHandle;
using engine::World;
using gs::test::CallInRecorder;
using Log = std::vector<std::string>;

namespace {

// Speed and its subclass Boost carry no behaviour; they exist so that lookups can be tested
// against a base and a derived type.
class Speed : public Component {};
class Boost : public Speed {};

// The drivers a frame loop calls, without fixed steps.
void Frame(World& world)
{
    world.RunUpdate();
    world.RunLateUpdate();
    // Last, so that objects destroyed during either pass take part in the rest of the frame.
    world.FlushDestroys();
}

} // namespace

TEST(World, StartRunsOnceBeforeTheFirstUpdate)
{
    Log log; // outlives the world, whose teardown still writes to it
    engine::Installed<World> world;
    Node* node = world.CreateNode("n");
    // The third argument makes the recorder log its updates too. Recorders made without it still
    // run their onUpdate callback, as the killer in a later test does.
    auto* a = node->AddComponent<CallInRecorder>(log, "a", true);
    Frame(world);
    Frame(world);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));

    // Added during an Update: enabled at once, started and updated from the next frame.
    log.clear();
    // The size check lets b be added only once, although the callback runs on each frame.
    a->onUpdate = [&] {
        if (node->Components().size() == 1) {
            node->AddComponent<CallInRecorder>(log, "b", true);
        }
    };
    Frame(world);
    Frame(world);
    // In the first frame b is awake and enabled inside a's update but gets no LateUpdate. In the
    // second, b.Start comes before any Update, even that of a.
    EXPECT_EQ(log, (Log{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
}

TEST(World, StartWaitsForAComponentDisabledBeforeItsFirstFrame)
{
    Log log;
    engine::Installed<World> world;
    auto* a = world.CreateNode("n")->AddComponent<CallInRecorder>(log, "a", true);
    // Switched off after Awake and OnEnable but before any frame, so Start is still owed and must
    // come with the first frame after it is enabled again.
    a->SetEnabled(false);
    Frame(world);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.clear();
    a->SetEnabled(true);
    Frame(world);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrame)
{
    Log log;
    engine::Installed<World> world;
    Node* victim = world.CreateNode("victim");
    Node* child = world.CreateNode("child", victim);
    victim->AddComponent<CallInRecorder>(log, "v", true);
    child->AddComponent<CallInRecorder>(log, "c");
    auto* killer = world.CreateNode("killer")->AddComponent<CallInRecorder>(log, "k");
    Frame(world);
    const NodeHandle victimHandle = victim->GetHandle();
    const NodeHandle childHandle = child->GetHandle();

    log.clear();
    // The killer destroys the victim in the middle of an update pass, and the victim still gets
    // its LateUpdate.
    killer->onUpdate = [&] {
        world.Destroy(victim);
        world.Destroy(victim); // twice is harmless
    };
    world.RunUpdate();
    world.RunLateUpdate();
    // Still there, still updated, still found, until the flush.
    EXPECT_EQ(world.FindNode("victim"), victim);
    EXPECT_TRUE(victimHandle.IsValid());
    EXPECT_TRUE(victim->IsDestroyPending());
    world.FlushDestroys();

    // The whole subtree is disabled first and only then destroyed, parent before child in both
    // rounds. The second Destroy call adds no entries.
    EXPECT_EQ(log, (Log{"v.Update", "v.LateUpdate", "v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(victimHandle.IsValid());
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_EQ(world.FindNode("victim"), nullptr);
    // Only the killer's node is left as a root.
    EXPECT_EQ(world.ActiveScene()->RootCount(), 1);
}

TEST(World, DestroyedComponentLeavesItsNodeAtTheFlush)
{
    Log log;
    engine::Installed<World> world;
    Node* node = world.CreateNode("n");
    auto* first = node->AddComponent<CallInRecorder>(log, "a");
    node->AddComponent<Speed>();
    const Handle<Component> handle = first->GetHandle();
    world.Destroy(first);
    // Until the flush the destroyed component is still listed on its node.
    EXPECT_EQ(node->Components().size(), 2u);
    log.clear();
    world.FlushDestroys();
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    ASSERT_EQ(node->Components().size(), 1u);
    EXPECT_NE(node->GetComponent<Speed>(), nullptr);
    EXPECT_FALSE(handle);
}

TEST(World, InactiveNeverAwokenComponentGetsNoOnDestroy)
{
    Log log;
    engine::Installed<World> world;
    Node* node = world.CreateNode("n");
    node->SetActive(false);
    // The node is already inactive, so this component never gets Awake and is therefore owed no
    // OnDestroy.
    node->AddComponent<CallInRecorder>(log, "a");
    world.Destroy(node);
    world.FlushDestroys();
    EXPECT_TRUE(log.empty());
}

TEST(World, DestroyingFromOnDestroyIsHandledInTheSameFlush)
{
    Log log;
    engine::Installed<World> world;
    Node* first = world.CreateNode("first");
    Node* second = world.CreateNode("second");
    second->AddComponent<CallInRecorder>(log, "s");
    struct Chain : Component {
        Node* next = nullptr;
        // Queues another node while the flush is already working, so the flush has to go on until
        // nothing new is pending.
        void OnDestroy() override { GetNode().GetWorld().Destroy(next); }
    };
    first->AddComponent<Chain>()->next = second;
    world.Destroy(first);
    world.FlushDestroys();
    // A single flush removed both nodes.
    EXPECT_EQ(world.ActiveScene()->RootCount(), 0);
    EXPECT_EQ(log.back(), "s.OnDestroy");
}

TEST(World, HandlesNeverResolveToASlotsNextOccupant)
{
    engine::Installed<World> world;
    Node* node = world.CreateNode("a");
    auto* speed = node->AddComponent<Boost>();
    const NodeHandle nodeHandle = node->GetHandle();
    const Handle<Boost> boostHandle(speed);
    // A handle converts to a base type implicitly; going back down takes HandleCast, which gives a
    // null handle when the object is of another type.
    const Handle<Component> asComponent = boostHandle;
    EXPECT_EQ(boostHandle.Get(), speed);
    EXPECT_EQ(engine::HandleCast<Speed>(asComponent).Get(), speed);
    EXPECT_FALSE(engine::HandleCast<CallInRecorder>(asComponent));
    EXPECT_FALSE(NodeHandle{});

    world.Destroy(node);
    world.FlushDestroys();
    // The freed slots are handed out again; the old generations must not see the newcomers.
    Node* next = world.CreateNode("b");
    // Creates the same kinds of objects again, so that the freed slots get new occupants.
    next->AddComponent<Boost>();
    EXPECT_EQ(nodeHandle.Get(), nullptr);
    EXPECT_EQ(boostHandle.Get(), nullptr);
    EXPECT_EQ(asComponent.Get(), nullptr);
    // The handles differ even if the slot index is the same, because the generation has moved on.
    EXPECT_NE(nodeHandle, next->GetHandle());
}

// A stale handle reads null quietly; one this table never made is a fault and reaches the assert handler.
TEST(World, AForgedHandleIsAnAssertAndStillReadsNull)
{
    World world;
    Node* node = world.CreateNode("a");
    const NodeHandle handle = node->GetHandle();
    const std::uint32_t index = handle.SlotIndex();
    const std::uint32_t generation = handle.SlotGeneration();
    struct Case {
        std::uint32_t index;
        std::uint32_t generation;
        const char* message;
    };
    // A null handle has index and generation both 0, so a single 0 cannot come from the table. A
    // generation above the slot's current one has not been issued yet.
    const Case cases[] = {
        {index + 1'000'000, 1, "a handle names a slot that was never handed out"},
        {0, 7, "a handle is half null"},
        {index, 0, "a handle is half null"},
        {index, generation + 1, "a handle is newer than its slot"},
    };
    for (const Case& forged : cases) {
        // A new recorder for each case, so each one sees only its own message.
        gs::test::AssertRecorder asserts;
        EXPECT_EQ(engine::HandleTable::Resolve(forged.index, forged.generation), nullptr);
        EXPECT_EQ(asserts.Messages(), std::vector<std::string>(gs::test::AssertRecorder::Expected(1), forged.message))
            << forged.index << "/" << forged.generation;
    }
    // From here on no assert is expected: the node's handle goes stale in the ordinary way.
    gs::test::AssertRecorder asserts;
    world.Destroy(node);
    world.FlushDestroys();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(NodeHandle{}.Get(), nullptr);
    EXPECT_EQ(asserts.Count(), 0) << "stale and null handles are no fault";
}

TEST(World, HandlesOutliveTheWorld)
{
    // Declared outside the block so that it is read after the world has gone.
    NodeHandle handle;
    {
        engine::Installed<World> world;
        handle = world.CreateNode("a")->GetHandle();
        EXPECT_EQ(World::Current(), &world);
    }
    EXPECT_EQ(handle.Get(), nullptr);
    // Ending the installed world also clears the current one.
    EXPECT_EQ(World::Current(), nullptr);
}

TEST(World, FindsSearchLoadedScenesAndSkipInactiveUnlessAsked)
{
    engine::Installed<World> world;
    engine::Scene* launch = world.CreateScene("Launch");
    engine::Scene* gameplay = world.CreateScene("Gameplay");
    // Sits in the first scene, so once inactive nodes are included it is found before anything in
    // Gameplay.
    Node* hidden = world.CreateNode("Hidden", nullptr, launch);
    hidden->AddComponent<Boost>();
    hidden->SetActive(false);
    Node* holder = world.CreateNode("Holder", nullptr, gameplay);
    Node* deep = world.CreateNode("Deep", world.CreateNode("Mid", holder));
    auto* speed = deep->AddComponent<Speed>();
    auto* boost = holder->AddComponent<Boost>();

    EXPECT_EQ(world.FindNode("Deep"), deep);
    EXPECT_EQ(world.FindNode("Hidden"), nullptr);
    EXPECT_EQ(world.FindNode("Hidden", true), hidden);
    EXPECT_EQ(world.FindObjectOfType<Speed>(), boost); // a Boost is a Speed, and Holder comes first
    EXPECT_EQ(world.FindObjectOfType<Boost>(true), hidden->GetComponent<Boost>());
    // A parent's components come before those of its descendants, whatever order they were added
    // in: speed was created first but sits deeper.
    EXPECT_EQ(world.FindObjectsOfType<Speed>(), (std::vector<Speed*>{boost, speed}));
    // The two above plus the Boost on the hidden node.
    EXPECT_EQ(world.FindObjectsOfType<Speed>(true).size(), 3u);
    EXPECT_EQ(holder->Find("Mid/Deep"), deep);
    EXPECT_EQ(holder->Find("Mid/Nope"), nullptr);

    // Finds stop seeing the scene at once, while the scene object can still be asked whether it is
    // loaded. The flush below completes the removal.
    world.UnloadScene(gameplay);
    EXPECT_FALSE(gameplay->IsLoaded());
    EXPECT_EQ(world.FindNode("Deep"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Speed>(), nullptr);
    EXPECT_EQ(world.ActiveScene(), launch);
    world.FlushDestroys();
    EXPECT_EQ(world.GetSceneByName("Gameplay"), nullptr);
}

TEST(World, KeptNodesSurviveUnloadingTheirScene)
{
    engine::Installed<World> world;
    engine::Scene* level = world.CreateScene("Level");
    Node* manager = world.CreateNode("HostManager", nullptr, level);
    Node* child = world.CreateNode("child", manager);
    // Moves the node together with its child into a separate scene, so unloading Level no longer
    // reaches them.
    world.DontDestroyOnLoad(manager);
    world.UnloadScene(level);
    world.FlushDestroys();
    ASSERT_EQ(world.FindNode("HostManager"), manager);
    EXPECT_EQ(child->GetScene()->Name(), World::DontDestroyOnLoadSceneName);
}

TEST(World, ComponentsKeepTheirOrderAndLookupsMatchDerivedTypes)
{
    engine::Installed<World> world;
    Node* node = world.CreateNode("n");
    auto* speed = node->AddComponent<Speed>();
    auto* boost = node->AddComponent<Boost>();
    auto* other = node->AddComponent<Speed>();
    EXPECT_EQ(node->Components(), (std::vector<Component*>{speed, boost, other}));
    EXPECT_EQ(node->GetComponent<Boost>(), boost);
    EXPECT_EQ(boost->GetComponent<Speed>(), speed);
    // A lookup by the base type also returns the derived Boost, in the order of adding.
    EXPECT_EQ(node->GetComponents<Speed>(), (std::vector<Speed*>{speed, boost, other}));
    Node* child = world.CreateNode("c", node);
    auto* childBoost = child->AddComponent<Boost>();
    child->SetActive(false);
    // The inactive child is left out unless inactive nodes are asked for.
    EXPECT_EQ(node->GetComponentsInChildren<Boost>(), (std::vector<Boost*>{boost}));
    EXPECT_EQ(node->GetComponentsInChildren<Boost>(true), (std::vector<Boost*>{boost, childBoost}));
}

TEST(World, ChangesDuringAnUpdatePassAreSafe)
{
    Log log;
    engine::Installed<World> world;
    std::vector<CallInRecorder*> recorders;
    for (int i = 0; i < 4; ++i) {
        // All four share one name, so the test counts entries instead of comparing their order.
        recorders.push_back(world.CreateNode("n" + std::to_string(i))->AddComponent<CallInRecorder>(log, "r", true));
    }
    // Gets Start out of the way, so the pass under test runs updates only.
    Frame(world);
    // The first disables the second, destroys the third and spawns new nodes while the pass runs.
    recorders[0]->onUpdate = [&] {
        recorders[1]->SetEnabled(false);
        world.Destroy(&recorders[2]->GetNode());
        // The component collection grows by 50 during the pass, so the walk must not rely on
        // iterators or references that growth would invalidate.
        for (int i = 0; i < 50; ++i) {
            world.CreateNode("spawn")->AddComponent<Speed>();
        }
    };
    log.clear();
    world.RunUpdate();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 3); // 0, 2 (until the flush), 3
    // Cleared before the flush, because the callback uses the third recorder, which the flush
    // destroys.
    recorders[0]->onUpdate = nullptr;
    world.FlushDestroys();
    // Only components that are enabled and not destroyed count: the first and fourth recorders and
    // the 50 new ones.
    EXPECT_EQ(world.LiveComponentCount(), 2 + 50);
}

TEST(World, ThrowingCallInIsLoggedAndThePassGoesOn)
{
    gs::test::LogCapture capture;
    // Takes the place of the default handler, which would abort where the swallowed exception is
    // reported as an assert.
    gs::test::AssertRecorder asserts;
    Log log;
    engine::Installed<World> world;
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    world.CreateNode("a")->AddComponent<Faulty>();
    // Comes after the faulty node, so its update in the log shows that the pass went on past the
    // exception.
    world.CreateNode("b")->AddComponent<CallInRecorder>(log, "b", true);
    world.RunUpdate();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "std::runtime_error: bad update"));
    EXPECT_EQ(log.back(), "b.Update");
    // In debug and sanitizer builds the swallowed exception also stops at the assert handler.
    EXPECT_EQ(asserts.Messages(), std::vector<std::string>(gs::test::AssertRecorder::Expected(1),
                                                           "a callback threw std::runtime_error: bad update"));
}

TEST(World, WorldTeardownDisablesAndDestroysEverything)
{
    Log log;
    {
        engine::Installed<World> world;
        world.CreateNode("a")->AddComponent<CallInRecorder>(log, "a");
    }
    // There is no Start because no frame ran, but teardown still disables before it destroys.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}
