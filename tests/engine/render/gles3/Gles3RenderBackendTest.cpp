/*
 * Renders small scenes through the GLES3 back end into textures and checks the pixels read back.
 * The shared fixture sets up an off-screen context, a render system that owns the back end, and an
 * orthographic camera; a test adds meshes and materials to the world, runs a frame, then samples
 * colours by pixel or by world point. Sampling uses the buffer and size stored by the latest
 * readback, so a draw has to come first. Other checks look at log lines, mesh ids, heap
 * allocations and a saved PNG.
 */
#include "AllocationCounter.hpp"
#include "EngineFixture.hpp"
#include "LogCapture.hpp"
#include "OffscreenGlContext.hpp"
#include "TempContentFolder.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/Picture.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Screen.hpp>
#include <engine/gles3/Gles3Program.hpp>
#include <engine/gles3/Gles3RenderBackend.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/ProceduralMesh.hpp>
#include <engine/render/RenderSystem.hpp>

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using engine::Camera;
using engine::Material;
using engine::MeshRenderer;
using engine::ShaderKind;
using gs::test::LogCapture;

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// A unit quad facing the default camera, uv (0, 0) at its bottom-left.
std::shared_ptr<engine::Mesh> Quad()
{
    auto mesh = std::make_shared<engine::Mesh>("Quad");
    mesh->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // Comes after the arrays are filled, and again after any later edit: the changed-mesh test
    // relies on it to get new geometry uploaded.
    mesh->Apply();
    return mesh;
}

// Members are destroyed in reverse order, so the render system, and the back end inside it, goes
// before the engine whose loop it is attached to. A skip or failed assertion in SetUp keeps gtest
// from running the test body, so bodies can count on a working back end.
class Gles3RenderBackendTest : public ::testing::Test {
protected:
    // With an orthographic size of 1 the 64 pixels span two world units, so one unit is 32 pixels.
    static constexpr int Size = 64;
    static constexpr glm::vec4 ClearColor{0.0f, 0.0f, 0.0f, 1.0f};

    gs::test::EngineFixture engine;
    // Borrowed pointer: the render system owns the object once SetUp has handed it over.
    engine::Gles3RenderBackend* backend = nullptr;
    std::unique_ptr<engine::Installed<engine::RenderSystem>> system;
    std::shared_ptr<engine::RenderTexture> target = std::make_shared<engine::RenderTexture>(Size, Size);
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

    void SetUp() override
    {
        // GL objects need a current context, so this check comes before the back end is built.
        // Without one the test is reported as skipped, with the reason, and not as failed.
        const gs::test::OffscreenGlContext& context = gs::test::OffscreenGlContext::Get();
        if (!context.Ok()) {
            GTEST_SKIP() << context.Reason();
        }
        auto owned = std::make_unique<engine::Gles3RenderBackend>();
        backend = owned.get();
        ASSERT_TRUE(backend->IsReady());
        system = std::make_unique<engine::Installed<engine::RenderSystem>>(std::move(owned));
        system->AttachTo(engine.loop);
        // Orthographic, one world unit either side of the centre, looking along +z from the origin.
        camera = engine.world.CreateNode("camera")->AddComponent<Camera>();
        camera->orthographicSize = 1.0f;
        camera->clearColor = ClearColor;
        camera->targetTexture = target;
    }

    // Some tests change the screen size, which is static state and would otherwise carry over into
    // the next test.
    void TearDown() override { engine::Screen::Reset(); }

