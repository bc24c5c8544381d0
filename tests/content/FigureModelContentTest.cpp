// Every skin's figure models must fit a figure slot, show clearly around their pillar from the board camera and keep
// the kinds of a skin apart, by outline or, for kinds that share an outline, by lightness.
#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ProceduralMesh.hpp>
#include <engine/render/RenderComponents.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";
// Figures stand 0.36 apart from 0.15 over the platform's foot; the pillar (0.68 across) starts on the 0.12 platform.
constexpr float kSlotHeight = 0.36f;
constexpr float kFirstSlot = 0.15f;
constexpr float kPlatformHeight = 0.12f;
constexpr float kNarrowest = 0.74f;
constexpr float kWidest = 1.3f;
// How much of a figure the board camera must see past the pillar's outline on each side, in world units.
constexpr float kOverhang = 0.1f;
// The share of a figure's outline the board camera must still see with its pillar in place. Seen from above, the
// pillar covers the back of every figure's top face, about a third of a good bead; a figure the pillar pokes
// through shows half of itself or less.
constexpr float kVisibleShare = 0.55f;
// Outlines overlapping more than this (intersection over union) count as the same outline.
constexpr float kSameOutline = 0.9f;
constexpr float kLightnessApart = 20.0f;

struct Triangle {
    glm::vec3 a, b, c;
};

struct Model {
    std::string name;
    std::vector<Triangle> triangles;
    glm::vec4 color{1.0f};
    bool transparent = false;
};

// An orthographic picture along the board camera's view: which surface is nearest at each cell.
class Raster {
    glm::vec3 _right, _up, _forward;

public:
    static constexpr float Cell = 0.0075f;
    static constexpr float Left = -0.9f;
    static constexpr float Bottom = -1.2f;
    static constexpr int Width = 240;
    static constexpr int Height = 427;

    explicit Raster(const glm::quat& camera)
        : _right(camera * glm::vec3(1, 0, 0)), _up(camera * glm::vec3(0, 1, 0)), _forward(camera * glm::vec3(0, 0, 1)),
          depth(static_cast<std::size_t>(Width * Height), std::numeric_limits<float>::infinity()),
          owner(static_cast<std::size_t>(Width * Height), 0)
    {
    }

    void Draw(const std::vector<Triangle>& triangles, int id)
    {
        for (const Triangle& t : triangles) {
            const glm::vec3 s[3] = {Project(t.a), Project(t.b), Project(t.c)};
            const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
            if (std::abs(area) < 1e-12f) {
                continue;
            }
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 = std::min(Width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 = std::min(Height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(y) + 0.5f;
                    const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
                    const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) {
                        continue;
                    }
                    const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                    const std::size_t at = static_cast<std::size_t>(y * Width + x);
                    if (z < depth[at]) {
                        depth[at] = z;
                        owner[at] = id;
                    }
                }
            }
        }
    }

    // Screen x in world units of a cell column.
    static float XOf(int column) { return Left + (static_cast<float>(column) + 0.5f) * Cell; }

    std::vector<float> depth;
    std::vector<int> owner;

private:
    glm::vec3 Project(const glm::vec3& p) const
    {
        return {(glm::dot(p, _right) - Left) / Cell, (glm::dot(p, _up) - Bottom) / Cell, glm::dot(p, _forward)};
    }
};

std::vector<Triangle> Moved(const std::vector<Triangle>& triangles, const glm::vec3& by)
{
    std::vector<Triangle> out = triangles;
    for (Triangle& t : out) {
        t.a += by;
        t.b += by;
        t.c += by;
    }
    return out;
}

// Distance from the vertical axis to the nearest point of a triangle, seen from above.
float AxisDistance(const Triangle& t)
{
    const glm::vec2 p[3] = {{t.a.x, t.a.z}, {t.b.x, t.b.z}, {t.c.x, t.c.z}};
    float cross[3];
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 e = p[(i + 1) % 3] - p[i];
        cross[i] = e.x * -p[i].y - e.y * -p[i].x;
    }
    const bool inside =
        (cross[0] >= 0 && cross[1] >= 0 && cross[2] >= 0) || (cross[0] <= 0 && cross[1] <= 0 && cross[2] <= 0);
    if (inside && std::abs(cross[0]) + std::abs(cross[1]) + std::abs(cross[2]) > 1e-9f) {
        return 0.0f;
    }
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 e = p[(i + 1) % 3] - p[i];
        const float length = glm::dot(e, e);
        const float h = length > 0.0f ? std::clamp(glm::dot(-p[i], e) / length, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::length(p[i] + e * h));
    }
    return nearest;
}

// CIE L* of a colour given in sRGB.
float Lightness(const glm::vec3& srgb)
{
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const float y = 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
    return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}

