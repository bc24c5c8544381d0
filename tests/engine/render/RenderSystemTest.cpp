/*
 * Checks what the render system hands to its backend in a frame: which cameras draw and in what
 * order, which renderers each pass holds, and when a frame is not drawn at all. RenderScene
 * attaches the system to the engine's loop with a NullRenderBackend, which keeps a record that the
 * tests can read. A test sets up its scene, advances the loop with Frame or Frames, then reads
 * that record. ChangesScene builds on it with tweens and the mode that draws only changes. Two
 * tests also count allocations once the scene has settled.
 */
#include "AllocationCounter.hpp"
#include "EngineFixture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/ProceduralMesh.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/tween/TweenManager.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::MeshRenderer;
using engine::NullRenderBackend;

// Kept apart from the gtest fixture so that a table test can build a new scene for each case. The
// engine is declared first and is therefore destroyed last, after the system that is attached to
// its loop.
struct RenderScene {
    gs::test::EngineFixture engine;
    NullRenderBackend* backend = nullptr;
    std::unique_ptr<engine::Installed<engine::RenderSystem>> system;
    std::shared_ptr<engine::Mesh> mesh = engine::ProceduralMesh::Box();

    RenderScene()
    {
        auto owned = std::make_unique<NullRenderBackend>();
        // The pointer is taken before ownership moves into the system; it is valid only as long as
        // the system lives.
        backend = owned.get();
        system = std::make_unique<engine::Installed<engine::RenderSystem>>(std::move(owned));
        system->AttachTo(engine.loop);
    }

    Camera* MakeCamera(const char* name, int mask, float depth)
    {
        auto* camera = engine.world.CreateNode(name)->AddComponent<Camera>();
        camera->SetCullingMask(mask);
        camera->depth = depth;
        return camera;
    }

    // The default position is 5 units ahead of a camera left at the origin, since cameras look
    // along +z.
    MeshRenderer* MakeRenderer(const char* name, int layer, glm::vec3 position = glm::vec3(0, 0, 5))
    {
        engine::Node* node = engine.world.CreateNode(name);
        node->SetLayer(layer);
        node->SetPosition(position);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        return renderer;
    }

    // One pass per camera that drew, counted in draw order. The index is not checked, so a frame
    // with enough passes must have run first.
    std::vector<const MeshRenderer*> Drawn(std::size_t pass) const { return backend->LastFrame()[pass].renderers; }
};

struct RenderSystemTest : ::testing::Test, RenderScene {};

TEST_F(RenderSystemTest, EachCameraDrawsTheLayersInItsMaskInDepthOrder)
{
    MeshRenderer* board = MakeRenderer("board", 0);
    MeshRenderer* panel = MakeRenderer("panel", 5);
    MeshRenderer* other = MakeRenderer("other", 8);
    // Made first but given the highest depth, so a result in creation order would fail.
    const Camera* ui = MakeCamera("ui", Camera::UiOnlyMask, 2.0f);
    const Camera* main = MakeCamera("main", Camera::EverythingMask, 0.0f);
    const Camera* layerEight = MakeCamera("eight", 1 << 8, 0.0f);
    const Camera* nothing = MakeCamera("nothing", 0, -1.0f);

    engine.Frame();
    const auto frame = backend->LastFrame();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].camera, nothing);
    EXPECT_EQ(frame[1].camera, main);
    EXPECT_EQ(frame[2].camera, layerEight) << "equal depths keep their enable order";
    EXPECT_EQ(frame[3].camera, ui);
    // A camera whose mask is empty still gets its pass, with nothing in it.
    EXPECT_EQ(Drawn(0), (std::vector<const MeshRenderer*>{}));
    EXPECT_EQ(Drawn(1), (std::vector<const MeshRenderer*>{board, panel, other}));
    EXPECT_EQ(Drawn(2), (std::vector<const MeshRenderer*>{other}));
    EXPECT_EQ(Drawn(3), (std::vector<const MeshRenderer*>{panel}));
    EXPECT_EQ(backend->FramesDrawn(), 1);

    // Switching the board camera to the interface layer leaves it the panel only.
    const_cast<Camera*>(main)->SetCullingMask(Camera::UiOnlyMask);
    // With the board moved to layer 5 and the panel disabled, the board is all that the main
    // camera's new mask can find.
    board->GetNode().SetLayer(5);
    panel->SetEnabled(false);
    // Destroyed before the frame runs, so the camera for layer 8 must already draw without it.
    engine.world.Destroy(&other->GetNode());
    engine.Frame();
    EXPECT_EQ(Drawn(1), (std::vector<const MeshRenderer*>{board}));
    EXPECT_EQ(Drawn(2), (std::vector<const MeshRenderer*>{})) << "destroyed this frame";
}

