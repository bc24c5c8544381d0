/*
 * Checks that the render components of a level template, and a collider beside them, reach the
 * spawned nodes with the values written in the JSON. NodeTemplate::Parse turns the text into a
 * template or an error, with the registry supplying the component types, and Spawn then creates
 * the nodes in the World. Mesh and material fields are already checked by Parse, so a bad one is
 * reported before anything is spawned. The types have to be registered before Parse, which the
 * fixture's constructor takes care of.
 */
#include "LogCapture.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/physics/PhysicsComponents.hpp>
#include <engine/render/Animator.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ParticleEffect.hpp>
#include <engine/render/ProceduralMesh.hpp>
#include <engine/render/RenderComponents.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::NodeTemplate;

struct RenderComponentsTest : ::testing::Test {
    engine::ComponentRegistry registry;
    engine::Installed<engine::World> world;

    RenderComponentsTest()
    {
        // Both sets are needed, as the first test's template mixes a BoxCollider with render
        // components.
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
    }
};

TEST_F(RenderComponentsTest, TemplateFieldsReachTheSpawnedComponents)
{
    const char* text = R"({"nodes": [
        {"name": "Main Camera", "components": [{"type": "Camera", "fields": {
            "orthographicSize": 7.5, "cullingMask": 32, "clearFlags": "depthOnly", "clearColor": "#102030",
            "depth": 2, "isMain": true}}]},
        {"name": "Column", "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.8, 0], "size": [1, 1.6, 1]}},
            {"type": "MeshRenderer", "fields": {"mesh": "PillarSegment",
                "material": {"name": "Glass", "shader": "transparent", "color": [1, 1, 1, 0.4]}}},
            {"type": "ParticleEffect", "fields": {"count": 12, "color": "#FFFF00", "lifetime": 1.5}},
            {"type": "Animator", "fields": {"shakeAngle": 20}}]}]})";
    auto parsed = NodeTemplate::Parse(text, "Level1.json", registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // Roots come back in the template's order: the camera is roots[0] and the column roots[1].
    const auto roots = parsed.Value()->Spawn(world);
    ASSERT_EQ(roots.size(), 2u);

    const auto* camera = roots[0]->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.5f);
    EXPECT_EQ(camera->CullingMask(), 32);
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
    // Green is the second pair of "#102030", hex 20, so 32 / 255.
    EXPECT_NEAR(camera->clearColor.g, 0x20 / 255.0f, 1e-6f);
    // Shows that isMain was applied and that a spawned camera is enabled without further calls.
    EXPECT_EQ(engine::Camera::Main(), camera);

    const auto* collider = roots[1]->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(collider->Size(), glm::vec3(1, 1.6f, 1));
    const auto* renderer = roots[1]->GetComponent<engine::MeshRenderer>();
    // Compares pointers: a mesh given by name is the one shared object that ByName returns, not a
    // copy.
    EXPECT_EQ(renderer->GetMesh(), engine::ProceduralMesh::ByName("PillarSegment"));
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_EQ(renderer->GetMaterial()->shader, engine::ShaderKind::Transparent);
    EXPECT_EQ(roots[1]->GetComponent<engine::ParticleEffect>()->count, 12);
    EXPECT_FLOAT_EQ(roots[1]->GetComponent<engine::Animator>()->shakeAngle, 20.0f);
}

