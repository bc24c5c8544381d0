// The tiled top of the board's ground and of the shop's plate: whole cover, square tiles of the set size, pictures
// addressed within 0..1, and refusal of sizes that do not fit.
#include "game/level/GroundSurface.hpp"

#include <engine/render/Mesh.hpp>

#include <glm/gtc/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

using Game::Level::GroundSurface;

struct Top {
    float area = 0.0f;
    int triangles = 0;
    bool facesUp = true;
};

// The part of the surface facing up, measured in the node's local square.
Top TopOf(const engine::Mesh& mesh)
{
    Top top;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (mesh.normals[a].y < 0.5f) {
            continue;
        }
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Cameras expect the winding to turn against the normals.
        top.facesUp = top.facesUp && face.y < 0.0f;
        top.area += 0.5f * glm::length(face);
        ++top.triangles;
    }
    return top;
}

// Where a point of the top lies within its tile: tiles are `tile` wide in the node's parent units, one centred on the
// middle of the surface.
float WithinTile(float local, float scale, float tile)
{
    const float t = local * scale / tile + 0.5f;
    return t - std::floor(t);
}

TEST(GroundSurfaceTest, CoversTheTopWithSquareTilesOfTheSetSizeEachShowingTheWholePicture)
{
    struct Case {
        const char* name;
        glm::vec3 scale;
        float tile;
        bool disc;
        float area;
    };
    const float sides = 48.0f;
    const float discArea = 0.5f * sides * 0.25f * std::sin(glm::two_pi<float>() / sides);
    const Case cases[] = {
        {"the board's ground", {60.0f, 0.2f, 80.0f}, 2.4f, false, 1.0f},
        {"a slab a tile and a half wide", {3.0f, 1.0f, 2.0f}, 2.0f, false, 1.0f},
        {"the shop's plate", {560.0f, 30.0f, 420.0f}, 520.0f, true, discArea},
        {"a plate of many tiles", {10.0f, 1.0f, 10.0f}, 1.5f, true, discArea},
    };
    for (const Case& c : cases) {
        const auto mesh = GroundSurface::Build(c.scale, c.tile, c.disc);
        ASSERT_NE(mesh, nullptr) << c.name;
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size()) << c.name;
        const Top top = TopOf(*mesh);
        EXPECT_TRUE(top.facesUp) << c.name;
        EXPECT_NEAR(top.area, c.area, 1e-4f) << c.name << ": every part of the top once";
        bool rim = false;
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            const glm::vec2 uv = mesh->uvs[i];
            ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << c.name << " vertex " << i;
            if (mesh->normals[i].y < 0.5f) {
                rim = true;
                continue;
            }
            const glm::vec3 p = mesh->positions[i];
            // A picture edge at a tile edge reads 0 on one tile and 1 on the next.
            const float u = WithinTile(p.x, c.scale.x, c.tile);
            const float v = WithinTile(p.z, c.scale.z, c.tile);
            EXPECT_TRUE(std::abs(uv.x - u) < 1e-3f || std::abs(std::abs(uv.x - u) - 1.0f) < 1e-3f) << c.name;
            EXPECT_TRUE(std::abs(uv.y - v) < 1e-3f || std::abs(std::abs(uv.y - v) - 1.0f) < 1e-3f) << c.name;
        }
        EXPECT_EQ(rim, c.disc) << c.name << ": only a plate has a rim";
    }
}

TEST(GroundSurfaceTest, RefusesATileThatDoesNotFitItsNode)
{
    EXPECT_EQ(GroundSurface::Build({60.0f, 0.2f, 80.0f}, 0.0f, false), nullptr);
    EXPECT_EQ(GroundSurface::Build({60.0f, 0.2f, 80.0f}, -1.0f, false), nullptr);
    EXPECT_EQ(GroundSurface::Build({60.0f, 0.2f, 80.0f}, 0.01f, false), nullptr) << "thousands of tiles a side";
    EXPECT_EQ(GroundSurface::Build({0.0f, 1.0f, 1.0f}, 1.0f, true), nullptr);
    EXPECT_EQ(GroundSurface::Build({1.0f, 1.0f, 1.0f}, std::nanf(""), false), nullptr);
}

} // namespace
