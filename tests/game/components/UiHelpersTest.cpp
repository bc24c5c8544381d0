/*
 * Checks three small interface components on a bare engine whose frames are stepped by hand: press
 * and release scaling, the shift below a screen cut-out, and a tip that hides itself. The tests
 * share one fixture under three names; each creates an element, adds the component, runs a frame
 * and then reads scale, position or active state. Frame counts matter throughout, because tweens
 * and timers move only when a frame is run.
 */
#include "EngineFixture.hpp"
#include "game/components/ButtonAnimation.hpp"
#include "game/components/SafeArea.hpp"
#include "game/components/TipShow.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>

#include <gtest/gtest.h>

namespace {

using Game::Components::ButtonAnimation;
using Game::Components::SafeArea;
using Game::Components::TipShow;

// The engine, a tween manager running on its loop, and helpers to make an element and read its
// scale.
struct HelperFixture : ::testing::Test {
    gs::test::EngineFixture engine;
    // Declared after `engine` because it is built from its loop; members are destroyed in reverse
    // order, so it is also gone before that loop.
    engine::Installed<engine::TweenManager> tweens{engine.loop};

    // Screen size and safe area are static, so without this reset the values set by one test would
    // reach the next.
    ~HelperFixture() override { engine::Screen::Reset(); }

    engine::Node* Element(bool withRect = true)
    {
        engine::Node* node = engine.world.CreateNode("Element");
        if (withRect) {
            node->AddComponent<engine::RectTransform>();
        }
        return node;
    }
    // Reads x alone as the measure of the element's scale.
    float ScaleOf(engine::Node* node) const { return node->LocalScale().x; }
};

using ButtonAnimationTest = HelperFixture;

TEST_F(ButtonAnimationTest, AnimatesOnlyWhenTheButtonOrTheSettingAllowsIt)
{
    struct Case {
        bool hasButton, interactable, dependsOnInteractability, animates;
    };
    // A button that is not interactable blocks the animation even with the setting off. Without a
    // button the setting decides alone: turned on there is nothing to allow the animation, turned
    // off it plays.
    const Case cases[] = {{true, true, true, true},
                          {true, false, true, false},
                          {true, false, false, false},
                          {false, false, true, false},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasButton << c.interactable << c.dependsOnInteractability);
        engine::Node* node = Element();
        if (c.hasButton) {
            node->AddComponent<engine::Button>()->interactable = c.interactable;
        }
        auto* animation = node->AddComponent<ButtonAnimation>();
        animation->_depensOnInteactability = c.dependsOnInteractability;
        // With a factor of 2 the press settles at 0.9 * 2 = 1.8 and the release at 2.0, so both
        // ends scale with the factor and the release does not return to the initial 1.0.
        animation->_factor = 2.0f;
        engine.Frame();
        animation->OnPointerDown({});
        engine.Frames(10);
        EXPECT_FLOAT_EQ(ScaleOf(node), c.animates ? 1.8f : 1.0f);
        animation->OnPointerUp({});
        engine.Frames(20);
        EXPECT_FLOAT_EQ(ScaleOf(node), c.animates ? 2.0f : 1.0f);
    }
}

// A button that also flies (the gift box, a card) keeps flying when it is pressed and released.
TEST_F(ButtonAnimationTest, APressLeavesTheElementsOtherTweensRunning)
{
    engine::Node* node = Element();
    node->AddComponent<engine::Button>();
    auto* animation = node->AddComponent<ButtonAnimation>();
    engine.Frame();
    // The flight lasts half a second and the press and release both fall within it. If either
    // stopped every tween of the node, the element would never reach (300, 400).
    engine::TweenManager::Current()->Move(node->GetHandle(), glm::vec3(300.0f, 400.0f, 0.0f), 0.5f);
    animation->OnPointerDown({});
    engine.Frames(2);
    animation->OnPointerUp({});
    engine.Frames(60);
    EXPECT_EQ(glm::vec2(node->Position()), glm::vec2(300.0f, 400.0f));
    EXPECT_FLOAT_EQ(ScaleOf(node), 1.0f);
}

