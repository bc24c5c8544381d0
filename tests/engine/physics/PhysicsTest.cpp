/*
 * Rays are cast at boxes placed in an installed world, and the node, collider, distance and point
 * that come back are compared with values worked out by hand. The fixture builds a node with a
 * collider in one call and reduces a cast to the name of the node hit. The tests then change
 * layers, enabled and active state, scenes and transforms between casts. No frame or flush is run
 * before casting again, so such changes have to take effect at once.
 */
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/physics/Physics.hpp>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

using engine::BoxCollider;
using engine::Node;
using engine::Physics;
using engine::Ray;

struct PhysicsTest : ::testing::Test {
    engine::Installed<engine::World> world;

    BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f))
    {
        Node* node = world.CreateNode(name);
        node->SetPosition(position);
        auto* collider = node->AddComponent<BoxCollider>();
        collider->SetSize(size);
        return collider;
    }

    // An empty string stands for a miss, so boxes in these tests need non-empty names.
    std::string HitName(const Ray& ray, float maxDistance = 1000.0f, int mask = Physics::AllLayers)
    {
        const auto hit = Physics::Raycast(ray, maxDistance, mask);
        return hit ? hit->node->Name() : "";
    }
};

TEST_F(PhysicsTest, NearestOfSeveralBoxesAlongTheRay)
{
    // The far box is created first, so creation order alone cannot give the right answer. The near
    // box is centred at z 4 with a half size of 0.5, which puts its front face at 3.5.
    Box("far", {0, 0, 10});
    BoxCollider* nearBox = Box("near", {0, 0, 4});
    Box("beside", {3, 0, 2});

    const auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "near");
    EXPECT_EQ(hit->collider, nearBox);
    EXPECT_FLOAT_EQ(hit->distance, 3.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 3.5f);
    // The direction is normalised, so its length does not change the reported distance.
    EXPECT_FLOAT_EQ(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 7}))->distance, 3.5f);
}

TEST_F(PhysicsTest, MissesAndFilters)
{
    BoxCollider* box = Box("box", {0, 0, 5});
    Box("layered", {0, 0, 8})->GetNode().SetLayer(5);

    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, -1})), "") << "box behind the origin";
    EXPECT_EQ(HitName(Ray({0, 2, 0}, {0, 0, 1})), "") << "passes above";
    // The front face of the first box is at z 4.5, just past the limit of 4.
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1}), 4.0f), "") << "beyond max distance";
    // The ray starts at the centre of the first box and goes on to the layered one, whose face is
    // at z 7.5.
    EXPECT_EQ(HitName(Ray({0, 0, 5}, {0, 0, 1})), "layered") << "origin inside a box skips it";
    // The mask has one bit per layer number, so 1 << 5 admits layer 5 alone and the nearer box is
    // passed over.
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1}), 1000.0f, 1 << 5), "layered") << "layer mask";
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 0})), "") << "zero direction";

    box->SetEnabled(false);
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "layered") << "disabled collider";
    // The collider is switched back on before the node is made inactive, so the two conditions are
    // tested separately.
    box->SetEnabled(true);
    box->GetNode().SetActive(false);
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "layered") << "inactive node";
    box->GetNode().SetActive(true);
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "box");

    // Destroy only marks the node here, as no flush follows. A ray has to ignore it from this
    // moment, before it is freed.
    world.Destroy(&box->GetNode());
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "layered") << "destroy pending";
}

TEST_F(PhysicsTest, UnloadedSceneIsNotHitBeforeItsNodesAreFreed)
{
    engine::Scene* level = world.CreateScene("Level");
    Node* node = world.CreateNode("inLevel", nullptr, level);
    node->SetPosition({0, 0, 5});
    node->AddComponent<BoxCollider>();
    ASSERT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "inLevel");
    world.UnloadScene(level);
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1})), "");
    // Unloading already hid the box from rays; the flush is what frees the node and takes its
    // collider off the active list.
    world.FlushDestroys();
    EXPECT_TRUE(Physics::ActiveColliders().empty());
}

TEST_F(PhysicsTest, CentreRotationAndScaleOfTheNode)
{
    // A thin slab 4 wide along local x; turned 90 degrees about y it lies across the z axis instead.
    BoxCollider* slab = Box("slab", {0, 0, 0}, {4.0f, 1.0f, 0.2f});
    slab->GetNode().SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(HitName(Ray({0, 0, -10}, {0, 0, 1})), "slab");
    // Half of the 4 wide side now points along z, so the near face is at z -2, which is 8 from the
    // start at -10.
    EXPECT_NEAR(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}))->distance, 8.0f, 1e-4f);
    EXPECT_EQ(HitName(Ray({1.5f, 0, -10}, {0, 0, 1})), "") << "unturned it would be hit here";

    // Centre raised to local y 1 and scaled by 2 in y: the box spans world y 1 to 3.
    slab->GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    slab->SetCenter({0, 1, 0});
    slab->GetNode().SetLocalScale({1, 2, 1});
    EXPECT_EQ(HitName(Ray({0, 2.9f, -10}, {0, 0, 1})), "slab");
    EXPECT_EQ(HitName(Ray({0, 3.1f, -10}, {0, 0, 1})), "");
    EXPECT_EQ(HitName(Ray({0, 0.9f, -10}, {0, 0, 1})), "");
    // From y 10 down to the top at 3 is 7; from y -10 up to the bottom at 1 is 11.
    EXPECT_NEAR(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}))->distance, 7.0f, 1e-4f);
    EXPECT_NEAR(Physics::Raycast(Ray({0, -10, 0}, {0, 1, 0}))->distance, 11.0f, 1e-4f);

    // A parent's scale of zero leaves nothing to hit.
    Node* parent = world.CreateNode("flat");
    slab->GetNode().SetParent(parent);
    parent->SetLocalScale({1, 0, 1});
    // With one axis scaled to zero the node's world matrix has no inverse, and the cast must still
    // end as an ordinary miss.
    EXPECT_EQ(HitName(Ray({0, 10, 0}, {0, -1, 0})), "");
}

} // namespace
