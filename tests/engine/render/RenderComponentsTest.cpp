#include "LogCapture.hpp"

#include <engine/asset/NodeTemplate.hpp>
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

#include <string>

namespace {

using engine::NodeTemplate;

struct RenderComponentsTest : ::testing::Test {
    engine::ComponentRegistry registry;
    engine::World world;

    RenderComponentsTest()
    {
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
    const auto roots = parsed.Value()->Spawn(world);
    ASSERT_EQ(roots.size(), 2u);

    const auto* camera = roots[0]->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.5f);
    EXPECT_EQ(camera->CullingMask(), 32);
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::DepthOnly);
    EXPECT_NEAR(camera->clearColor.g, 0x20 / 255.0f, 1e-6f);
    EXPECT_EQ(engine::Camera::Main(), camera);

    const auto* collider = roots[1]->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(collider->Size(), glm::vec3(1, 1.6f, 1));
    const auto* renderer = roots[1]->GetComponent<engine::MeshRenderer>();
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
    const Case cases[] = {
        {R"({"mesh": "Teapot"})", "unknown mesh \"Teapot\""},
        {R"({"mesh": 4})", "expected a mesh name"},
        {R"({"material": {"shader": "glow"}})", "material /shader: expected \"lit\", \"unlit\" or \"transparent\""},
    };
    for (const Case& c : cases) {
        gs::test::LogCapture log;
        const std::string text =
            std::string(R"({"nodes": [{"name": "n", "components": [{"type": "MeshRenderer", "fields": )") + c.fields +
            "}]}]}";
        auto parsed = NodeTemplate::Parse(text, "Bad.json", registry);
        ASSERT_FALSE(parsed.Ok()) << c.fields;
        EXPECT_NE(parsed.Error().find("Bad.json"), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find(c.expected), std::string::npos) << parsed.Error();
    }
}

} // namespace