struct FigureModelContent : testing::Test {
    engine::ComponentRegistry registry;
    engine::Installed<engine::World> world;
    nlohmann::json config;
    std::optional<engine::AssetCatalog> catalog;
    glm::quat camera{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pillarColor{1.0f};

    void SetUp() override
    {
        engine::RegisterRenderComponents(registry);
        std::ifstream in(kContent / "config" / "GameConfig.json");
        config = nlohmann::json::parse(in);
        auto loaded = engine::AssetCatalog::Load(kContent);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        catalog = *loaded;
        // The board camera's turn, as the gameplay scene sets it.
        std::ifstream sceneIn(kContent / "scenes" / "Gameplay.json");
        const nlohmann::json scene = nlohmann::json::parse(sceneIn);
        for (const nlohmann::json& node : scene["nodes"]) {
            if (node.value("name", "") == "Main Camera") {
                const auto& r = node["rotation"];
                camera = glm::quat(glm::radians(glm::vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>())));
            }
        }
        std::ifstream stoneIn(catalog->PathOf(*catalog->Find("PillarStone")));
        const auto stone = engine::Material::Parse(nlohmann::json::parse(stoneIn));
        ASSERT_TRUE(stone) << stone.Error();
        pillarColor = glm::vec3(stone->color);
    }

    const engine::MeshRenderer* RootRenderer(const std::string& name, std::string& failure)
    {
        const engine::AssetCatalog::Entry* entry = catalog->Find(name);
        if (entry == nullptr) {
            failure = name + " is not in the catalog";
            return nullptr;
        }
        auto parsed = engine::NodeTemplate::LoadFile(catalog->PathOf(*entry).string(), registry);
        if (!parsed.Ok()) {
            failure = parsed.Error();
            return nullptr;
        }
        engine::Node* node = parsed.Value()->SpawnOne(world);
        const auto* renderer = node->GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr || !renderer->GetMesh()) {
            failure = name + " has no mesh renderer with a mesh on its root";
            return nullptr;
        }
        return renderer;
    }

    // A model as a figure shows it: its mesh turned by the skin's rotation for that kind.
    std::optional<Model> LoadFigure(const nlohmann::json& info)
    {
        Model model;
        model.name = info["PrefabName"];
        std::string failure;
        const engine::MeshRenderer* renderer = RootRenderer(model.name, failure);
        if (renderer == nullptr) {
            ADD_FAILURE() << failure;
            return std::nullopt;
        }
        if (!renderer->GetMaterial()) {
            ADD_FAILURE() << model.name << " has no material";
            return std::nullopt;
        }
        const auto& r = info["Rotation"];
        const glm::quat turn(glm::radians(glm::vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>())));
        const engine::Mesh& mesh = *renderer->GetMesh();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            model.triangles.push_back({turn * mesh.positions[mesh.indices[i]],
                                       turn * mesh.positions[mesh.indices[i + 1]],
                                       turn * mesh.positions[mesh.indices[i + 2]]});
        }
        model.color = renderer->GetMaterial()->color;
        model.transparent = renderer->GetMaterial()->shader == engine::ShaderKind::Transparent;
        return model;
    }

    // A full pillar of four pieces on its platform, as a column of the board builds it.
    std::vector<Triangle> Pillar()
    {
        std::vector<Triangle> out;
        for (int i = 0; i < 4; ++i) {
            std::string failure;
            const engine::MeshRenderer* renderer = RootRenderer(i == 3 ? "PillarHead" : "PillarSegment", failure);
            if (renderer == nullptr) {
                ADD_FAILURE() << failure;
                return out;
            }
            const engine::Mesh& mesh = *renderer->GetMesh();
            const glm::vec3 lift(0.0f, kPlatformHeight + engine::ProceduralMesh::SegmentHeight * static_cast<float>(i),
                                 0.0f);
            for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
                out.push_back({mesh.positions[mesh.indices[k]] + lift, mesh.positions[mesh.indices[k + 1]] + lift,
                               mesh.positions[mesh.indices[k + 2]] + lift});
            }
        }
        return out;
    }

    // The cells the figure covers when nothing else is drawn.
    std::vector<bool> Outline(const Model& model)
    {
        Raster raster(camera);
        raster.Draw(Moved(model.triangles, glm::vec3(0.0f, kFirstSlot + kSlotHeight, 0.0f)), 2);
        std::vector<bool> cells(raster.owner.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i] = raster.owner[i] == 2;
        }
        return cells;
    }

    // The lightness a player sees of a kind's base colour; a see-through one is seen over the pillar behind it.
    float LightnessOf(const Model& model) const
    {
        glm::vec3 c(model.color);
        if (model.transparent) {
            c = c * model.color.a + pillarColor * (1.0f - model.color.a);
        }
        return Lightness(c);
    }
};