TEST_F(RenderSystemTest, TargetsNoMeshTransparencyAndInactiveCameras)
{
    Camera* offscreen = MakeCamera("offscreen", -1, 0.0f);
    // The pass takes its size from the texture, 64 x 32, and not from the screen.
    offscreen->targetTexture = std::make_shared<engine::RenderTexture>(64, 32);
    // A camera on an inactive node gets no pass, which is why the frame below holds only one.
    MakeCamera("off", -1, 1.0f)->GetNode().SetActive(false);
    MeshRenderer* near = MakeRenderer("near", 0, {0, 0, 2});
    MeshRenderer* far = MakeRenderer("far", 0, {0, 0, 9});
    MeshRenderer* opaque = MakeRenderer("opaque", 0, {0, 0, 20});
    auto glass = std::make_shared<engine::Material>("glass", engine::ShaderKind::Transparent, glm::vec4(1, 1, 1, 0.5f));
    near->SetMaterial(glass);
    far->SetMaterial(glass);
    // An enabled renderer without a mesh is left out of the pass.
    MakeRenderer("empty", 0)->SetMesh(nullptr);

    engine.Frame();
    const auto frame = backend->LastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].toTexture);
    EXPECT_EQ(frame[0].width, 64);
    EXPECT_EQ(frame[0].height, 32);
    // The opaque box comes first although it is farthest away, at 20. The transparent ones follow
    // from 9 to 2, because blending needs what lies behind them to be drawn already.
    EXPECT_EQ(Drawn(0), (std::vector<const MeshRenderer*>{opaque, far, near})) << "opaque, then back to front";
}

TEST_F(RenderSystemTest, ParticleBurstIsRecordedAndDrawnWhileAlive)
{
    MakeCamera("main", -1, 0.0f);
    MakeCamera("ui", Camera::UiOnlyMask, 1.0f);
    engine::Node* node = engine.world.CreateNode("column");
    node->SetPosition({1, 2, 3});
    auto* effect = node->AddComponent<engine::ParticleEffect>();
    effect->count = 8;
    effect->lifetime = 0.5f;
    effect->gravity = 0.0f;

    effect->Play();
    // Play reports the node's name to the backend at once, before any frame has run.
    EXPECT_EQ(backend->ParticlePlays(), (std::vector<std::string>{"column"}));
    ASSERT_EQ(effect->Particles().size(), 8u);
    // A copy, because the list is emptied when the burst ends and filled anew by the next Play.
    const engine::Particle firstBurst = effect->Particles()[0];
    engine.Frame(0.1);
    EXPECT_EQ(backend->LastFrame()[0].particleEffects, 1);
    EXPECT_EQ(backend->LastFrame()[1].particleEffects, 0) << "layer 0 is outside the interface camera's mask";
    for (const engine::Particle& particle : effect->Particles()) {
        // Without gravity a particle moves in a straight line from the node, so after 0.1 s it is
        // speed * 0.1 away.
        EXPECT_NEAR(glm::distance(particle.position, glm::vec3(1, 2, 3)), effect->speed * 0.1f, 1e-4f);
    }

    // Together with the frame above this makes 0.6 s, past the lifetime of 0.5 s.
    engine.Frames(5, 0.1);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_EQ(backend->LastFrame()[0].particleEffects, 0);

    // A second play draws a different burst, and every play is recorded.
    effect->Play();
    EXPECT_EQ(effect->PlayCount(), 2);
    EXPECT_NE(effect->Particles()[0].velocity, firstBurst.velocity);
    EXPECT_EQ(backend->ParticlePlays().size(), 2u);
    effect->GetNode().SetActive(false);
    EXPECT_FALSE(effect->IsPlaying()) << "deactivating stops the burst";
}