    // Ambient only: lit surfaces show their base colour exactly.
    void FlatLight() { backend->SetLight({glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f), glm::vec3(1.0f)}); }

    MeshRenderer* Add(std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position,
                      int layer = 0, const char* name = "item")
    {
        engine::Node* node = engine.world.CreateNode(name);
        node->SetPosition(position);
        node->SetLayer(layer);
        auto* renderer = node->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::move(mesh));
        renderer->SetMaterial(std::move(material));
        return renderer;
    }

    // Runs one whole engine frame, so the render system drives the back end, then reads back the
    // given texture, or the fixture's target when none is given.
    void Draw(const engine::RenderTexture* from = nullptr)
    {
        engine.Frame();
        ASSERT_TRUE(backend->ReadPixels(pixels, width, height, from != nullptr ? from : target.get()));
    }

    // Pixels with the origin bottom-left, as screen points are.
    Rgba At(int x, int y) const
    {
        // The buffer starts with the top row, so y is flipped: in a 64 by 64 image At(0, 0) reads
        // row 63, at byte 63 * 64 * 4 = 16128. Both x and y must lie inside the image last read.
        const std::size_t at =
            (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
            4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // The pixel a world point (x, y) shows at through the fixture's camera.
    Rgba AtWorld(float x, float y) const
    {
        // With the camera unturned and orthographic, the depth of 5 does not affect the result. In
        // the 64 pixel target, (0.5, 0) gives 0.5 * 32 + 32 = 48 across and 32 up; the casts drop
        // any fraction.
        const glm::vec3 screen = camera->WorldToScreenPoint({x, y, 5.0f});
        return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

// Compares red, green and blue; alpha is left out, so the 255 in the expected colours is not
// checked.
void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(Gles3RenderBackendTest, LitBoxFillsTheCentreAndLeavesTheCornersClear)
{
    auto red = std::make_shared<Material>("red", ShaderKind::Lit, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    Add(engine::ProceduralMesh::Box(), red, {0.0f, 0.0f, 5.0f});
    Draw();

    ASSERT_EQ(width, Size);
    ASSERT_EQ(height, Size);
    const Rgba centre = At(Size / 2, Size / 2);
    // The light is left at its default here, so red gets a lower bound instead of an exact value;
    // green and blue stay near zero because the material has none.
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 8);
    EXPECT_LT(centre.b, 8);
    for (const auto& [x, y] : {std::pair{0, 0}, {Size - 1, 0}, {0, Size - 1}, {Size - 1, Size - 1}}) {
        ExpectNear(At(x, y), {0, 0, 0, 255}, 1, "corner shows the clear colour");
    }
}

TEST_F(Gles3RenderBackendTest, LitFacesTurnedTowardsTheLightAreBrighter)
{
    // Light from the left: of a box turned 45 degrees, the left face must be the brighter one.
    backend->SetLight({glm::vec3(-1.0f, 0.0f, -0.3f), glm::vec3(0.8f), glm::vec3(0.2f)});
    auto white = std::make_shared<Material>("white", ShaderKind::Lit, glm::vec4(1.0f));
    MeshRenderer* box = Add(engine::ProceduralMesh::Box(), white, {0.0f, 0.0f, 5.0f});
    // The turn brings an edge to the front, with one face on each side. Against the normalised
    // light vector the left normal gives a cosine of about 0.88 and the right one about -0.47.
    box->GetNode().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    Draw();

    const Rgba left = AtWorld(-0.35f, 0.0f);
    const Rgba right = AtWorld(0.35f, 0.0f);
    EXPECT_GT(left.r, right.r + 60) << "left " << left.r << ", right " << right.r;
    EXPECT_GT(right.r, 20) << "half-Lambert wrap keeps the far side lit";
}

TEST_F(Gles3RenderBackendTest, CullingMaskDrawsOnlyItsLayers)
{
    FlatLight();
    auto white = std::make_shared<Material>("white", ShaderKind::Unlit, glm::vec4(1.0f));
    const auto box = engine::ProceduralMesh::Box(glm::vec3(0.4f));
    Add(box, white, {-0.6f, 0.0f, 5.0f}, 0);
    Add(box, white, {0.0f, 0.0f, 5.0f}, 5);
    Add(box, white, {0.6f, 0.0f, 5.0f}, 8);

    struct Case {
        int mask;
        bool layer0, layer5, layer8;
    };
    // Bit n of the mask admits layer n, so ~(1 << 8) admits all but layer 8. Mask 0 follows frames
    // that drew white, so it also shows that the target is cleared when no item passes.
    for (const Case& c : {Case{Camera::EverythingMask, true, true, true}, Case{Camera::UiOnlyMask, false, true, false},
                          Case{~(1 << 8), true, true, false}, Case{0, false, false, false}}) {
        camera->SetCullingMask(c.mask);
        Draw();
        EXPECT_EQ(AtWorld(-0.6f, 0.0f).r > 128, c.layer0) << "mask " << c.mask << ", layer 0";
        EXPECT_EQ(AtWorld(0.0f, 0.0f).r > 128, c.layer5) << "mask " << c.mask << ", layer 5";
        EXPECT_EQ(AtWorld(0.6f, 0.0f).r > 128, c.layer8) << "mask " << c.mask << ", layer 8";
    }
}

TEST_F(Gles3RenderBackendTest, TransparentItemsBlendOverOpaqueAndHideBehindIt)
{
    FlatLight();
    auto blue = std::make_shared<Material>("blue", ShaderKind::Lit, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    auto glass = std::make_shared<Material>("glass", ShaderKind::Transparent, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    const auto box = engine::ProceduralMesh::Box(glm::vec3(0.6f));
    // Left: glass in front of the blue box; right: glass behind it.
    Add(box, blue, {-0.5f, 0.0f, 6.0f});
    Add(box, glass, {-0.5f, 0.0f, 4.0f});
    Add(box, blue, {0.5f, 0.0f, 4.0f});
    Add(box, glass, {0.5f, 0.0f, 6.0f});
    // Two glass panes over each other: both blend, neither hides the other.
    Add(box, glass, {0.0f, 0.7f, 4.0f});
    // The nearer pane is added first: if panes wrote depth and were drawn in this order, the
    // farther one would vanish.
    Add(box, glass, {0.0f, 0.7f, 5.0f});
    Draw();

    // Half red over blue gives 0.5 * 255 = 127.5 in both channels. Two panes over black give 127.5
    // and then 127.5 + 0.5 * 127.5 = 191.25. The figures also need each glass box to blend one
    // face per pixel, since a second face would take the first case to about 191 red.
    ExpectNear(AtWorld(-0.5f, 0.0f), {128, 0, 128, 255}, 3, "glass over blue");
    ExpectNear(AtWorld(0.5f, 0.0f), {0, 0, 255, 255}, 3, "glass behind blue");
    ExpectNear(AtWorld(0.0f, 0.7f), {191, 0, 0, 255}, 3, "glass over glass over black");
}

TEST_F(Gles3RenderBackendTest, TexturePixelsShowTopRowUp)
{
    FlatLight();
    // One column, two rows: red on top, green below.
    backend->SetTexture("Img/rows.png", engine::Picture("rows", 1, 2, {255, 0, 0, 255, 0, 255, 0, 255}));
    auto material = std::make_shared<Material>("rows", ShaderKind::Unlit, glm::vec4(1.0f));
    material->texture = "Img/rows.png";
    Add(Quad(), material, {0.0f, 0.0f, 5.0f});
    Draw();

    // Heights 0.3 and -0.3 fall at v 0.8 and 0.2, outside the band between the texel centres at
    // 0.75 and 0.25 where filtering mixes the two rows.
    ExpectNear(AtWorld(0.0f, 0.3f), {255, 0, 0, 255}, 2, "upper half");
    ExpectNear(AtWorld(0.0f, -0.3f), {0, 255, 0, 255}, 2, "lower half");
}

TEST_F(Gles3RenderBackendTest, TexturesLoadThroughTheAssetLoaderAndAMissingOneDrawsUntextured)
{
    FlatLight();
    gs::test::TempContentFolder folder;
    folder.Write("img/tiny.png", gs::test::TempContentFolder::TinyPng());
    engine::AssetCatalog catalog(folder.Root());
    std::string error;
    // Only the tiny picture gets a catalog entry; the other address has none, which is what makes
    // it missing.
    ASSERT_TRUE(catalog.Add({"Img/tiny.png", "img/tiny.png", engine::AssetKind::Image}, error)) << error;
    engine::ComponentRegistry registry;
    engine::Installed<engine::AssetLoader> loader(engine.loop, engine.world, catalog, registry);
    LogCapture log;

    auto tiny = std::make_shared<Material>("tiny", ShaderKind::Unlit, glm::vec4(1.0f));
    tiny->texture = "Img/tiny.png";
    auto missing = std::make_shared<Material>("lost", ShaderKind::Unlit, glm::vec4(1.0f));
    missing->texture = "Img/missing.png";
    Add(Quad(), tiny, {-0.5f, 0.0f, 5.0f});
    Add(Quad(), missing, {0.5f, 0.0f, 5.0f});

    Draw();
    ExpectNear(AtWorld(-0.7f, 0.0f), {255, 255, 255, 255}, 2, "untextured while the picture loads");
    engine.Frames(2);
    Draw();
    // The tiny picture is two pixels wide: red on the left, green on the right.
    ExpectNear(AtWorld(-0.74f, 0.0f), {255, 0, 0, 255}, 32, "left texel (filtered)");
    // The quad covers x -1 to 0, so -0.74 is u 0.26 and -0.26 is u 0.74, next to the texel centres
    // at 0.25 and 0.75. The wide tolerance takes up the small mix that filtering adds.
    ExpectNear(AtWorld(-0.26f, 0.0f), {0, 255, 0, 255}, 32, "right texel (filtered)");
    ExpectNear(AtWorld(0.5f, 0.0f), {255, 255, 255, 255}, 2, "missing texture draws untextured");
    // Four frames have drawn the material with the missing texture by now, yet one warning is
    // expected.
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            R"(Material "lost": texture "Img/missing.png" is missing; drawing untextured)"}))
        << "warned once, not every frame";
}

TEST_F(Gles3RenderBackendTest, RenderTargetSizeSetsTheViewport)
{
    FlatLight();
    // Wide target: two world units either side horizontally; the screen's own size must not matter.
    engine::Screen::SetSize(300, 900);
    // Half the height is one unit, so at 64 by 32 half the width is two units and one unit is 16
    // pixels. The box centre at 1.5 lands on 1.5 * 16 + 32 = 56. The fixture's pointer is replaced
    // too, because Draw reads from it.
    target = std::make_shared<engine::RenderTexture>(64, 32);
    camera->targetTexture = target;
    auto white = std::make_shared<Material>("white", ShaderKind::Unlit, glm::vec4(1.0f));
    Add(engine::ProceduralMesh::Box(glm::vec3(0.5f)), white, {1.5f, 0.0f, 5.0f});
    EXPECT_FALSE(backend->ReadPixels(pixels, width, height, target.get())) << "nothing drawn into it yet";
    Draw();

    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 32);
    EXPECT_EQ(At(56, 16).r, 255) << "box at three quarters of the half width";
    EXPECT_EQ(At(32, 16).r, 0);
    EXPECT_EQ(At(8, 16).r, 0);
}

TEST_F(Gles3RenderBackendTest, ParticlesDrawAsCameraFacingSpots)
{
    engine::Node* node = engine.world.CreateNode("burst");
    node->SetPosition({0.0f, 0.0f, 5.0f});
    auto* effect = node->AddComponent<engine::ParticleEffect>();
    // With no speed or gravity the particle stays on the node, and the long lifetime keeps it
    // alive for the frame drawn.
    effect->speed = 0.0f;
    effect->gravity = 0.0f;
    effect->size = 0.6f;
    effect->lifetime = 10.0f;
    effect->color = {1.0f, 0.0f, 1.0f, 1.0f};
    Draw();
    ExpectNear(At(Size / 2, Size / 2), {0, 0, 0, 255}, 1, "not playing");

    effect->Play();
    Draw();
    const Rgba centre = At(Size / 2, Size / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 10);
    EXPECT_GT(centre.b, 200);
    // Size 0.6 reaches 0.3 from the centre, so a point 0.5 up lies outside the spot.
    ExpectNear(AtWorld(0.0f, 0.5f), {0, 0, 0, 255}, 1, "outside the spot");
}

TEST_F(Gles3RenderBackendTest, ChangedMeshUploadsAgainAndBadMeshIsRefusedOnce)
{
    FlatLight();
    auto white = std::make_shared<Material>("white", ShaderKind::Unlit, glm::vec4(1.0f));
    auto mesh = Quad();
    Add(mesh, white, {0.0f, 0.0f, 5.0f});
    Draw();
    EXPECT_EQ(AtWorld(0.0f, 0.0f).r, 255);

    // The quad moves from x -0.5..0.5 to 0.1..1.1, which uncovers the centre and puts 0.6 in its
    // middle.
    for (glm::vec3& position : mesh->positions) {
        position.x += 0.6f;
    }
    mesh->Apply();
    Draw();
    EXPECT_EQ(AtWorld(0.0f, 0.0f).r, 0) << "old geometry gone";
    EXPECT_EQ(AtWorld(0.6f, 0.0f).r, 255) << "new geometry drawn";

    LogCapture log;
    auto bad = std::make_shared<engine::Mesh>("Broken");
    bad->positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    // Drawing with index 7 would read past the three vertices, so the mesh has to be refused
    // before it reaches GL.
    bad->indices = {0, 1, 7};
    bad->Apply();
    Add(bad, white, {-0.5f, 0.0f, 5.0f});
    Draw();
    Draw();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{R"(Mesh "Broken": index 7 is past its 3 vertices; not drawn)"}));
}

