/*
 * Feeds pointer input through the event system to a touch area and records the taps that come out,
 * then checks the camera's layer mask and size and a ground's material in small hand-built worlds.
 * Fed input needs a frame before the recorder is read, while InvokeOnTouch reaches the listeners
 * within the call. The camera tests share one camera per test and put the global screen size back
 * afterwards.
 */
#include "game/camera/CameraManager.hpp"
#include "game/camera/CameraSizeAdjuster.hpp"
#include "game/level/GroundController.hpp"
#include "game/level/TouchManager.hpp"

#include "EngineFixture.hpp"

#include <engine/base/Installed.hpp>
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

#include <vector>

namespace {

using Game::Camera::CameraMaskType;

// Every ON_TOUCH with the pointer event it carried.
struct TouchRecorder {
    // Events are stored by value, so each keeps the finger and place it had when raised, whatever
    // the pointers do later.
    std::vector<engine::PointerEventData> taps;
    void OnTouch(const engine::PointerEventData& tap) { taps.push_back(tap); }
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
        // Anchors from 0 to 1 with a zero size delta stretch the area over its whole canvas, so
        // the tests can use any screen position without knowing the canvas size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>();
        touch = area->AddComponent<Game::Level::TouchManager>();
        touch->ON_TOUCH().Add(
            Game::Level::TouchManager::TouchListener::Callback::Bind<&TouchRecorder::OnTouch>(&recorder));
        engine.Frame();
    }
    // Declared first because input and events attach to its loop. Members are destroyed in reverse
    // order, so both are gone before the loop is.
    gs::test::EngineFixture engine;
    engine::Installed<engine::Input> input;
    engine::Installed<engine::EventSystem> events;
    Game::Level::TouchManager* touch = nullptr;
    TouchRecorder recorder;
};

TEST_F(TouchManagerTest, ADraggedPressCountsAsOneTapAtRelease)
{
    input.PointerDown(0, {100, 900});
    engine.Frame();
    input.PointerMove(0, {300, 900});
    engine.Frame();
    input.PointerMove(0, {500, 900});
    engine.Frame();
    EXPECT_EQ(recorder.taps.size(), 0) << "press and drag raise nothing";
    input.PointerUp(0, {500, 900});
    engine.Frame();
    EXPECT_EQ(recorder.taps.size(), 1);
    // The last move went 200 to the right and reads as (1, 0): the direction has unit length and
    // says nothing about the distance.
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(1, 0));

    input.Tap({200, 200});
    engine.Frame();
    EXPECT_EQ(recorder.taps.size(), 2);
    EXPECT_EQ(touch->LastDragDirection(), glm::vec2(0, 0)) << "a tap without movement has no direction";
}

TEST_F(TouchManagerTest, ADisabledAreaRaisesNothingButInvokeOnTouchAlwaysDoes)
{
    touch->SetEnabled(false);
    input.Tap({200, 200});
    engine.Frame();
    EXPECT_EQ(recorder.taps.size(), 0);
    // The enabled flag holds back only taps from real input; a direct call goes past it, so the
    // count rises from 0 to 1.
    touch->InvokeOnTouch(engine::PointerEventData{{200, 200}, {200, 200}, {0, 0}, 0});
    EXPECT_EQ(recorder.taps.size(), 1);
}

TEST_F(TouchManagerTest, EachTapCarriesTheFingerAndPlaceItWasMadeWhateverTheOtherFingersDo)
{
    // Finger 7 went down first and rests at the left: the input's own pointer follows it throughout.
    input.PointerDown(7, {100, 900});
    // Finger 7 is not lifted until the end, so input.PointerPosition() stays at (100, 900) while
    // the others tap. A tap that took its place from there would be wrong.
    engine.Frame();
    // Two more fingers are pressed and lifted within one frame at other places, one of them dragged.
    input.PointerDown(3, {800, 300});
    input.PointerDown(5, {400, 1200});
    input.PointerMove(5, {400, 1500});
    input.PointerUp(3, {800, 300});
    input.PointerUp(5, {400, 1500});
    engine.Frame();
    ASSERT_EQ(input.PointerPosition(), glm::vec2(100, 900));
    ASSERT_EQ(recorder.taps.size(), 2u);
    EXPECT_EQ(recorder.taps[0].pointerId, 3);
    EXPECT_EQ(recorder.taps[0].position, glm::vec2(800, 300));
    // Finger 5 went down at y 1200 and was lifted at y 1500: position is where the finger was
    // released, pressPosition where it landed.
    EXPECT_EQ(recorder.taps[1].pointerId, 5);
    EXPECT_EQ(recorder.taps[1].position, glm::vec2(400, 1500));
    EXPECT_EQ(recorder.taps[1].pressPosition, glm::vec2(400, 1200));

    // A control acting as a tap hands over its own event; the resting finger does not move it.
    touch->InvokeOnTouch(engine::PointerEventData{{640, 480}, {640, 480}, {0, 0}, 9});
    ASSERT_EQ(recorder.taps.size(), 3u);
    EXPECT_EQ(recorder.taps[2].position, glm::vec2(640, 480));
    EXPECT_EQ(recorder.taps[2].pointerId, 9);

    input.PointerUp(7, {120, 900});
    engine.Frame();
    ASSERT_EQ(recorder.taps.size(), 4u);
    EXPECT_EQ(recorder.taps[3].pointerId, 7);
    EXPECT_EQ(recorder.taps[3].position, glm::vec2(120, 900));
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { camera = engine.world.CreateNode("Main Camera")->AddComponent<engine::Camera>(); }
    // The screen size is global, so a size set by one test would otherwise carry over into the
    // next.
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
    // 32 is 1 << 5, the bit of layer 5 alone; the -1 below has every bit set and so takes in every
    // layer.
    EXPECT_EQ(camera->CullingMask(), 32);
    manager->ChangeCameraCullingMask(CameraMaskType::Everthing);
    EXPECT_EQ(camera->CullingMask(), -1);
    // A frame runs after Destroy before the instance is checked, and it must then be null rather
    // than point at the destroyed component.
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
    // The factor is the reference aspect over the screen's, never below 1. For 1080 x 2340 that is
    // 0.5625 / 0.4615 = 1.21875, so 4 becomes 4.875. For 1440 x 1920 it would be 0.75, which would
    // cut the view, so the size stays 4.
    const Case cases[] = {{1080, 2340, 1.21875f}, {1080, 1920, 1.0f}, {1440, 1920, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetSize(c.width, c.height);
        // The camera is shared by all cases, so its size is set back first; otherwise the second
        // case would start from 4.875.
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
    // Called while mr is still unset: this must pass without touching a renderer. The same call
    // has its effect once one is assigned.
    controller->ChangeMaterial(std::make_shared<engine::Material>());
    controller->mr = ground->AddComponent<engine::MeshRenderer>();
    auto style = std::make_shared<engine::Material>();
    controller->ChangeMaterial(style);
    EXPECT_EQ(controller->mr->GetMaterial(), style);
}

} // namespace
