// The first level's scripted move: two button presses lift and carry a run, with a 30 s limit.
#include "../play/PlayFixture.hpp"

#include "game/guide/Guide.hpp"

#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/Text.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gs::test::Tick;

class GuideTest : public ::testing::Test, protected gs::test::PlayFixture {
protected:
    // Lifts from column 1 and moves onto column 0; column 2 keeps the level unsolved.
    void Build()
    {
        Board({{{'A'}, {'A'}, {'A'}}, {{'A'}}, {{'B'}, {'C'}}});
        engine::Node* root = engine.world.CreateNode("Guide");
        canvas = engine.world.CreateNode("Canvas", root);
        guide = root->AddComponent<Game::Guide>();
        guide->Canvas = canvas->GetHandle();
        guide->GuideIcon =
            engine::Handle<engine::Image>(engine.world.CreateNode("Hand", canvas)->AddComponent<engine::Image>());
        engine::Node* button = engine.world.CreateNode("Btn", canvas);
        button->AddComponent<engine::Button>();
        guide->btn = button->GetHandle();
        tip = engine.world.CreateNode("Tip", canvas)->AddComponent<engine::Text>();
        guide->tipText = engine::Handle<engine::Text>(tip);
        guide->Collum1 = &Col(1);
        guide->Collum2 = &Col(0);
        guide->CollumTagetTran1 = Col(1).GetNode().GetHandle();
        guide->CollumTagetTran2 = Col(0).GetNode().GetHandle();
        engine.Frames(2, Tick);
    }
    void Press()
    {
        guide->btn.Get()->GetComponent<engine::Button>()->onClick.Invoke();
        Settle();
    }

    int TimeoutLines() const
    {
        const auto errors = log.Texts(engine::LogLevel::Error);
        return static_cast<int>(std::count(errors.begin(), errors.end(), "新手引导超时！跳过！"));
    }

    engine::Node* canvas = nullptr;
    engine::Text* tip = nullptr;
    Game::Guide* guide = nullptr;
};

TEST_F(GuideTest, TwoPressesLiftAndCarryTheRunWithoutAStepToUndo)
{
    Build();
    EXPECT_FALSE(canvas->ActiveSelf());
    Play();
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_FALSE(tip->GetNode().ActiveSelf());

    Press();
    ASSERT_NE(Player().View, nullptr);
    EXPECT_EQ(guide->PrevColumn(), &Col(1));
    EXPECT_TRUE(tip->GetNode().ActiveSelf());
    EXPECT_EQ(tip->GetText(), "点击移动圆环");
    EXPECT_EQ(Sounds("item_up"), 1);
    Check("tutorial lift");

    Press();
    EXPECT_EQ(Kinds(), "AAAA||BC");
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_GE(guide->currentNum, Game::Guide::FinishedNum);
    // The move still takes part in the completion checks, but records no step.
    EXPECT_TRUE(Col(0).pillarCapModel.Get()->ActiveSelf());
    EXPECT_FALSE(board->HasLastStep());
    board->DoStepBack();
    Settle();
    EXPECT_EQ(Kinds(), "AAAA||BC");
    check->Rebase();
    Check("tutorial move");

    EXPECT_EQ(store.GetInt("guide", 0), 1);
    EXPECT_FALSE(Game::GuideManager::Instance()->IsNeedGuide);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind(R"({"_level":1,"clickindex":1,"columnid":1,)", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find(R"("clicktype":0,)"), std::string::npos) << reports[0];
    EXPECT_EQ(reports[1].rfind(R"({"_level":1,"clickindex":2,"columnid":0,)", 0), 0u) << reports[1];
    EXPECT_NE(reports[1].find(R"("clicktype":4,)"), std::string::npos) << reports[1];
}

TEST_F(GuideTest, ClosesItselfAfterThirtySecondsAndStoresNothing)
{
    Build();
    Play();
    Press();
    // A quarter second per frame: 29.75 s is still inside the limit.
    engine.Frames(115, 0.25);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(TimeoutLines(), 0);
    engine.Frames(4, 0.25);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(TimeoutLines(), 1);
    EXPECT_EQ(store.GetInt("guide", 0), 0);

    // The tutorial does not resume: a press only closes it again.
    Press();
    EXPECT_EQ(Kinds(), "AAA||BC");
    // The figure it lifted still hovers; a play tap on its column puts it back.
    TapAndSettle(1, "play tap after the time limit");
    EXPECT_EQ(Kinds(), "AAA|A|BC");
    EXPECT_EQ(TimeoutLines(), 1);
    EXPECT_NE(Reports().back().find(R"("clicktype":1,)"), std::string::npos);
}

TEST_F(GuideTest, StoredAsDoneTheOverlayNeverOpens)
{
    store.SetInt("guide", 1);
    Build();
    Play();
    EXPECT_FALSE(canvas->ActiveSelf());
    Press();
    EXPECT_EQ(Player().View, nullptr);
    EXPECT_EQ(Kinds(), "AAA|A|BC");
}

} // namespace
