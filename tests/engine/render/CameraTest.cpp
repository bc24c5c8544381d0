/*
 * Checks how a camera maps world points to screen pixels and back, which camera counts as the main
 * one, and which layers a culling mask lets through. The fixture tests build their cameras through
 * MakeCamera in a World of their own, and the projection tests set a screen size before they
 * project. Screen is static state that outlives a test, so the fixture and the one test without it
 * both end with Screen::Reset.
 */
#include <engine/base/Installed.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::Camera;
using engine::Screen;

struct CameraTest : ::testing::Test {
    engine::Installed<engine::World> world;

    // Runs after a failed test too, so a size set by one test cannot leak into the next.
    ~CameraTest() override { Screen::Reset(); }

    Camera* MakeCamera(const char* name, glm::vec3 position = glm::vec3(0.0f))
    {
        engine::Node* node = world.CreateNode(name);
        node->SetPosition(position);
        return node->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicProjectionHasItsOriginBottomLeft)
{
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera("cam");
    camera->SetOrthographicSize(5.0f);
    // The orthographic size is half the view's height in world units, and the width follows from
    // the aspect: 5 * 1080 / 1920 = 2.8125.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;

    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The view is 10 units high over 1920 pixels, so one unit is 192 pixels. Half of halfWidth is
    // 1.40625 units or 270 pixels, which lands at 540 + 270 = 810; y = 5 lands on the top edge at
    // 1920. Screen z is the distance ahead of the camera, not a pixel value.
    const Case cases[] = {
        {{0, 0, 10}, {540, 960, 10}},
        {{0, 5, 3}, {540, 1920, 3}},
        {{-halfWidth, -5, 20}, {0, 0, 20}},
        {{halfWidth / 2, 0, 1}, {810, 960, 1}},
    };
    for (const Case& c : cases) {
        const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-2f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-2f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointRayPassesBackThroughTheWorldPoint)
{
    struct Size {
        int width;
        int height;
    };
    // Aspects on both sides of 1, plus the smallest size Screen accepts.
    const Size sizes[] = {{1080, 1920}, {1080, 2340}, {1920, 1080}, {750, 1334}, {1, 1}};
    const glm::vec3 points[] = {{0, 0, 4}, {1.5f, -2.0f, 7}, {-3, 2.5f, 12}};

    // A board camera above the board looking down at an angle, as a level would place it.
    Camera* ortho = MakeCamera("ortho", {0, 10, -8});
    ortho->GetNode().SetLocalEulerAngles({50, 0, 0});
    ortho->SetOrthographicSize(6.0f);
    Camera* perspective = MakeCamera("perspective", {1, 2, -5});
    perspective->orthographic = false;
    perspective->GetNode().SetLocalEulerAngles({10, -15, 0});

    for (const Size size : sizes) {
        Screen::SetSize(size.width, size.height);
        for (const Camera* camera : {ortho, perspective}) {
            for (const glm::vec3& point : points) {
                const glm::vec3 screen = camera->WorldToScreenPoint(point);
                const engine::Ray ray = camera->ScreenPointToRay(screen);
                // The dot product is the distance along the ray at which it comes nearest to the
                // point, which holds only for a direction of unit length. The two points coincide
                // only when the ray's line runs through the point.
                const glm::vec3 closest = ray.origin + ray.direction * glm::dot(point - ray.origin, ray.direction);
                EXPECT_NEAR(glm::distance(closest, point), 0.0f, 1e-3f)
                    << camera->GetNode().Name() << " " << size.width << "x" << size.height;
                // The check above would also accept a ray pointing backwards, as a negative
                // distance still reaches the point.
                EXPECT_GT(glm::dot(point - ray.origin, ray.direction), 0.0f) << "the point lies ahead";
            }
        }
    }
    // An orthographic ray runs along the view axis wherever it starts.
    const engine::Ray ray = ortho->ScreenPointToRay({0, 0, 0});
    const glm::vec3 forward = ortho->GetNode().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
}

TEST_F(CameraTest, RenderTargetSizeReplacesTheScreen)
{
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera("cam");
    camera->targetTexture = std::make_shared<engine::RenderTexture>(256, 128);
    // The texture's 256 x 128 gives aspect 2 and centre (128, 64), although the screen is still
    // 1080 x 1920.
    EXPECT_EQ(camera->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 128.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 64.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraFlaggedMain)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    // Not flagged as main, so it is passed over although it was enabled first.
    MakeCamera("ui");
    Camera* first = MakeCamera("first");
    first->isMain = true;
    Camera* second = MakeCamera("second");
    second->isMain = true;
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "re-enabling puts it last";
    // Deactivating the node takes its camera out just as disabling the component does.
    second->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera* camera = MakeCamera("cam");
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_TRUE(camera->DrawsLayer(layer));
    }
    camera->SetCullingMask(Camera::UiOnlyMask);
    // 32 is 1 << 5, the single bit of layer 5.
    EXPECT_EQ(camera->CullingMask(), 32);
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_EQ(camera->DrawsLayer(layer), layer == 5) << layer;
    }
}

TEST(Screen, SafeAreaIsClippedAndResetBySize)
{
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::SafeArea(), (engine::Rect{0, 0, 1080, 2340}));
    Screen::SetSafeArea({0, 100, 1080, 2400});
    // The area asked for ends at 100 + 2400 = 2500, above the screen's 2340, so its height is cut
    // to 2340 - 100 = 2240.
    EXPECT_EQ(Screen::SafeArea(), (engine::Rect{0, 100, 1080, 2240}));
    // Width and height are raised to at least 1, and the new size discards the safe area set
    // before.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::SafeArea(), (engine::Rect{0, 0, 1, 1}));
    Screen::Reset();
}

} // namespace
