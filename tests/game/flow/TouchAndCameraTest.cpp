#include "game/camera/CameraManager.hpp"
#include "game/camera/CameraSizeAdjuster.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/TouchManager.hpp"

#include "EngineFixture.hpp"

#include <engine/app/Installed.hpp>
#include <engine/core/Screen.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>

#include <gtest/gtest.h>

namespace {

using Game::Camera::CameraMaskType;

struct TouchCounter {
    int touches = 0;
    void OnTouch() { ++touches; }
};

// A full-screen play area under a canvas, fed by real pointer input through the event system.
class TouchManagerTest : public ::testing::Test {
protected:
    TouchManagerTest()
    {
        input.AttachTo(engine.loop);
        events.AttachTo(engine.loop);
        engine::Node* canvas = engine.world.CreateNode("Canvas");
        canvas->SetLayer(5);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::Node* area = engine.world.CreateNode("TouchArea", canvas);
        area->SetLayer(5);
        auto* rect = area->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>();
        touch = area->AddComponent<Game::Level::TouchManager>();
        touch->ON_TOUCH().Add(engine::Delegate<void()>::Bind<&TouchCounter::OnTouch>(&counter));
        engine.Frame();
    }
    gs::test::EngineFixture engine;
    engine::Installed<engine::Input> input;
    engine::Installed<engine::EventSystem> events;
    Game::Level::TouchManager* touch = nullptr;
    TouchCounter counter;
};

TEST_F(TouchManagerTest, ADraggedPressCountsAsOneTapAtRelease)
{
    input.PointerDown(0, {100, 900});
    engine.Frame();
    input.PointerMove(0, {300, 900});
    engine.Frame();
    input.PointerMove(0, {500, 900});
    engine.Frame();
    EXPECT_EQ(counter.touches, 0) << "press and drag raise nothing";
    input.PointerUp(0, {500, 900});
    engine.Frame();
    EXPECT_EQ(counter.touches, 1);
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(1, 0));

    input.Tap({200, 200});
    engine.Frame();
    EXPECT_EQ(counter.touches, 2);
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(0, 0)) << "a tap without movement has no direction";
}

TEST_F(TouchManagerTest, ADisabledAreaRaisesNothingButInvokeOnTouchAlwaysDoes)
{
    touch->SetEnabled(false);
    input.Tap({200, 200});
    engine.Frame();
    EXPECT_EQ(counter.touches, 0);
    touch->InvokeOnTouch();
    EXPECT_EQ(counter.touches, 1);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { camera = engine.world.CreateNode("Main Camera")->AddComponent<engine::Camera>(); }
    ~CameraTest() override { engine::Screen::Reset(); }
    gs::test::EngineFixture engine;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, CameraManagerSwitchesBetweenEveryLayerAndTheInterfaceLayer)
{
    auto* manager = engine.world.CreateNode("GameStart")->AddComponent<Game::Camera::CameraManager>();
    manager->curCamera = camera;
    EXPECT_EQ(Game::Camera::CameraManager::Instance(), manager);
    manager->ChangeCameraCullingMask(CameraMaskType::UI);
    EXPECT_EQ(camera->CullingMask(), 32);
    manager->ChangeCameraCullingMask(CameraMaskType::Everthing);
    EXPECT_EQ(camera->CullingMask(), -1);
    engine.world.Destroy(&manager->GetNode());
    engine.Frame();
    EXPECT_EQ(Game::Camera::CameraManager::Instance(), nullptr);
}

TEST_F(CameraTest, SizeAdjusterWidensOnlyOnNarrowerScreens)
{
    struct Case {
        int width;
        int height;
        float factor;
    };
    const Case cases[] = {{1080, 2340, 1.21875f}, {1080, 1920, 1.0f}, {1440, 1920, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetSize(c.width, c.height);
        camera->SetOrthographicSize(4.0f);
        auto* adjuster = engine.world.CreateNode("Adjuster")->AddComponent<Game::Camera::CameraSizeAdjuster>();
        adjuster->referenceWidth = 1080;
        adjuster->referenceHeight = 1920;
        adjuster->Camera3D = camera;
        engine.Frame();
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), 4.0f * c.factor);
    }
}

TEST(GroundControllerTest, ChangeMaterialPutsTheStyleOnTheRenderer)
{
    gs::test::EngineFixture engine;
    engine::Node* ground = engine.world.CreateNode("Ground");
    auto* controller = ground->AddComponent<Game::Level::GroundController>();
    controller->ChangeMaterial(std::make_shared<engine::Material>());
    controller->mr = ground->AddComponent<engine::MeshRenderer>();
    auto style = std::make_shared<engine::Material>();
    controller->ChangeMaterial(style);
    EXPECT_EQ(controller->mr->GetMaterial(), style);
}

} // namespace