TEST_F(RenderSystemTest, SteadyFrameAllocatesNothing)
{
    MakeCamera("main", -1, 0.0f);
    MakeCamera("ui", Camera::UiOnlyMask, 1.0f);
    for (int i = 0; i < 40; ++i) {
        // Every second renderer is on layer 5, so the main camera draws all 40 and the interface
        // camera 20 of them.
        MakeRenderer("r", i % 2 == 0 ? 0 : 5, {static_cast<float>(i), 0, 5});
    }
    auto* effect = engine.world.CreateNode("fx")->AddComponent<engine::ParticleEffect>();
    // Long enough for the burst to stay alive through all 13 frames, so particles are part of what
    // is measured.
    effect->lifetime = 100.0f;
    effect->Play();
    // Warm-up frames: storage that grows to fit the scene does so before the counting starts.
    engine.Frames(3);

    // Counts from here on, so the scene has to be complete by now; anything added later would be
    // counted as well.
    gs::test::AllocationCounter counter;
    engine.Frames(10);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(RenderSystem, NewestIsCurrentAndDetachesOnDestruction)
{
    gs::test::EngineFixture engine;
    {
        engine::Installed<engine::RenderSystem> outer(std::make_unique<NullRenderBackend>());
        {
            engine::Installed<engine::RenderSystem> inner(std::make_unique<NullRenderBackend>());
            inner.AttachTo(engine.loop);
            EXPECT_EQ(engine::RenderSystem::Current(), &inner);
        }
        // Destroying the inner system makes the one installed before it current again; after the
        // last one is gone, Current is null.
        EXPECT_EQ(engine::RenderSystem::Current(), &outer);
        engine.Frame(); // the destroyed system's hook is gone
    }
    EXPECT_EQ(engine::RenderSystem::Current(), nullptr);
}

// With DrawOnlyChanges a frame is drawn only when something it shows changed; the cases count frames drawn.
struct ChangesScene : RenderScene {
    // Runs on the same loop, so a tween advances with each frame. As a member of the derived scene
    // it is destroyed before the engine.
    engine::Installed<engine::TweenManager> tweens{engine.loop};
    MeshRenderer* figure = nullptr;
    std::string timerText = "00:30";

    ChangesScene()
    {
        system->SetDrawOnlyChanges(true);
        // The overlay contributes its text to the frame's signature, so a change of timerText
        // alone is enough for a new frame to be drawn.
        system->SetOverlay([this](engine::FrameSignature& signature) { signature.AddText(timerText); });
        MakeCamera("main", -1, 0.0f);
        figure = MakeRenderer("figure", 0);
        // The figure has a material of its own, which the cases below change in place.
        figure->SetMaterial(std::make_shared<engine::Material>("skin", engine::ShaderKind::Lit, glm::vec4(1)));
        // The first frame is drawn here, so DrawnOver counts only what a test changes afterwards.
        engine.Frame();
    }

    // Frames drawn over `count` frames of 1/60 s.
    std::int64_t DrawnOver(int count)
    {
        // The backend's counter runs on over the whole scene, so the difference gives the frames
        // drawn in this stretch; frames the loop ran without drawing do not add to it.
        const std::int64_t before = backend->FramesDrawn();
        engine.Frames(count);
        return backend->FramesDrawn() - before;
    }
};

struct DrawOnlyChangesTest : ::testing::Test, ChangesScene {};

TEST_F(DrawOnlyChangesTest, NothingMovingDrawsNothingAfterTheFirstFrame)
{
    // This one frame comes from the scene's constructor.
    EXPECT_EQ(backend->FramesDrawn(), 1);
    EXPECT_EQ(DrawnOver(30), 0);
    EXPECT_FALSE(system->DrewLastFrame());
}

TEST(DrawOnlyChanges, EachChangeDrawsItsFramesAndThenTheDrawingStops)
{
    struct Case {
        const char* what;
        std::function<void(ChangesScene&)> change;
        // Frames drawn over the 30 frames after the change.
        std::int64_t drawn;
    };
    // Something that moves is drawn for as long as it moves: a tween of 10/60 s takes 10 frames of
    // 1/60 s. A single change is drawn once. The cases changed in place keep the same material or
    // mesh pointer, so comparing pointers alone would miss them.
    const std::vector<Case> cases = {
        {"a tween of 10 frames",
         [](ChangesScene& t) {
             t.tweens.Move(t.figure->GetNode().GetHandle(), {3, 0, 5}, 10.0f / 60.0f);
         },
         10},
        {"a node moved once",
         [](ChangesScene& t) {
             t.figure->GetNode().SetPosition({1, 1, 5});
         },
         1},
        {"a particle burst of 12 frames",
         [](ChangesScene& t) {
             auto* effect = t.engine.world.CreateNode("burst")->AddComponent<engine::ParticleEffect>();
             // 12 frames of 1/60 s, well within the 30 that are counted.
             effect->lifetime = 12.0f / 60.0f;
             effect->Play();
         },
         12},
        {"the timer text", [](ChangesScene& t) { t.timerText = "00:29"; }, 1},
        {"a material recoloured in place", [](ChangesScene& t) { t.figure->material->color = glm::vec4(0.5f); }, 1},
        {"a texture swapped in place", [](ChangesScene& t) { t.figure->material->texture = "skins/gold.png"; }, 1},
        {"a mesh rebuilt in place", [](ChangesScene& t) { t.mesh->Apply(); }, 1},
        {"a figure hidden", [](ChangesScene& t) { t.figure->SetEnabled(false); }, 1},
        {"a picture arrived", [](ChangesScene& t) { t.backend->MarkNewContent(); }, 1},
        {"a frame requested", [](ChangesScene& t) { t.system->RequestFrame(); }, 1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no earlier change can add to the count.
        ChangesScene t;
        c.change(t);
        EXPECT_EQ(t.DrawnOver(30), c.drawn) << c.what;
        // Another 30 frames must add nothing, which rules out a change that keeps causing redraws
        // after it is over.
        EXPECT_EQ(t.DrawnOver(30), 0) << c.what << ": nothing moves any more";
    }
}

TEST_F(DrawOnlyChangesTest, HeldDrawsNothingEvenWhileMovingAndDrawsAgainOnRelease)
{
    system->SetHeld(true);
    // One second, so 60 frames of movement. The loop and the tween go on while drawing is held;
    // only the drawing stops.
    tweens.Move(figure->GetNode().GetHandle(), {3, 0, 5}, 1.0f);
    EXPECT_EQ(DrawnOver(20), 0);
    system->SetHeld(false);
    EXPECT_EQ(DrawnOver(1), 1);
    // Still moving afterwards; once still, and released without a change, one frame redraws what was lost.
    EXPECT_EQ(DrawnOver(30), 30);
    // 20 held, 1 and 30 drawn make 51 frames; these 20 take the tween past its 60th, so the figure
    // is at rest before the next count.
    engine.Frames(20);
    EXPECT_EQ(DrawnOver(20), 0);
    system->SetHeld(true);
    // No frame ran between holding and releasing and nothing changed, yet the release alone asks
    // for one redraw, and only one of the next 5 frames is drawn.
    system->SetHeld(false);
    EXPECT_EQ(DrawnOver(5), 1);
}

TEST_F(DrawOnlyChangesTest, SteadyFramesWithAndWithoutChangesAllocateNothing)
{
    for (int i = 0; i < 40; ++i) {
        MakeRenderer("r", 0, {static_cast<float>(i), 0, 5});
    }
    // Lets storage reach its full size for the 40 added renderers before the counter starts.
    engine.Frames(3);
    gs::test::AllocationCounter counter;
    // These 10 frames change nothing, so they measure the comparison that decides not to draw; the
    // loop after them measures frames with a moved figure.
    engine.Frames(10);
    for (int i = 0; i < 10; ++i) {
        figure->GetNode().SetPosition({static_cast<float>(i), 0, 5});
        engine.Frame();
    }
    EXPECT_EQ(counter.Count(), 0u);
    // Confirms that the last counted frame was really drawn, so the zero also covers drawing and
    // not only skipped frames.
    EXPECT_TRUE(system->DrewLastFrame());
}

} // namespace
