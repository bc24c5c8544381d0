// Every skin's figure models must fit a figure slot on a pillar and keep the kinds of a skin apart.
#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/ComponentRegistry.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/RenderComponents.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";
// Figures stand 0.36 apart; the pillar they are threaded on is 0.68 across.
constexpr float kSlotHeight = 0.36f;
constexpr float kNarrowest = 0.74f;
constexpr float kWidest = 1.3f;

struct FigureModelContent : testing::Test {
    engine::ComponentRegistry registry;
    engine::World world;
    nlohmann::json config;
    std::optional<engine::AssetCatalog> catalog;

    void SetUp() override
    {
        engine::RegisterRenderComponents(registry);
        std::ifstream in(kContent / "config" / "GameConfig.json");
        config = nlohmann::json::parse(in);
        auto loaded = engine::AssetCatalog::Load(kContent);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        catalog = *loaded;
    }
};

TEST_F(FigureModelContent, EveryModelIsOneMeshThatFitsItsSlot)
{
    for (const nlohmann::json& skin : config["Players"]) {
        for (const nlohmann::json& info : skin["PrefabInfos"]) {
            const std::string name = info["PrefabName"];
            const engine::AssetCatalog::Entry* entry = catalog->Find(name);
            ASSERT_NE(entry, nullptr) << name;
            auto parsed = engine::NodeTemplate::LoadFile(catalog->PathOf(*entry).string(), registry);
            ASSERT_TRUE(parsed.Ok()) << parsed.Error();
            // The question look covers the root's renderer only: a part on a child would show the kind.
            ASSERT_EQ(parsed.Value()->Roots().size(), 1u) << name;
            EXPECT_TRUE(parsed.Value()->Roots()[0].children.empty()) << name << " has parts on child nodes";
            engine::Node* node = parsed.Value()->SpawnOne(world);
            const auto* renderer = node->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(renderer != nullptr && renderer->GetMesh() && renderer->GetMaterial()) << name;

            const auto& r = info["Rotation"];
            const glm::quat turn(glm::radians(glm::vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>())));
            glm::vec3 low(1e9f);
            glm::vec3 high(-1e9f);
            for (const glm::vec3& p : renderer->GetMesh()->positions) {
                low = glm::min(low, turn * p);
                high = glm::max(high, turn * p);
            }
            const glm::vec3 size = high - low;
            EXPECT_LE(size.y, kSlotHeight) << name << " is taller than a figure slot";
            EXPECT_GE(low.y, -0.02f) << name << " reaches into the figure below";
            EXPECT_GE(std::min(size.x, size.z), kNarrowest) << name << " hides inside its pillar";
            EXPECT_LE(std::max(size.x, size.z), kWidest) << name << " overlaps the next column";
        }
    }
}

TEST_F(FigureModelContent, KindsOfASkinDifferAndTheDefaultSkinsDifferByShape)
{
    for (const nlohmann::json& skin : config["Players"]) {
        const std::string label = skin["Label"];
        ASSERT_EQ(skin["PrefabInfos"].size(), 12u) << label;
        const int preview = skin["PrefabsPresentationIndex"];
        EXPECT_TRUE(preview >= 0 && preview < 12) << label << " previews model " << preview;
        std::set<std::tuple<const engine::Mesh*, glm::vec4::value_type, glm::vec4::value_type, glm::vec4::value_type>>
            looks;
        std::set<std::string> shapes;
        for (const nlohmann::json& info : skin["PrefabInfos"]) {
            const engine::AssetCatalog::Entry* entry = catalog->Find(info["PrefabName"].get<std::string>());
            ASSERT_NE(entry, nullptr);
            auto parsed = engine::NodeTemplate::LoadFile(catalog->PathOf(*entry).string(), registry);
            ASSERT_TRUE(parsed.Ok()) << parsed.Error();
            const auto* renderer = parsed.Value()->SpawnOne(world)->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            const glm::vec4 c = renderer->GetMaterial()->color;
            EXPECT_TRUE(looks.emplace(renderer->GetMesh().get(), c.r, c.g, c.b).second)
                << label << ": " << info["PrefabName"] << " looks like another kind";
            std::ifstream in(catalog->PathOf(*entry));
            const nlohmann::json model = nlohmann::json::parse(in);
            shapes.insert(model["nodes"][0]["components"][0]["fields"]["mesh"].dump());
        }
        if (skin["Index"] == config["DefaultPlayer"]) {
            // Told apart by shape alone, for players who cannot tell the colours apart.
            EXPECT_EQ(shapes.size(), 12u) << label << " repeats a shape";
        }
    }
}

} // namespace
