/*
 * Runs engine frames against a back end that records what it is given, then reads back which
 * cameras drew, in what order and with which renderers. The system owns the back end and hooks
 * into the engine's loop, so one Frame() call leads from the world's components to the recorded
 * passes. Passes are ordered by camera depth and found by index, so adding a camera of lower depth
 * shifts the numbers given to Drawn. The tests also follow a particle burst to its end, watch for
 * allocations in steady frames and check which system is current.
 */
#include "AllocationCounter.hpp"
#include "EngineFixture.hpp"

#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/ProceduralMesh.hpp>
#include <engine/render/RenderSystem.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Camera;
using engine::MeshRenderer;
using engine::NullRenderBackend;

struct RenderSystemTest : ::testing::Test {
    gs::test::EngineFixture engine;
    NullRenderBackend* backend = nullptr;
    // Declared after engine, so it is destroyed first, while the loop it is attached to still
    // exists.
    std::unique_ptr<engine::RenderSystem> system;
    std::shared_ptr<engine::Mesh> mesh = engine::ProceduralMesh::Box();

    RenderSystemTest()
    {
        auto owned = std::make_unique<NullRenderBackend>();
        // Taken before ownership moves to the system, and valid for as long as the system lives.
        backend = owned.get();
        system = std::make_unique<engine::RenderSystem>(std::move(owned));
        system->AttachTo(engine.loop);
    }

    Camera* MakeCamera(const char* name, int mask, float depth)
    {
        auto* camera = engine.world.CreateNode(name)->AddComponent<Camera>();
        camera->SetCullingMask(mask);
        camera->depth = depth;
        return camera;
    }

    // The default position puts the item five units ahead of a camera left at the origin.
    MeshRenderer* MakeRenderer(const char* name, int layer, glm::vec3 position = glm::vec3(0, 0, 5))
    {
        engine::Node* node = engine.world.CreateNode(name);
        node->SetLayer(layer);
        node->SetPosition(position);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        return renderer;
    }

    std::vector<const MeshRenderer*> Drawn(std::size_t pass) const { return backend->LastFrame()[pass].renderers; }
};

TEST_F(RenderSystemTest, EachCameraDrawsTheLayersInItsMaskInDepthOrder)
{
    MeshRenderer* board = MakeRenderer("board", 0);
    MeshRenderer* panel = MakeRenderer("panel", 5);
    MeshRenderer* other = MakeRenderer("other", 8);
    const Camera* ui = MakeCamera("ui", Camera::UiOnlyMask, 2.0f);
    const Camera* main = MakeCamera("main", Camera::EverythingMask, 0.0f);
    const Camera* layerEight = MakeCamera("eight", 1 << 8, 0.0f);
    // A mask of 0 still gives a pass, first because of its depth, with nothing in it.
    const Camera* nothing = MakeCamera("nothing", 0, -1.0f);

    engine.Frame();
    const auto frame = backend->LastFrame();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].camera, nothing);
    EXPECT_EQ(frame[1].camera, main);
    EXPECT_EQ(frame[2].camera, layerEight) << "equal depths keep their enable order";
    EXPECT_EQ(frame[3].camera, ui);
    EXPECT_EQ(Drawn(0), (std::vector<const MeshRenderer*>{}));
    EXPECT_EQ(Drawn(1), (std::vector<const MeshRenderer*>{board, panel, other}));
    EXPECT_EQ(Drawn(2), (std::vector<const MeshRenderer*>{other}));
    EXPECT_EQ(Drawn(3), (std::vector<const MeshRenderer*>{panel}));
    EXPECT_EQ(backend->FramesDrawn(), 1);

    // Switching the board camera to the interface layer leaves it the panel only.
    const_cast<Camera*>(main)->SetCullingMask(Camera::UiOnlyMask);
    // Pass 1 now draws layer 5 alone: the board has joined it, and the panel on it is disabled.
    board->GetNode().SetLayer(5);
    panel->SetEnabled(false);
    engine.world.Destroy(&other->GetNode());
    engine.Frame();
    EXPECT_EQ(Drawn(1), (std::vector<const MeshRenderer*>{board}));
    EXPECT_EQ(Drawn(2), (std::vector<const MeshRenderer*>{})) << "destroyed this frame";
}