TEST_F(RenderComponentsTest, BadAssetFieldsAreLoadErrorsNamingThePlace)
{
    struct Case {
        const char* fields;
        const char* expected;
    };
    // A mesh is given either as a name or as an object with a shape. The cases go through an
    // unknown name, a wrong type, an unknown shape, a zero on one axis of the scale and an unknown
    // entry. The last shows that a material's own error keeps its path, "/shader", inside the
    // component's error.
    const Case cases[] = {
        {R"({"mesh": "Teapot"})", "unknown mesh \"Teapot\""},
        {R"({"mesh": 4})", "expected a mesh name"},
        {R"({"mesh": {"shape": "Teapot"}})", "unknown shape"},
        {R"({"mesh": {"shape": "Box", "scale": [1, 0, 1]}})", "scale not above zero"},
        {R"({"mesh": {"shape": "Box", "size": 2}})", "unknown entry \"size\""},
        {R"({"material": {"shader": "glow"}})", "material /shader: expected \"lit\", \"unlit\" or \"transparent\""},
    };
    for (const Case& c : cases) {
        gs::test::LogCapture log;
        // Only the fields object changes from case to case; the brackets after it close the
        // component, its list, the node, the node list and the document.
        const std::string text =
            std::string(R"({"nodes": [{"name": "n", "components": [{"type": "MeshRenderer", "fields": )") + c.fields +
            "}]}]}";
        auto parsed = NodeTemplate::Parse(text, "Bad.json", registry);
        ASSERT_FALSE(parsed.Ok()) << c.fields;
        // Searches for parts of the message, so the wording around the file name and the reason is
        // left open.
        EXPECT_NE(parsed.Error().find("Bad.json"), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find(c.expected), std::string::npos) << parsed.Error();
    }
}

TEST_F(RenderComponentsTest, ShapedMeshesAreScaledTurnedAndStandOnTheirBase)
{
    // "a" and "b" are described identically to show that they share one mesh; "c" has neither a
    // turn nor a moved base.
    const char* text = R"({"nodes": [
        {"name": "a", "components": [{"type": "MeshRenderer", "fields": {"mesh":
            {"shape": "Cone", "segments": 4, "scale": [2, 0.3, 1], "turn": 45, "standOnBase": true}}}]},
        {"name": "b", "components": [{"type": "MeshRenderer", "fields": {"mesh":
            {"shape": "Cone", "segments": 4, "scale": [2, 0.3, 1], "turn": 45, "standOnBase": true}}}]},
        {"name": "c", "components": [{"type": "MeshRenderer", "fields": {"mesh":
            {"shape": "Sphere", "scale": [1, 0.5, 1]}}}]}]})";
    auto parsed = NodeTemplate::Parse(text, "Shapes.json", registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const auto roots = parsed.Value()->Spawn(world);
    const auto& box = roots[0]->GetComponent<engine::MeshRenderer>()->GetMesh();
    ASSERT_NE(box, nullptr);
    // A four-sided pyramid turned by 45 degrees has its corners on the diagonals, then the scale applies.
    const float corner = 0.5f * std::sqrt(0.5f);
    // standOnBase puts the lowest point at 0, so a height of 0.3 runs from 0 to 0.3 and not from
    // -0.15 to 0.15.
    EXPECT_NEAR(box->LocalBounds().Min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(box->LocalBounds().Max().y, 0.3f, 1e-5f);
    EXPECT_NEAR(box->LocalBounds().Max().x, 2.0f * corner, 1e-4f);
    EXPECT_NEAR(box->LocalBounds().Max().z, corner, 1e-4f);
    // Equal descriptions yield the same mesh object, so changing that mesh in place would show on
    // both nodes.
    EXPECT_EQ(roots[1]->GetComponent<engine::MeshRenderer>()->GetMesh(), box);

    // A squashed sphere keeps unit normals tilted towards its flat top.
    const auto& lens = roots[2]->GetComponent<engine::MeshRenderer>()->GetMesh();
    for (std::size_t i = 0; i < lens->positions.size(); ++i) {
        const glm::vec3 p = lens->positions[i];
        const glm::vec3 n = lens->normals[i];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // The lens satisfies x² + (2y)² + z² = r², because y was halved, and the gradient of that
        // points along (x, 4y, z). Normals left as they were on the sphere would point along (x,
        // 2y, z) and fail near the rim of the flat sides.
        const glm::vec3 gradient = glm::normalize(glm::vec3(p.x, p.y * 4.0f, p.z));
        // A cosine of 0.999 allows about 2.6 degrees between the two.
        EXPECT_GT(glm::dot(n, gradient), 0.999f) << i;
    }
}

} // namespace
