/*
 * Checks how a node's world placement follows from its local values and those of its parent, in
 * both directions. It also covers what reparenting preserves and which hierarchy or layer
 * arguments are refused. Positions are compared with a small tolerance because rotations leave
 * rounding errors.
 */
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using engine::Node;
using engine::World;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << actual.x << "," << actual.y << "," << actual.z << " vs " << expected.x << "," << expected.y << ","
        << expected.z;
}

} // namespace

TEST(NodeTransform, WorldPositionComposesParentRotationScaleAndOffset)
{
    engine::Installed<World> world;
    Node* parent = world.CreateNode("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    Node* child = world.CreateNode("c", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scale turns (1,0,0) into (2,0,0), the quarter turn about z makes it (0,2,0), and the
    // parent's offset gives (10,2,0).
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});

    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    // The same steps undone: (0,0,0) minus the offset is (-10,0,0), turned back it is (0,10,0),
    // and halved it is (0,5,0).
    ExpectNear(child->LocalPosition(), {0, 5, 0});
    ExpectNear(parent->LocalEulerAngles(), {0, 0, 90});
}

TEST(NodeTransform, ReparentingKeepsOrDropsTheWorldPlacement)
{
    engine::Installed<World> world;
    Node* a = world.CreateNode("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalScale({2, 2, 2});
    Node* b = world.CreateNode("b");
    b->SetLocalPosition({1, 1, 1});

    // By default the world placement is kept, so the local values are recomputed against a's
    // offset and scale.
    b->SetParent(a);
    ExpectNear(b->Position(), {1, 1, 1});
    ExpectNear(b->LossyScale(), {1, 1, 1});
    EXPECT_EQ(a->Child(0), b);
    EXPECT_EQ(world.ActiveScene()->RootCount(), 1);

    // With false the local values are kept instead, so the node may jump in the world.
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), b->LocalPosition());
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(world.ActiveScene()->RootNodes().back(), b);
}

TEST(NodeTransform, WiringErrorsThrow)
{
    engine::Installed<World> world;
    Node* a = world.CreateNode("a");
    Node* b = world.CreateNode("b", a);
    // Either call would make a node its own ancestor.
    EXPECT_THROW(a->SetParent(b), std::invalid_argument);
    EXPECT_THROW(a->SetParent(a), std::invalid_argument);
    EXPECT_THROW(a->SetLayer(32), std::invalid_argument);
    a->SetLayer(Node::UiLayer);
    EXPECT_EQ(a->Layer(), 5);
}