TEST_F(ButtonAnimationTest, ReleaseOvershootsAndAPressCutsItShortFromTheCurrentScale)
{
    engine::Node* node = Element();
    node->AddComponent<engine::Button>();
    auto* animation = node->AddComponent<ButtonAnimation>();
    animation->_amplitude = 3.0f;
    engine.Frame();
    animation->PlayScaleIn();
    engine.Frames(5);
    ASSERT_FLOAT_EQ(ScaleOf(node), 0.9f);

    animation->PlayScaleOut();
    // The overshoot is a passing peak, so the highest scale is kept over the first frames instead
    // of reading a single one.
    float highest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        highest = std::max(highest, ScaleOf(node));
    }
    EXPECT_GT(highest, 1.0f) << "out-back passes the rest scale";
    const float before = ScaleOf(node);
    animation->PlayScaleIn();
    engine.Frame();
    EXPECT_LT(ScaleOf(node), before) << "the press starts where the release was, heading down";
    // Thirty frames are enough for a release that was still alive to pull the scale away from 0.9.
    engine.Frames(30);
    EXPECT_FLOAT_EQ(ScaleOf(node), 0.9f) << "the killed release never finishes";
}

TEST_F(ButtonAnimationTest, AnElementWithoutARectangleStaysPut)
{
    engine::Node* node = Element(false);
    node->AddComponent<engine::Button>();
    auto* animation = node->AddComponent<ButtonAnimation>();
    engine.Frame();
    animation->OnPointerDown({});
    engine.Frames(10);
    EXPECT_FLOAT_EQ(ScaleOf(node), 1.0f);
    // No tween was even started, which the unchanged scale alone would not show.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

using SafeAreaTest = HelperFixture;

TEST_F(SafeAreaTest, MovesDownHalfTheTopInsetOnceForTheElementsLife)
{
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 1920.0f});
    engine::Node* node = Element();
    node->SetLocalPosition(glm::vec3(10.0f, 500.0f, 0.0f));
    auto* safe = node->AddComponent<SafeArea>();
    engine.Frame();
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10.0f, 500.0f, 0.0f)) << "no cut-out";
    // The one move is not used up while there is no inset, so a later activation can still make
    // it.
    EXPECT_FALSE(safe->AlreadyChanged());

    // A cut-out of 120 px above a 60 px bottom inset.
    engine::Screen::SetSafeArea({0.0f, 60.0f, 1080.0f, 1740.0f});
    // Switching the element off and on makes the component look at the safe area again. No frame
    // runs before the check, so the move happens during activation. The safe area ends at 60 +
    // 1740 = 1800, which leaves 120 of 1920 at the top; half of that is 60, and 500 - 60 = 440.
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10.0f, 440.0f, 0.0f));
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10.0f, 440.0f, 0.0f)) << "moved at most once";
}

using TipShowTest = HelperFixture;

TEST_F(TipShowTest, HidesAfterItsTimeInRealTimeAndRestartsOnlyOnceHidden)
{
    engine::Node* node = Element();
    auto* tip = node->AddComponent<TipShow>();
    // With scaled time standing still, the tip can hide only if it counts real time.
    engine.loop.SetTimeScale(0.0);
    engine.Frame(0.1);
    ASSERT_TRUE(tip->IsShowingTip());
    // 0.1 + 1.8 seconds leaves the tip just short of its two seconds; two more frames bring it to
    // 2.1.
    engine.Frames(18, 0.1);
    EXPECT_TRUE(node->ActiveSelf());
    engine.Frames(2, 0.1);
    EXPECT_FALSE(node->ActiveSelf()) << "two real seconds, whatever the time scale";

    node->SetActive(true);
    engine.Frames(18, 0.1);
    EXPECT_TRUE(node->ActiveSelf()) << "a fresh period after hiding itself";
    engine.Frames(3, 0.1);
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(TipShowTest, DisabledEarlyKeepsItsOldCloseTime)
{
    engine::Node* node = Element();
    auto* tip = node->AddComponent<TipShow>();
    tip->ShowTimer = 1.0f;
    engine.Frame(0.1);
    const float closeTime = tip->CloseTime();
    node->SetActive(false);
    // Three seconds pass while the element is inactive, well beyond its one-second period. Since
    // the tip did not hide itself, activating it again keeps the old close time, and the next
    // frame finds it overdue.
    engine.Frames(30, 0.1);
    node->SetActive(true);
    EXPECT_EQ(tip->CloseTime(), closeTime);
    engine.Frame(0.1);
    EXPECT_FALSE(node->ActiveSelf()) << "overdue: hides at once";
}

} // namespace
