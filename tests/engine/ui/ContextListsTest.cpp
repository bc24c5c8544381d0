// Each run keeps its own lists of live colliders, cameras, renderers, effects and canvases.
#include "EngineFixture.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/physics/Physics.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/ui/Canvas.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Gives the typed test one way to read the current list of a component kind. The primary template
// has no body, so a kind without a specialization fails to link. The results hold base pointers,
// which lets a single comparison serve all five kinds.
template <class T> std::vector<const engine::Component*> Listed();
template <> std::vector<const engine::Component*> Listed<engine::BoxCollider>()
{
    const auto& list = engine::Physics::ActiveColliders();
    return {list.begin(), list.end()};
}
template <> std::vector<const engine::Component*> Listed<engine::Camera>()
{
    const auto& list = engine::Camera::AllCameras();
    return {list.begin(), list.end()};
}
template <> std::vector<const engine::Component*> Listed<engine::MeshRenderer>()
{
    const auto& list = engine::MeshRenderer::AllRenderers();
    return {list.begin(), list.end()};
}
template <> std::vector<const engine::Component*> Listed<engine::ParticleEffect>()
{
    const auto& list = engine::ParticleEffect::AllEffects();
    return {list.begin(), list.end()};
}
template <> std::vector<const engine::Component*> Listed<engine::Canvas>()
{
    // Held by value, so both iterators below come from the same container even if the call returns
    // a temporary.
    const auto list = engine::Canvas::LiveCanvases();
    return {list.begin(), list.end()};
}

template <class T> struct ContextLists : ::testing::Test, gs::test::EngineFixture {
};

using Kinds =
    ::testing::Types<engine::BoxCollider, engine::Camera, engine::MeshRenderer, engine::ParticleEffect, engine::Canvas>;
TYPED_TEST_SUITE(ContextLists, Kinds);

TYPED_TEST(ContextLists, OneEnabledBeforeARunAndDestroyedInItLeavesBothListsClean)
{
    using Kind = TypeParam;
    // The base class depends on the template parameter, so world is found only through this->.
    engine::World& world = this->world;
    engine::Node* early = world.CreateNode("early");
    const Kind* earlyOne = early->AddComponent<Kind>();
    ASSERT_EQ(Listed<Kind>(), (std::vector<const engine::Component*>{earlyOne}));

    std::optional<engine::EngineContext> run;
    // From here on the static accessors read the run's lists, while the early component remains in
    // the outer one.
    run.emplace();
    EXPECT_TRUE(Listed<Kind>().empty()) << "a run starts with an empty list";
    engine::Node* late = world.CreateNode("late");
    const Kind* lateOne = late->AddComponent<Kind>();
    EXPECT_EQ(Listed<Kind>(), (std::vector<const engine::Component*>{lateOne}));
    world.Destroy(early);
    // Carries out the pending destroy at once, without running a frame. The early component must
    // leave the list it joined and not the current one, which still has to hold just the late one.
    world.FlushDestroys();
    EXPECT_EQ(Listed<Kind>(), (std::vector<const engine::Component*>{lateOne}));
    // Makes the outer lists current again. Had the early component left the wrong list, its
    // dangling pointer would show up here.
    run.reset();

    EXPECT_TRUE(Listed<Kind>().empty()) << "the early one left the list it joined";
    // Its run has ended and took its list along: leaving touches nothing (address sanitizer builds check this).
    world.Destroy(late);
    world.FlushDestroys();
    EXPECT_TRUE(Listed<Kind>().empty());
}

} // namespace
