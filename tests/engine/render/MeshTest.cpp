/*
 * Checks the generated meshes and the MeshRenderer that places them in the world. Primitives() is
 * a shared table of builders with the bounds they should fill; one test compares those bounds,
 * another checks buffer sizes, normals and winding for the same meshes. The remaining tests cover
 * beads with a hole, winding as a camera sees it, and a renderer's world bounds and colour. Tests
 * that create nodes install a World first, while the mesh builders run without one.
 */
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/ProceduralMesh.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Mesh;
using engine::ProceduralMesh;
using P = ProceduralMesh;

// A builder and the corners of the local box its mesh should fill. The mesh is built when a test
// calls build, not when the table is made.
struct Primitive {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 min;
    glm::vec3 max;
};

// Height of four segments stacked on a platform, derived from the mesh constants, so changing one
// of them shows up against the fixed 1.58 below.
const float topOfFour = P::PlatformHeight + 4 * P::SegmentHeight;

std::vector<Primitive> Primitives()
{
    return {
        {"box",
         [] {
             // Box takes full edge lengths and is centred on the origin, so a height of 2 spans -1
             // to 1.
             return P::Box({1, 2, 3});
         },
         {-0.5f, -1, -1.5f},
         {0.5f, 1, 1.5f}},
        {"cylinder", [] { return P::Cylinder(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cone", [] { return P::Cone(0.5f, 1.0f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", [] { return P::Sphere(0.5f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", [] { return P::Capsule(0.25f, 1.0f); }, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
        {"torus", [] { return P::Torus(0.4f, 0.1f); }, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
        {"segment", [] { return P::PillarSegment(); }, {-0.34f, 0, -0.34f}, {0.34f, P::SegmentHeight, 0.34f}},
        {"head", [] { return P::PillarHead(); }, {-0.38f, 0, -0.38f}, {0.38f, P::SegmentHeight, 0.38f}},
        {"cap", [] { return P::PillarCap(); }, {-0.38f, 0, -0.38f}, {0.38f, P::CapHeight, 0.38f}},
        {"platform", [] { return P::Platform(); }, {-0.5f, 0, -0.5f}, {0.5f, P::PlatformHeight, 0.5f}},
        {"bead",
         [] {
             P::Shape bead;
             bead.shape = "Bead";
             bead.segments = 48;
             // Points are radius and height, listed from the bottom up. The largest radius, 0.5,
             // and the last height, 0.2, give the expected bounds; the smallest radius, 0.45,
             // stays outside the bore of 0.35.
             bead.profile = {{0.45f, 0.0f}, {0.5f, 0.05f}, {0.5f, 0.15f}, {0.45f, 0.2f}};
             bead.bore = 0.35f;
             return P::Shaped(bead);
         },
         {-0.5f, 0, -0.5f},
         {0.5f, 0.2f, 0.5f}},
    };
}

// A bead keeps every part out of its hole, whatever its plan; a profile reaching into the hole is refused.
TEST(ProceduralMesh, BeadsLeaveTheirHoleClearAndRefuseProfilesInsideIt)
{
    P::Shape star;
    star.shape = "Bead";
    star.segments = 40;
    // A straight wall at radius 0.64. The star plan pulls parts of it inwards, so the hole has to
    // be checked against the finished vertices and not against the profile.
    star.profile = {{0.64f, 0.0f}, {0.64f, 0.2f}};
    star.bore = 0.35f;
    star.sides = 5;
    star.star = 0.62f;
    const auto mesh = P::Shaped(star);
    ASSERT_NE(mesh, nullptr);
    // Both start values lie beyond what the mesh can have, 1.0 above its largest radius and 0
    // below its smallest, so real vertices replace them.
    float nearest = 1.0f;
    float farthest = 0.0f;
    for (const glm::vec3& p : mesh->positions) {
        // The hole runs along y, so the distance from the axis uses x and z only.
        nearest = std::min(nearest, glm::length(glm::vec2(p.x, p.z)));
        farthest = std::max(farthest, glm::length(glm::vec2(p.x, p.z)));
    }
    EXPECT_GE(nearest, 0.35f - 1e-4f);
    EXPECT_NEAR(farthest, 0.64f, 1e-4f) << "the star's points reach the profile's radius";

    // Refused in turn: a profile that starts at radius 0.3, inside the bore of 0.35; one whose
    // heights run downwards; and a single point, which makes no wall.
    for (const auto& profile :
         {std::vector<glm::vec2>{{0.3f, 0.0f}, {0.5f, 0.2f}}, std::vector<glm::vec2>{{0.5f, 0.2f}, {0.5f, 0.0f}},
          std::vector<glm::vec2>{{0.5f, 0.0f}}}) {
        // A copy of the star accepted above with only the profile replaced, so the profile must be
        // the reason for the refusal.
        P::Shape bad = star;
        bad.profile = profile;
        EXPECT_EQ(P::Shaped(bad), nullptr) << profile.size() << " points from " << profile.front().x;
    }
}

TEST(ProceduralMesh, LocalBoundsOfEveryPrimitive)
{
    for (const Primitive& primitive : Primitives()) {
        const auto mesh = primitive.build();
        const engine::Bounds bounds = mesh->LocalBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.Min()[axis], primitive.min[axis], 1e-4f) << primitive.name << " axis " << axis;
            EXPECT_NEAR(bounds.Max()[axis], primitive.max[axis], 1e-4f) << primitive.name << " axis " << axis;
        }
    }
    // The stacked pillar ends where a completed column's cap sits.
    EXPECT_NEAR(topOfFour, 1.58f, 1e-5f);
}

TEST(ProceduralMesh, BuffersAgreeAndTrianglesFaceTheirNormals)
{
    for (const Primitive& primitive : Primitives()) {
        const auto mesh = primitive.build();
        // These are ASSERTs because the loop below uses one index for both positions and normals,
        // and would read past the end if the sizes differed.
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size()) << primitive.name;
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size()) << primitive.name;
        ASSERT_EQ(mesh->indices.size() % 3, 0u) << primitive.name;
        ASSERT_GT(mesh->TriangleCount(), 0) << primitive.name;
        int wrong = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_LT(mesh->indices[i + k], mesh->positions.size()) << primitive.name;
            }
            const glm::vec3 a = mesh->positions[mesh->indices[i]];
            const glm::vec3 b = mesh->positions[mesh->indices[i + 1]];
            const glm::vec3 c = mesh->positions[mesh->indices[i + 2]];
            const glm::vec3 normal = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] +
                                     mesh->normals[mesh->indices[i + 2]];
            // The cross product of a triangle's edges has to point against its vertex normals.
            // With a (0,0,0), b (0,1,0) and c (1,0,0) it is (0,0,-1), which is right for a normal
            // of +z. A result of exactly zero counts as wrong too, which catches triangles without
            // area.
            wrong += glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << primitive.name;
        for (const glm::vec3& n : mesh->normals) {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << primitive.name;
        }
    }
}