TEST_F(RenderSystemTest, TargetsNoMeshTransparencyAndInactiveCameras)
{
    // -1 has every bit set, so the camera draws all 32 layers.
    Camera* offscreen = MakeCamera("offscreen", -1, 0.0f);
    offscreen->targetTexture = std::make_shared<engine::RenderTexture>(64, 32);
    MakeCamera("off", -1, 1.0f)->GetNode().SetActive(false);
    MeshRenderer* near = MakeRenderer("near", 0, {0, 0, 2});
    MeshRenderer* far = MakeRenderer("far", 0, {0, 0, 9});
    // Farthest of the three and made last, yet drawn first; the two glass items then go from z = 9
    // to z = 2.
    MeshRenderer* opaque = MakeRenderer("opaque", 0, {0, 0, 20});
    auto glass = std::make_shared<engine::Material>("glass", engine::ShaderKind::Transparent, glm::vec4(1, 1, 1, 0.5f));
    near->SetMaterial(glass);
    far->SetMaterial(glass);
    MakeRenderer("empty", 0)->SetMesh(nullptr);

    engine.Frame();
    const auto frame = backend->LastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].toTexture);
    EXPECT_EQ(frame[0].width, 64);
    EXPECT_EQ(frame[0].height, 32);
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
    // Without gravity a particle flies straight, so after 0.1 seconds it is speed * 0.1 from the
    // node.
    effect->gravity = 0.0f;

    effect->Play();
    EXPECT_EQ(backend->ParticlePlays(), (std::vector<std::string>{"column"}));
    ASSERT_EQ(effect->Particles().size(), 8u);
    // A copy, because the list has been emptied by the time the second burst is compared.
    const engine::Particle firstBurst = effect->Particles()[0];
    engine.Frame(0.1);
    EXPECT_EQ(backend->LastFrame()[0].particleEffects, 1);
    EXPECT_EQ(backend->LastFrame()[1].particleEffects, 0) << "layer 0 is outside the interface camera's mask";
    for (const engine::Particle& particle : effect->Particles()) {
        EXPECT_NEAR(glm::distance(particle.position, glm::vec3(1, 2, 3)), effect->speed * 0.1f, 1e-4f);
    }

    // Brings the total to 0.6 seconds, past the lifetime of 0.5 with room for rounding.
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
        // Alternates layers 0 and 5, so both passes have items to draw.
        MakeRenderer("r", i % 2 == 0 ? 0 : 5, {static_cast<float>(i), 0, 5});
    }
    auto* effect = engine.world.CreateNode("fx")->AddComponent<engine::ParticleEffect>();
    // Keeps the burst alive through the measured frames, so particles are part of the count.
    effect->lifetime = 100.0f;
    effect->Play();
    // Warm-up frames, in which buffers may still grow; the counter is made after them.
    engine.Frames(3);

    gs::test::AllocationCounter counter;
    engine.Frames(10);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(RenderSystem, NewestIsCurrentAndDetachesOnDestruction)
{
    gs::test::EngineFixture engine;
    {
        // Never attached to a loop: being constructed is enough to become current.
        engine::RenderSystem outer(std::make_unique<NullRenderBackend>());
        {
            engine::RenderSystem inner(std::make_unique<NullRenderBackend>());
            inner.AttachTo(engine.loop);
            EXPECT_EQ(engine::RenderSystem::Current(), &inner);
        }
        EXPECT_EQ(engine::RenderSystem::Current(), &outer);
        engine.Frame(); // the destroyed system's hook is gone
    }
    EXPECT_EQ(engine::RenderSystem::Current(), nullptr);
}

} // namespace
