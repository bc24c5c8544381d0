// The three aids keep one order on every screen shape and across a turn of the phone: reset, step back, hint from
// left to right in one row, read from where they are laid out on the screen.
#include "PanelFixture.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/RectTransform.hpp>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

class AidsOrderTest : public gs::test::PanelFixture {
protected:
    void TearDown() override
    {
        PanelFixture::TearDown();
        engine::Screen::Reset();
    }

    glm::vec2 Centre(const std::string& path)
    {
        engine::Button* button = engine::EventSystem::FindButton(path);
        engine::Node* node = button != nullptr ? &button->GetNode() : nullptr;
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) {
            return glm::vec2(0.0f);
        }
        EXPECT_TRUE(node->ActiveInHierarchy()) << path;
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->WorldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    void ExpectOrder(int width, int height)
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Screen::SetSize(width, height);
        Frames(5);
        const glm::vec2 reset = Centre("GamePlayHudView/resetButton");
        const glm::vec2 back = Centre("GamePlayHudView/stepBackButton");
        const glm::vec2 hint = Centre("GamePlayHudView/btnRoot/HintWidget/hintButton");
        EXPECT_LT(reset.x, back.x);
        EXPECT_LT(back.x, hint.x);
        EXPECT_NEAR(reset.y, back.y, 1.0f);
        EXPECT_NEAR(back.y, hint.y, 1.0f);
    }
};

TEST_F(AidsOrderTest, ResetStepBackHintFromLeftToRightOnEveryShape)
{
    engine::Screen::SetSize(390, 844);
    Play(ModelAt(16, 0));
    // Turned back and forth in one game, as a player turns the phone.
    const glm::ivec2 shapes[] = {{390, 844},   {844, 390},   {360, 640}, {932, 430},  {1536, 2048},
                                 {2048, 1536}, {1920, 1080}, {390, 844}, {2560, 1080}};
    for (const glm::ivec2 shape : shapes) {
        ExpectOrder(shape.x, shape.y);
    }
}

} // namespace
