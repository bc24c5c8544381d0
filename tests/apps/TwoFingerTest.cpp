// Two fingers on the live game: each finger's tap acts where that finger was lifted, whatever the other one does,
// on columns (the board's ray cast) and on buttons (the interface hit test), with the pointer ids a touch screen
// gives.
#include "Driver.hpp"
#include "GameReport.hpp"
#include "LevelBot.hpp"

#include <engine/core/Screen.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class TwoFingers : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        _driver = std::make_unique<gs::cli::Driver>();
        Send("set screen " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
        Send("set level 5");
        Send("frames 1");
        _driver->GetRuntime()->Prefs().SetInt("guide", 1);
        _bot = std::make_unique<gs::soak::LevelBot>([this](const std::string& line) { return Send(line); });
        _bot->StartLevel();
    }
    void TearDown() override
    {
        _bot.reset();
        _driver.reset();
        engine::Screen::Reset();
    }

    nlohmann::json Send(const std::string& line) { return nlohmann::json::parse(_driver->Execute(line)); }
    engine::Input& In() { return _driver->GetRuntime()->Input(); }
    void Frames(int count) { Send("frames " + std::to_string(count)); }

    glm::vec2 Column(int index)
    {
        std::string error;
        const auto point = gs::app::GameReport::ColumnScreenPoint(index, error);
        EXPECT_TRUE(point.has_value()) << error;
        return point.value_or(glm::vec2(0.0f));
    }
    // The column a figure is lifted from, or -1.
    int LiftedFrom()
    {
        const nlohmann::json lifted = _bot->State()["lifted"];
        return lifted.is_object() && lifted["from"].is_number() ? lifted["from"].get<int>() : -1;
    }
    bool PanelOpen(const std::string& view) { return _bot->State()["panels"].dump().find(view) != std::string::npos; }

    std::unique_ptr<gs::cli::Driver> _driver;
    std::unique_ptr<gs::soak::LevelBot> _bot;
};

// Touch pointer ids as a browser numbers them: never 0, and not in the order of the columns.
constexpr int First = 7;
constexpr int Second = 3;

TEST_P(TwoFingers, ASecondFingersTapOnAColumnActsOnThatColumn)
{
    ASSERT_EQ(LiftedFrom(), -1);
    // The first finger rests on column 0 while the second taps column 2, in the same frame and across frames.
    In().PointerDown(First, Column(0));
    Frames(1);
    In().PointerDown(Second, Column(2));
    Frames(1);
    In().PointerUp(Second, Column(2));
    Frames(2);
    EXPECT_EQ(LiftedFrom(), 2) << "the second finger lifted on column 2";
    // The first finger slides to column 1 and is lifted there: the figure goes there or is put back.
    In().PointerMove(First, Column(1));
    In().PointerUp(First, Column(1));
    Frames(2);
    EXPECT_EQ(LiftedFrom(), -1) << "the first finger lifted on column 1";

    // Both fingers down and up within one frame: each acts at its own column, in order.
    Frames(60);
    ASSERT_EQ(LiftedFrom(), -1);
    In().PointerDown(First, Column(1));
    In().PointerDown(Second, Column(3));
    In().PointerUp(Second, Column(3));
    Frames(2);
    EXPECT_EQ(LiftedFrom(), 3);
    In().PointerUp(First, Column(3));
    Frames(2);
    EXPECT_EQ(LiftedFrom(), -1) << "the first finger lifted on column 3 again: the figure is put back";
}

TEST_P(TwoFingers, AButtonTappedByTheSecondFingerActsAndTheRestingFingerTapsNothingElse)
{
    const auto shop = gs::app::GameReport::ButtonScreenPoint("GamePlayHudView/shopButton");
    ASSERT_TRUE(shop.has_value());
    // The first finger rests on a column; the second taps the shop button: shop open, no column is lifted.
    In().PointerDown(First, Column(1));
    Frames(1);
    In().PointerDown(Second, *shop);
    In().PointerUp(Second, *shop);
    Frames(3);
    EXPECT_TRUE(PanelOpen("ShopHudView")) << _bot->State()["panels"].dump();
    EXPECT_EQ(LiftedFrom(), -1);
    In().PointerUp(First, Column(1));
    Frames(3);
    EXPECT_EQ(LiftedFrom(), -1) << "the shop takes the board's taps";
}

TEST_P(TwoFingers, AColumnTappedByTheSecondFingerWhileTheFirstRestsOnAButtonActsOnlyOnTheColumn)
{
    const auto shop = gs::app::GameReport::ButtonScreenPoint("GamePlayHudView/shopButton");
    ASSERT_TRUE(shop.has_value());
    In().PointerDown(First, *shop);
    Frames(1);
    In().PointerDown(Second, Column(2));
    In().PointerUp(Second, Column(2));
    Frames(2);
    EXPECT_EQ(LiftedFrom(), 2);
    EXPECT_FALSE(PanelOpen("ShopHudView"));
    // The first finger slides off the button before it is lifted: no click, and no tap on the board either.
    const glm::vec2 away = *shop + glm::vec2(0.0f, -0.3f * static_cast<float>(GetParam().height));
    In().PointerMove(First, away);
    In().PointerUp(First, away);
    Frames(3);
    EXPECT_FALSE(PanelOpen("ShopHudView"));
    EXPECT_EQ(LiftedFrom(), 2);
}

TEST_P(TwoFingers, AColumnTapAndAButtonTapLiftedInOneFrameEachActWhereTheyWereMade)
{
    const auto shop = gs::app::GameReport::ButtonScreenPoint("GamePlayHudView/shopButton");
    ASSERT_TRUE(shop.has_value());
    Send("log");
    // Both fingers go down and are lifted within one frame: the column is tapped (and its figure lifted), then the
    // button is clicked; the shop it opens puts the lifted figure back, so the tap shows in its report.
    In().PointerDown(First, Column(2));
    In().PointerDown(Second, *shop);
    In().PointerUp(First, Column(2));
    In().PointerUp(Second, *shop);
    Frames(3);
    std::vector<std::string> taps;
    const nlohmann::json log = Send("log");
    for (const nlohmann::json& line : log["lines"]) {
        if (const std::string text = line["text"].get<std::string>(); text.find("playerclick") != std::string::npos) {
            taps.push_back(text);
        }
    }
    ASSERT_EQ(taps.size(), 1u) << "one tap reaches the board, the button's finger none";
    EXPECT_NE(taps[0].find("\"columnid\":2,"), std::string::npos) << taps[0];
    EXPECT_NE(taps[0].find("\"clicktype\":0,"), std::string::npos) << "a select: " << taps[0];
    EXPECT_TRUE(PanelOpen("ShopHudView")) << _bot->State()["panels"].dump();
    EXPECT_EQ(LiftedFrom(), -1) << "opening the shop puts the lifted figure back";
}

INSTANTIATE_TEST_SUITE_P(Screens, TwoFingers,
                         ::testing::Values(ScreenCase{"phone", 390, 844}, ScreenCase{"landscape", 844, 390},
                                           ScreenCase{"tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
