/*
 * Runs tweens through the engine's frame loop and checks their values, end times, callbacks and
 * handles. The fixture supplies a world, a loop, one node and a tween manager; a test starts
 * tweens on the node, advances frames by chosen deltas and reads the node or a captured variable.
 * Intermediate values are compared with a tolerance, while end values are often compared with zero
 * tolerance because a tween must land exactly on its target. Handles may outlive their tween or
 * even their manager, and must then do nothing.
 */
#include <engine/base/EngineContext.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/tween/TweenManager.hpp>

#include "AssertRecorder.hpp"
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using engine::Ease;
using engine::PathType;
using engine::Tween;

// Combines the test base with the engine fixture, so loop and world exist before the constructor
// body builds the manager on them. The manager sits in an optional so that a test can end it
// early; resetting it again in the destructor is then harmless.
struct TweenFixture : ::testing::Test, gs::test::EngineFixture {
    std::optional<engine::Installed<engine::TweenManager>> tweens;
    engine::Node* node = nullptr;

    TweenFixture()
    {
        tweens.emplace(loop);
        node = world.CreateNode("figure");
    }
    ~TweenFixture() override { tweens.reset(); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenFixture, MoveEndsExactlyAtItsDurationOnTheChosenEase)
{
    struct Case {
        std::optional<Ease> ease;
        float halfway;
    };
    // Halfway through 0.5 s the linear and in-out eases are at 5 of 10. With no ease set the node
    // is at 7.5, which is 1 - 0.5² of the way, as a quadratic ease-out gives.
    for (const Case c : {Case{std::nullopt, 7.5f}, Case{Ease::Linear, 5.0f}, Case{Ease::InOutQuad, 5.0f}}) {
        node->SetPosition({0, 0, 0});
        int starts = 0;
        int completes = 0;
        Tween tween = tweens->Move(node->GetHandle(), {10, 0, 0}, 0.5f);
        tween.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
        if (c.ease) {
            tween.SetEase(*c.ease);
        }
        Frames(2, 0.125);
        EXPECT_NEAR(node->Position().x, c.halfway, 1e-4f);
        Frame(0.125);
        // The elapsed time is now 0.375 + 0.124 = 0.499 s; the next frame's 0.001 s brings it to
        // exactly 0.5.
        Frame(0.124);
        EXPECT_EQ(completes, 0) << "one millisecond early";
        EXPECT_TRUE(tween.IsActive());
        Frame(0.001);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
        ExpectNear(node->Position(), {10, 0, 0}, 0.0f);
        // Further frames must not fire the callbacks a second time.
        Frames(3);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenFixture, TweenCreatedDuringAFrameTakesItsStartValueInThatFrame)
{
    struct Mover final : engine::Component {
        engine::TweenManager& tweens;
        explicit Mover(engine::TweenManager& manager) : tweens(manager) {}
        // Start runs before Update in the same frame, so a tween that read its start value here
        // would begin at 0 instead of 2.
        void Start() override { tweens.Move(GetNode().GetHandle(), {4, 0, 0}, 0.2f).SetEase(Ease::Linear); }
        void Update() override { GetNode().SetPosition({2, 0, 0}); }
    };
    Mover* mover = node->AddComponent<Mover>(*tweens);
    Frame(0.1);
    // Update moved it to 2 before the tween started there; no time has passed on the tween yet.
    ExpectNear(node->Position(), {2, 0, 0});
    // An enabled Mover would set the position back to 2 in each Update. With it off, 0.1 s of the
    // 0.2 s duration gives 2 + (4 - 2) * 0.5 = 3.
    mover->SetEnabled(false);
    Frame(0.1);
    ExpectNear(node->Position(), {3, 0, 0});
    Frame(0.1);
    ExpectNear(node->Position(), {4, 0, 0});
}

TEST_F(TweenFixture, OutBackOvershootsAndSettlesOnTheTarget)
{
    tweens->Scale(node->GetHandle(), {2, 2, 2}, 1.0f).SetEase(Ease::OutBack);
    float peak = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame(0.1);
        peak = std::max(peak, node->LocalScale().x);
    }
    // An ease that merely approaches the target would peak at 2; the overshoot has to exceed it by
    // more than 0.05, and the last frame must still end exactly on 2.
    EXPECT_GT(peak, 2.05f);
    ExpectNear(node->LocalScale(), {2, 2, 2}, 0.0f);
}

TEST_F(TweenFixture, KillStopsWhereItIsWithoutCompleting)
{
    bool completed = false;
    Tween tween =
        tweens->Move(node->GetHandle(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    engine::Node* other = world.CreateNode("other");
    tweens->Move(other->GetHandle(), {5, 0, 0}, 1.0f);
    tweens->Scale(other->GetHandle(), {3, 3, 3}, 1.0f);
    Frame(0.5);
    tween.Kill();
    // Killing by target ends both the move and the scale on the other node and returns how many it
    // ended.
    EXPECT_EQ(tweens->Kill(other->GetHandle()), 2);
    const glm::vec3 where = node->Position();
    // One more second would carry the move past its end, so an unchanged position shows that the
    // tween is really gone.
    Frames(10, 0.1);
    EXPECT_FALSE(completed);
    ExpectNear(node->Position(), where, 0.0f);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
    // The handle is stale from here on: killing again is harmless, and the new callback must not
    // be attached to anything.
    tween.Kill();
    tween.SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frame();
    EXPECT_FALSE(completed) << "a stale handle changes nothing";
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenSilently)
{
    bool completed = false;
    float value = 0.0f;
    tweens->Move(node->GetHandle(), {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; });
    // A float tween works through its getter and setter and knows no node. SetTarget ties it to
    // one, so destroying the node ends it as well.
    tweens->Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetTarget(node->GetHandle())
        .OnComplete([&] { completed = true; });
    Frame(0.1);
    world.Destroy(node);
    Frames(10, 0.1);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenFixture, FloatReadsItsStartValueWhenItStarts)
{
    float value = 0.0f;
    std::vector<float> seen;
    tweens
        ->Float([&] { return value; },
                [&](float v) {
                    value = v;
                    seen.push_back(v);
                },
                0.0f, 0.2f)
        .SetEase(Ease::Linear);
    // Changed after creation but before the first update, so the tween runs from 8 to 0 and the
    // setter sees 4 at half time, then 0. A start value taken at creation would have given 0 both
    // times.
    value = 8.0f;
    Frames(2, 0.1);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 0.0f}));
}