TEST_F(Gles3RenderBackendTest, IdFromAnotherBackEndNeverFreesThisOnesMesh)
{
    FlatLight();
    auto white = std::make_shared<Material>("white", ShaderKind::Unlit, glm::vec4(1.0f));
    auto first = Quad();
    Add(first, white, {0.0f, 0.0f, 5.0f});
    Draw();
    const std::uint32_t firstId = first->BackendId();
    ASSERT_NE(firstId, 0u);

    // A second back end, driven by hand, uploads its own mesh into its first slot.
    engine::Gles3RenderBackend other;
    auto second = Quad();
    engine::RenderTexture otherTarget(Size, Size);
    engine::DrawItem item;
    // The item and the pass hold plain pointers, so the mesh, material, item and target must
    // outlive the last frame drawn by hand.
    item.mesh = second.get();
    item.material = white.get();
    item.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 5.0f));
    engine::CameraPass pass;
    pass.target = &otherTarget;
    pass.width = Size;
    pass.height = Size;
    pass.view = camera->ViewMatrix();
    pass.projection = camera->ProjectionMatrix();
    pass.items = std::span<const engine::DrawItem>(&item, 1);
    other.BeginFrame(Size, Size);
    other.DrawCamera(pass);
    other.EndFrame();
    // Each mesh is the first one its back end uploads, so an id made of the slot number alone
    // would be the same for both.
    ASSERT_NE(second->BackendId(), firstId);

    // The first mesh going away while the other back end is current must leave the other's mesh alone.
    other.ReleaseMesh(firstId);
    other.BeginFrame(Size, Size);
    other.DrawCamera(pass);
    other.EndFrame();
    ASSERT_TRUE(other.ReadPixels(pixels, width, height, &otherTarget));
    EXPECT_EQ(At(Size / 2, Size / 2).r, 255);
}

