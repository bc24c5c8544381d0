/*
 * Steps an Animator through simulated frames and compares its node's local rotation and scale with
 * a known rest pose. The fixture sets that pose once, and the tests then start, interrupt or
 * finish motions by trigger name. Whatever happens in between, the node must end exactly at rest.
 */
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/render/Animator.hpp>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

struct AnimatorTest : ::testing::Test {
    gs::test::EngineFixture engine;
    // These members depend on one another and are initialised in declaration order: engine, then
    // node, then animator.
    engine::Node* node = engine.world.CreateNode("figure");
    engine::Animator* animator = node->AddComponent<engine::Animator>();
    // Neither the rotation nor the scale is an identity value, so an animator that reset the node
    // to defaults would be caught.
    const glm::quat restRotation = glm::quat(glm::radians(glm::vec3(0, 10, 0)));
    const glm::vec3 restScale{1.2f, 1.2f, 1.2f};

    AnimatorTest()
    {
        // The pose is set after the animator was added, so a rest pose recorded at that moment
        // would be wrong.
        node->SetLocalRotation(restRotation);
        node->SetLocalScale(restScale);
    }
};

TEST_F(AnimatorTest, TriggersMoveThePoseAndRestoreItWhenFinished)
{
    struct Case {
        const char* trigger;
        float duration;
        bool movesScale;
    };
    for (const Case c : {Case{"idle", 0.3f, true}, Case{"shake", 0.4f, false}}) {
        animator->SetTrigger(c.trigger);
        EXPECT_EQ(animator->Playing(), c.trigger);
        engine.Frame(c.duration * 0.3);
        const bool scaleMoved = node->LocalScale() != restScale;
        // A quaternion and its negative are the same rotation, hence the absolute value. A result
        // below 0.99999 means a turn of more than about half a degree.
        const bool rotationMoved = glm::abs(glm::dot(node->LocalRotation(), restRotation)) < 0.99999f;
        EXPECT_EQ(scaleMoved, c.movesScale) << c.trigger;
        EXPECT_EQ(rotationMoved, !c.movesScale) << c.trigger;

        // Together with the first frame this makes 0.3 + 10 * 0.1 = 1.3 durations; for "idle" that
        // is 0.39 s of 0.3 s, so the motion is over.
        engine.Frames(10, c.duration * 0.1);
        EXPECT_FALSE(animator->IsPlaying()) << c.trigger;
        EXPECT_EQ(node->LocalScale(), restScale) << c.trigger;
        EXPECT_EQ(node->LocalRotation(), restRotation) << c.trigger;
    }
}

TEST_F(AnimatorTest, RetriggeringOrDisablingMidMotionKeepsTheTrueRestPose)
{
    animator->SetTrigger("shake");
    engine.Frame(0.05);
    // The node is displaced at this point. If a new trigger took the current pose as the rest
    // pose, the offset would remain after the animator is disabled.
    animator->SetTrigger("shake");
    animator->SetTrigger("idle");
    engine.Frame(0.05);
    animator->SetTrigger("shake");
    engine.Frame(0.05);
    animator->SetEnabled(false);
    // No frame runs after SetEnabled, so disabling must restore the pose at once.
    EXPECT_EQ(node->LocalRotation(), restRotation);
    EXPECT_EQ(node->LocalScale(), restScale);

    // A disabled animator ignores triggers, so nothing is left half-done.
    animator->SetTrigger("shake");
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, UnknownTriggerIsAWarning)
{
    gs::test::LogCapture log;
    animator->SetTrigger("jump");
    EXPECT_FALSE(animator->IsPlaying());
    // Exactly one line, so the unknown name is neither ignored silently nor reported twice.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0],
              (gs::test::CapturedLine{engine::LogLevel::Warning, "Animator on \"figure\": unknown trigger \"jump\""}));
}

} // namespace