TEST(ProceduralMesh, FacesTowardTheCameraAreCounterClockwiseOnScreen)
{
    engine::Installed<engine::World> world;
    engine::Node* node = world.CreateNode("cam");
    node->SetPosition({2, 3, -6});
    node->SetLocalEulerAngles({25, -20, 0});
    auto* camera = node->AddComponent<engine::Camera>();
    camera->orthographic = false;
    const auto box = P::Box();
    int facing = 0;
    for (std::size_t i = 0; i < box->indices.size(); i += 3) {
        glm::vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            s[k] = glm::vec2(camera->WorldToScreenPoint(box->positions[box->indices[i + k]]));
        }
        // Twice the signed area on screen, positive for counter-clockwise corners because screen y
        // points up: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        // The face is flat, so any of its corners tells which side the camera is on.
        const glm::vec3 toCamera = node->Position() - box->positions[box->indices[i]];
        if (glm::dot(box->normals[box->indices[i]], toCamera) > 0.0f) {
            ++facing;
            EXPECT_GT(area, 0.0f) << "triangle " << i / 3;
        } else {
            // Faces turned away must wind the other way, or culling by winding could not tell them
            // from the front ones.
            EXPECT_LT(area, 0.0f) << "triangle " << i / 3;
        }
    }
    // From (2, 3, -6) the camera sees the +x, +y and -z faces, each made of two triangles.
    EXPECT_EQ(facing, 6) << "three faces of the box are seen";
}

TEST(MeshRenderer, WorldBoundsFollowScaleRotationAndParents)
{
    engine::Installed<engine::World> world;
    engine::Node* parent = world.CreateNode("parent");
    parent->SetPosition({10, 0, 0});
    engine::Node* node = world.CreateNode("box", parent);
    auto* renderer = node->AddComponent<engine::MeshRenderer>();

    EXPECT_EQ(renderer->Bounds().center, glm::vec3(10, 0, 0)) << "no mesh: an empty box at the node";
    EXPECT_EQ(renderer->Bounds().extents, glm::vec3(0.0f));

    renderer->SetMesh(P::Box({2, 1, 1}));
    node->SetLocalPosition({0, 1, 0});
    node->SetLocalScale({1, 3, 1});
    engine::Bounds bounds = renderer->Bounds();
    // The node sits at (0, 1, 0) under a parent at x = 10. Half of the box's height of 1, scaled
    // by 3, gives the y extent of 1.5.
    EXPECT_NEAR(bounds.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.5f, 1e-5f);

    // A quarter turn about z swaps the x and y extents; an eighth turn widens both.
    node->SetLocalEulerAngles({0, 0, 90});
    bounds = renderer->Bounds();
    EXPECT_NEAR(bounds.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    node->SetLocalScale({1, 1, 1});
    node->SetLocalEulerAngles({0, 0, 45});
    bounds = renderer->Bounds();
    // With the scale back at 1 the half sizes are 1 and 0.5. Turned by 45 degrees, each axis
    // receives both times 0.7071, so 1.5 * 0.7071 = 1.0607.
    const float diagonal = (1.0f + 0.5f) * std::sqrt(0.5f);
    EXPECT_NEAR(bounds.extents.x, diagonal, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, diagonal, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-5f);

    // The parent's scale acts on the child's offset as well as on its size: y goes from 1 to 2,
    // and the depth from 1 to 2.
    parent->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(renderer->Bounds().center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(renderer->Bounds().Size().z, 2.0f, 1e-5f);
}

TEST(MeshRenderer, ColourOverrideAndSharedMaterial)
{
    engine::Installed<engine::World> world;
    auto* renderer = world.CreateNode("n")->AddComponent<engine::MeshRenderer>();
    // White when there is neither a material nor an override.
    EXPECT_EQ(renderer->Color(), glm::vec4(1.0f));
    auto material = std::make_shared<engine::Material>("red", engine::ShaderKind::Lit, glm::vec4(1, 0, 0, 1));
    renderer->SetMaterial(material);
    EXPECT_EQ(renderer->Color(), glm::vec4(1, 0, 0, 1));
    renderer->SetColor({0, 1, 0, 1});
    EXPECT_EQ(renderer->Color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(material->color, glm::vec4(1, 0, 0, 1)) << "an override leaves the shared material alone";
    // Clearing the override brings back the material's colour, not white.
    renderer->ClearColor();
    EXPECT_EQ(renderer->Color(), glm::vec4(1, 0, 0, 1));
}

} // namespace