TEST_F(Gles3RenderBackendTest, ShaderCompileErrorNamesTheShader)
{
    LogCapture log;
    // The vertex stage is valid and the fragment stage uses an undeclared identifier, so the
    // failure has one known source. Compiling needs a current context, which SetUp has provided.
    const engine::Gles3Program program("broken", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
                                       "#version 300 es\nprecision mediump float;\nvoid main() { nope; }\n");
    EXPECT_FALSE(program.IsValid());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    // Searching backwards from position 0 is a starts-with test; the driver's own message follows
    // the prefix and varies between drivers, so it is not compared.
    EXPECT_EQ(log.Lines()[0].text.rfind(R"(Shader "broken": fragment stage failed to compile: )", 0), 0u)
        << log.Lines()[0].text;
}

TEST_F(Gles3RenderBackendTest, SteadyFrameAllocatesNothing)
{
    backend->SetTexture("Img/rows.png", engine::Picture("rows", 1, 2, {255, 0, 0, 255, 0, 255, 0, 255}));
    auto textured = std::make_shared<Material>("rows", ShaderKind::Lit, glm::vec4(1.0f));
    textured->texture = "Img/rows.png";
    auto glass = std::make_shared<Material>("glass", ShaderKind::Transparent, glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));
    Add(engine::ProceduralMesh::Box(), textured, {0.0f, 0.0f, 5.0f});
    Add(engine::ProceduralMesh::Sphere(), glass, {0.3f, 0.0f, 4.0f});
    engine::Node* node = engine.world.CreateNode("burst");
    node->SetPosition({0.0f, 0.0f, 4.5f});
    auto* effect = node->AddComponent<engine::ParticleEffect>();
    effect->lifetime = 100.0f;
    effect->Play();
    // One-time work such as uploading meshes happens in these frames, before counting starts. The
    // counted frames run without a readback, so its cost stays out of the result.
    engine.Frames(3);

    const gs::test::AllocationCounter counter;
    engine.Frames(5);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST_F(Gles3RenderBackendTest, InterfacePassDrawsOverTheCamerasIntoTheScreen)
{
    engine::Screen::SetSize(32, 48);
    // There is no window, so a texture of the same size serves as the screen, and a camera without
    // a target texture draws into it.
    backend->SetScreenTarget(std::make_shared<engine::RenderTexture>(32, 48));
    camera->targetTexture = nullptr;
    int calls = 0;
    backend->SetInterfacePass([&calls](int screenWidth, int screenHeight) {
        ++calls;
        EXPECT_EQ(screenWidth, 32);
        EXPECT_EQ(screenHeight, 48);
        // glClear respects the scissor box, so this paints an 8 by 8 square at the bottom-left.
        // The scissor is switched off again because it would limit later clears as well.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Draw(backend->ScreenTarget().get());

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 48);
    ExpectNear(At(2, 2), {0, 255, 0, 255}, 1, "interface over the camera's clear");
    ExpectNear(At(20, 30), {0, 0, 0, 255}, 1, "camera's clear elsewhere");
}

// A small board scene saved as a PNG for a person to look at: pillar pieces, a torus, a capsule.
TEST_F(Gles3RenderBackendTest, SavesAScreenshotOfAScene)
{
    engine::Screen::SetSize(360, 480);
    backend->SetScreenTarget(std::make_shared<engine::RenderTexture>(360, 480));
    camera->targetTexture = nullptr;
    // A size of 2.2 shows 4.4 units of height and, at 360 by 480, 3.3 of width, so the pillars at
    // x -1 and 1 fit. From y 3.5 and 6 units back, the 25 degree downward pitch puts the view
    // centre at about y 0.7 on the plane z 0.
    camera->orthographicSize = 2.2f;
    camera->clearColor = {0.19f, 0.3f, 0.47f, 1.0f};
    camera->GetNode().SetPosition({0.0f, 3.5f, -6.0f});
    camera->GetNode().SetLocalEulerAngles({25.0f, 0.0f, 0.0f});

    using engine::ProceduralMesh;
    auto stone = std::make_shared<Material>("stone", ShaderKind::Lit, glm::vec4(0.85f, 0.82f, 0.75f, 1.0f));
    auto glass = std::make_shared<Material>("glass", ShaderKind::Transparent, glm::vec4(0.6f, 0.85f, 1.0f, 0.35f));
    auto gold = std::make_shared<Material>("gold", ShaderKind::Lit, glm::vec4(1.0f, 0.75f, 0.2f, 1.0f));
    auto coral = std::make_shared<Material>("coral", ShaderKind::Lit, glm::vec4(0.95f, 0.4f, 0.35f, 1.0f));
    auto mint = std::make_shared<Material>("mint", ShaderKind::Lit, glm::vec4(0.35f, 0.85f, 0.6f, 1.0f));

    // A finished pillar on the left: platform, segments, head and cap.
    const glm::vec3 left(-1.0f, -1.2f, 0.0f);
    Add(ProceduralMesh::Platform(), stone, left);
    for (int i = 0; i < 3; ++i) {
        // Each segment starts one segment height above the one before, the first on top of the
        // platform.
        Add(ProceduralMesh::PillarSegment(), stone,
            left + glm::vec3(0.0f, ProceduralMesh::PlatformHeight + ProceduralMesh::SegmentHeight * i, 0.0f));
    }
    const float headY = ProceduralMesh::PlatformHeight + ProceduralMesh::SegmentHeight * 3;
    Add(ProceduralMesh::PillarHead(), stone, left + glm::vec3(0.0f, headY, 0.0f));
    Add(ProceduralMesh::PillarCap(), gold, left + glm::vec3(0.0f, headY + ProceduralMesh::SegmentHeight, 0.0f));
    // A see-through spare head on the right with figures standing beside it.
    const glm::vec3 right(1.0f, -1.2f, 0.0f);
    Add(ProceduralMesh::Platform(), stone, right);
    Add(ProceduralMesh::Capsule(), coral, {0.0f, -0.5f, -0.3f});
    MeshRenderer* torus = Add(ProceduralMesh::Torus(), mint, {0.0f, 0.55f, -0.3f});
    torus->GetNode().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
    Add(ProceduralMesh::Sphere(0.3f), coral, right + glm::vec3(0.0f, 0.45f, 0.0f));
    Add(ProceduralMesh::PillarHead(), glass, right + glm::vec3(0.0f, ProceduralMesh::PlatformHeight, 0.0f));

    engine.Frame();
    const std::filesystem::path path = GS_SCENE_PNG;
    // A picture left by an earlier run would let the check pass even if nothing was written.
    std::filesystem::remove(path);
    ASSERT_TRUE(backend->SaveScreenshotPng(path.string()));
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Decoding the file again shows that it is a readable PNG of the screen's size, not just that
    // some bytes were written.
    const auto picture =
        engine::Picture::DecodePng("scene", std::as_bytes(std::span<const char>(text.data(), text.size())));
    ASSERT_TRUE(picture.Ok()) << picture.Error();
    EXPECT_EQ(picture->Width(), 360);
    EXPECT_EQ(picture->Height(), 480);

    LogCapture log;
    EXPECT_FALSE(backend->SaveScreenshotPng("/nonexistent-folder/shot.png"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{R"(Screenshot "/nonexistent-folder/shot.png": could not write the PNG file)"}));
}

} // namespace
