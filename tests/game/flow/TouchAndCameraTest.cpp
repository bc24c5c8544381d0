#include "camera/CameraManager.hpp"
#include "camera/CameraSizeAdjuster.hpp"
#include "level/GroundController.hpp"
#include "level/TouchManager.hpp"

#include "EngineFixture.hpp"

#include <engine/render/Camera.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/render/Screen.hpp>

#include <gtest/gtest.h>

namespace {

using Game::Camera::CameraMaskType;

struct TouchCounter {
    int touches = 0;
    void OnTouch() { ++touches; }
};

engine::PointerEvent Event(engine::PointerEventType type, glm::vec2 press, glm::vec2 at)
{
    engine::PointerEvent event;
    event.type = type;
    event.pressPosition = press;
    event.position = at;
    return event;
}

class TouchManagerTest : public ::testing::Test {
protected:
    TouchManagerTest()
    {
        touch = engine.world.CreateNode("TouchArea")->AddComponent<Game::Level::TouchManager>();
        touch->ON_TOUCH().Add(engine::Delegate<void()>::Bind<&TouchCounter::OnTouch>(&counter));
    }
    gs::test::EngineFixture engine;
    Game::Level::TouchManager* touch = nullptr;
    TouchCounter counter;
};

TEST_F(TouchManagerTest, ADraggedPressCountsAsOneTapAtRelease)
{
    const glm::vec2 press(100, 100);
    touch->OnPointerDown(Event(engine::PointerEventType::Press, press, press));
    touch->OnDrag(Event(engine::PointerEventType::Drag, press, {300, 100}));
    EXPECT_EQ(counter.touches, 0);
    touch->OnPointerUp(Event(engine::PointerEventType::Release, press, {500, 100}));
    EXPECT_EQ(counter.touches, 1);
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(1, 0));

    touch->OnPointerUp(Event(engine::PointerEventType::Release, press, press));
    EXPECT_EQ(counter.touches, 2);
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(0, 0)) << "a tap without movement has no direction";
}

TEST_F(TouchManagerTest, ADisabledAreaRaisesNothingButInvokeOnTouchAlwaysDoes)
{
    touch->SetEnabled(false);
    touch->OnPointerUp(Event(engine::PointerEventType::Release, {0, 0}, {0, 0}));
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