float Overlap(const std::vector<bool>& a, const std::vector<bool>& b)
{
    std::size_t both = 0;
    std::size_t either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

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
            const auto model = LoadFigure(info);
            ASSERT_TRUE(model);
            glm::vec3 low(1e9f);
            glm::vec3 high(-1e9f);
            for (const Triangle& t : model->triangles) {
                for (const glm::vec3& p : {t.a, t.b, t.c}) {
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
            }
            const glm::vec3 size = high - low;
            EXPECT_LE(size.y, kSlotHeight) << name << " is taller than a figure slot";
            EXPECT_GE(low.y, -0.02f) << name << " reaches into the figure below";
            EXPECT_GE(std::min(size.x, size.z), kNarrowest) << name << " is too narrow for its pillar";
            EXPECT_LE(std::max(size.x, size.z), kWidest) << name << " overlaps the next column";
        }
    }
}

TEST_F(FigureModelContent, EveryKindShowsAroundItsPillarAndNothingEntersThePillar)
{
    const std::vector<Triangle> pillar = Pillar();
    ASSERT_FALSE(pillar.empty());
    Raster pillarOnly(camera);
    pillarOnly.Draw(pillar, 1);
    for (const nlohmann::json& skin : config["Players"]) {
        for (const nlohmann::json& info : skin["PrefabInfos"]) {
            const auto model = LoadFigure(info);
            ASSERT_TRUE(model);
            // The pillar runs through every figure: no part lies inside its wall or shows in its open top.
            float nearest = std::numeric_limits<float>::max();
            for (const Triangle& t : model->triangles) {
                nearest = std::min(nearest, AxisDistance(t));
            }
            EXPECT_GE(nearest, engine::ProceduralMesh::SegmentOuterRadius - 0.002f)
                << model->name << " reaches " << nearest << " from the axis, inside the pillar";

            // From the board camera, in a middle slot and in the top slot just under the pillar's mouth.
            const std::vector<bool> alone = Outline(*model);
            const auto own = static_cast<float>(std::count(alone.begin(), alone.end(), true));
            ASSERT_GT(own, 0.0f) << model->name;
            for (const int slot : {1, 3}) {
                Raster raster = pillarOnly;
                raster.Draw(Moved(model->triangles, glm::vec3(0.0f, kFirstSlot + kSlotHeight * slot, 0.0f)), 2);
                float seen = 0.0f;
                float left = 0.0f;
                float right = 0.0f;
                for (int y = 0; y < Raster::Height; ++y) {
                    for (int x = 0; x < Raster::Width; ++x) {
                        if (raster.owner[static_cast<std::size_t>(y * Raster::Width + x)] != 2) {
                            continue;
                        }
                        seen += 1.0f;
                        const float sx = Raster::XOf(x);
                        left = std::max(left, -sx - engine::ProceduralMesh::SegmentOuterRadius);
                        right = std::max(right, sx - engine::ProceduralMesh::SegmentOuterRadius);
                    }
                }
                const float share = seen / own;
                EXPECT_GE(share, kVisibleShare) << model->name << " in slot " << slot << ": the pillar hides "
                                                << (1.0f - share) * 100.0f << "% of it";
                EXPECT_GE(std::min(left, right), kOverhang) << model->name << " in slot " << slot << " shows only "
                                                            << left << " and " << right << " past the pillar";
            }
        }
    }
}

TEST_F(FigureModelContent, KindsOfASkinDifferInOutlineOrClearlyInLightness)
{
    for (const nlohmann::json& skin : config["Players"]) {
        const std::string label = skin["Label"];
        ASSERT_EQ(skin["PrefabInfos"].size(), 12u) << label;
        const int preview = skin["PrefabsPresentationIndex"];
        EXPECT_TRUE(preview >= 0 && preview < 12) << label << " previews model " << preview;
        std::vector<Model> models;
        std::vector<std::vector<bool>> outlines;
        for (const nlohmann::json& info : skin["PrefabInfos"]) {
            auto model = LoadFigure(info);
            ASSERT_TRUE(model);
            outlines.push_back(Outline(*model));
            models.push_back(std::move(*model));
        }
        const bool isDefault = skin["Index"] == config["DefaultPlayer"];
        for (std::size_t a = 0; a < models.size(); ++a) {
            for (std::size_t b = a + 1; b < models.size(); ++b) {
                const float overlap = Overlap(outlines[a], outlines[b]);
                if (overlap <= kSameOutline) {
                    continue;
                }
                const float apart = std::abs(LightnessOf(models[a]) - LightnessOf(models[b]));
                // The default skin is told apart by outline alone, for players who cannot tell colours apart.
                EXPECT_FALSE(isDefault) << label << ": " << models[a].name << " and " << models[b].name
                                        << " share an outline (overlap " << overlap << ")";
                EXPECT_GE(apart, kLightnessApart)
                    << label << ": " << models[a].name << " and " << models[b].name << " share an outline (overlap "
                    << overlap << ") and are only " << apart << " apart in lightness";
            }
        }
    }
}

} // namespace