TEST_F(TweenFixture, RunsOnScaledGameTime)
{
    tweens->Move(node->GetHandle(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    loop.SetTimeScale(0.5);
    // Ten frames of 0.1 s at half scale are 0.5 s of game time, half of the 1 s move.
    Frames(10, 0.1);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-4f);
    loop.SetTimeScale(0.0);
    Frames(10, 0.1);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, CatmullRomPathStartsAtTheNodeAndPassesThroughItsPoints)
{
    // A figure's move: from its hover point over an apex to the target hover point and down into the slot.
    node->SetPosition({0, 2, 0});
    const std::vector<glm::vec3> points{{0, 2, 0}, {1, 3.25f, 1}, {2, 2, 2}, {2, 0.51f, 2}};
    std::vector<glm::vec3> buffer = points;
    bool landed = false;
    // The path gets the buffer, while points stays untouched as the reference for the checks
    // below.
    tweens->Path(node->GetHandle(), buffer, 0.5f, PathType::CatmullRom, 1).OnComplete([&] { landed = true; });
    std::fill(buffer.begin(), buffer.end(), glm::vec3(9.0f)); // the caller may refill its buffer at once
    float closestToApex = 100.0f;
    // At most 50 frames of 0.01 s fit the 0.5 s duration. Together with the check on the loop
    // time, this rules out landing early as well as late.
    for (int i = 0; i < 50 && !landed; ++i) {
        Frame(0.01);
        closestToApex = std::min(closestToApex, glm::distance(node->Position(), points[1]));
        // The curve may rise a little above the apex at 3.25, but not beyond 3.5.
        EXPECT_LE(node->Position().y, 3.5f);
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(loop.Time(), 0.5, 1e-6);
    EXPECT_LT(closestToApex, 0.1f);
    ExpectNear(node->Position(), points.back(), 0.0f);
}

TEST_F(TweenFixture, LinearPathOvershootsAndSettles)
{
    // The lift of a figure from slot 2: up to the hover point, 0.05 beyond it and back.
    node->SetPosition({1, 0.87f, 0});
    const std::vector<glm::vec3> points{{1, 0.87f, 0}, {1, 2, 0}, {1, 2.05f, 0}, {1, 2, 0}};
    tweens->Path(node->GetHandle(), points, 0.2f, PathType::Linear, 1).SetEase(Ease::Linear);
    float highest = 0.0f;
    // Small frames are needed to catch the turn at 2.05. At an even speed over the 1.23 units of
    // path, a 1 ms frame moves the node about 0.006, so some sample lies within about 0.003 of the
    // peak, inside the tolerance.
    for (int i = 0; i < 200; ++i) {
        Frame(0.001);
        highest = std::max(highest, node->Position().y);
    }
    EXPECT_NEAR(highest, 2.05f, 5e-3f);
    ExpectNear(node->Position(), {1, 2, 0}, 0.0f);
}

TEST_F(TweenFixture, CallbacksMayStartTweensAndAFailingOneIsLogged)
{
    gs::test::LogCapture log;
    gs::test::AssertRecorder asserts;
    int chained = 0;
    // More than one pool chunk of tweens created from inside the update.
    tweens->Move(node->GetHandle(), {1, 0, 0}, 0.1f).OnComplete([&] {
        for (int i = 0; i < 100; ++i) {
            tweens->Float([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([&] { ++chained; });
        }
        // Thrown after the loop, so the hundred new tweens already exist and must survive the
        // exception.
        throw std::runtime_error("callback failed");
    });
    bool otherCompleted = false;
    tweens->Move(world.CreateNode("other")->GetHandle(), {1, 0, 0}, 0.1f).OnComplete([&] { otherCompleted = true; });
    Frame(0.1);
    // The exception from one callback must not keep another tween from completing in the same
    // update.
    EXPECT_TRUE(otherCompleted);
    EXPECT_EQ(log.Texts(engine::LogLevel::Exception),
              (std::vector<std::string>{"std::runtime_error: callback failed"}));
    EXPECT_EQ(asserts.Count(), gs::test::AssertRecorder::Expected(1));
    EXPECT_EQ(tweens->ActiveCount(), 100u);
    EXPECT_EQ(chained, 0);
    // Started one update late, they still end 0.1 s after the frame that made them.
    Frame(0.1);
    EXPECT_EQ(chained, 100);
}

TEST_F(TweenFixture, AHandleOfAManagerBuiltBeforeARunWorksInItAndGoesStaleWithItsManager)
{
    // This tween belongs to the fixture's manager, created before the run. It stays active
    // although Current() is null inside the run, so a handle does not depend on the current
    // manager.
    Tween tween = tweens->Move(node->GetHandle(), {1, 0, 0}, 1.0f);
    std::optional<engine::EngineContext> run;
    run.emplace();
    EXPECT_EQ(engine::TweenManager::Current(), nullptr) << "a run starts with no tween manager of its own";
    EXPECT_TRUE(tween.IsActive());
    std::optional<engine::Installed<engine::TweenManager>> runTweens;
    runTweens.emplace(loop);
    Tween inRun = runTweens->Move(node->GetHandle(), {2, 0, 0}, 1.0f);
    // Ends the outer manager while the run is still open: its own handle goes stale, and the run's
    // tween is unaffected.
    tweens.reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(inRun.IsActive());
    // The manager was installed inside the run, so it is removed before the run ends.
    runTweens.reset();
    run.reset();
    EXPECT_FALSE(inRun.IsActive());
    // Both managers are gone, so these calls must return without reaching for them.
    tween.Kill();
    inRun.SetEase(Ease::Linear).Kill();
}

} // namespace
