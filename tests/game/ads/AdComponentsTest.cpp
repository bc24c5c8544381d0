/*
 * Registers the ad components, parses a small scene text that names them and spawns it, to show
 * that the type names and a field value reach live components.
 */
#include "AdGlueFixture.hpp"

#include "game/ads/AdComponents.hpp"
#include "game/ads/HostAdManager.hpp"
#include "game/analytics/InitializeAnalytics.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

namespace gs::test {
namespace {

TEST_F(AdGlueTest, SceneFilesNameTheAdComponents)
{
    engine::ComponentRegistry registry;
    Game::RegisterAdComponents(registry);
    const char* text = R"({"nodes": [
        {"name": "AdRoot", "components": [
            {"type": "VideoAdManager"},
            {"type": "InitializeAnalytics", "fields": {"InitializeOnDevDevice": true}},
            {"type": "HostAdManager"}]}]})";
    auto parsed = engine::NodeTemplate::Parse(text, "Launch.stage", registry);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const auto roots = parsed.Value()->Spawn(world);
    ASSERT_EQ(roots.size(), 1u);
    // Instance is static and this test makes no manager by hand, so a match means that a manager
    // spawned from scene text takes the slot as one added in code does.
    EXPECT_EQ(Game::VideoAdManager::Instance, roots[0]->GetComponent<Game::VideoAdManager>());
    EXPECT_TRUE(roots[0]->GetComponent<Game::InitializeAnalytics>()->InitializeOnDevDevice);
    EXPECT_NE(roots[0]->GetComponent<Game::HostAdManager>(), nullptr);
}

} // namespace
} // namespace gs::test
