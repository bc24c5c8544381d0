/*
 * Exercises the static event hub and the log switch. Listeners register under a GameEvent key with
 * a delegate whose argument list has to match on every add, remove and broadcast for that key. The
 * hub's state is shared by the whole process, so the fixture resets it around each test.
 * Broadcasts with no listeners differ by form: the one without arguments may log, the one with a
 * value stays silent.
 */
#include "game/event/EventCenter.hpp"
#include "game/logger/Log.hpp"

#include "LogCapture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using NoArg = UFEventDeliver<>;
using IntArg = UFEventDeliver<int>;

// Records calls in order so that tests can compare whole sequences.
struct Hud {
    std::vector<std::string> calls;
    bool leaveOnGameOver = false;
    void OnGameOver()
    {
        calls.push_back("over");
        if (leaveOnGameOver) {
            // Runs while the broadcast is still going through its listeners. The new delegate
            // matches the registered one because it binds the same method and object.
            EventCenter::RemoveListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnGameOver>(this));
        }
    }
    void OnOther() { calls.push_back("other"); }
    void ExecuteGuide(int step) { calls.push_back("guide" + std::to_string(step)); }
};

class EventCenterTest : public ::testing::Test {
protected:
    // Resetting before and after keeps listeners bound to this fixture's Hud from outliving it and
    // guards against leftovers from other tests.
    void SetUp() override { EventCenter::Reset(); }
    void TearDown() override { EventCenter::Reset(); }
    Hud hud;
};

// A key that was never used is silent, but one whose last listener was removed logs a line on
// broadcast. Only the third broadcast logs; the second reaches the listener.
TEST_F(EventCenterTest, BroadcastOfAnEmptiedKeyLogsGameEventIsNull)
{
    gs::test::LogCapture log;
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
    EXPECT_TRUE(log.Lines().empty());

    EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnGameOver>(&hud));
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
    EventCenter::RemoveListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnGameOver>(&hud));
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);

    EXPECT_EQ(hud.calls, (std::vector<std::string>{"over"}));
    // The event name follows the text with no separator.
    EXPECT_EQ(log.Lines(),
              (std::vector<gs::test::CapturedLine>{{LogLevel::Info, "GameEvent is nullSpecialLevelEvent_GameOver"}}));
}

// Neither an unused key nor an emptied one logs when the broadcast carries a value, unlike the
// form without arguments.
TEST_F(EventCenterTest, BroadcastWithAValueIsSilentWithoutSubscribers)
{
    gs::test::LogCapture log;
    EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1);
    EventCenter::AddListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EventCenter::RemoveListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(hud.calls.empty());
}

// The hub does not merge duplicates, unlike OneListener: two adds give two calls, and one remove
// leaves one.
TEST_F(EventCenterTest, ASubscriberTwiceRunsTwiceAndRemovalTakesTheLastOccurrence)
{
    EventCenter::AddListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EventCenter::AddListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"guide1", "guide1"}));

    hud.calls.clear();
    EventCenter::RemoveListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"guide1"}));
}

// The first broadcast records "over" and "other" although the first listener leaves during it; the
// second records only "other".
TEST_F(EventCenterTest, AHandlerThatUnsubscribesDuringTheBroadcastLetsTheOthersRun)
{
    hud.leaveOnGameOver = true;
    EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnGameOver>(&hud));
    EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnOther>(&hud));
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
    EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"over", "other", "other"}));
}

// One key holds a listener without arguments and the other a listener taking an int. Using the
// wrong form throws on add, remove and broadcast alike.
TEST_F(EventCenterTest, AMismatchedCallbackFormIsAnError)
{
    EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, NoArg::Bind<&Hud::OnGameOver>(&hud));
    EventCenter::AddListener(GameEvent::GuideEvent_AffterOneStep, IntArg::Bind<&Hud::ExecuteGuide>(&hud));
    EXPECT_THROW(
        EventCenter::AddListener(GameEvent::SpecialLevelEvent_GameOver, IntArg::Bind<&Hud::ExecuteGuide>(&hud)),
        std::invalid_argument);
    EXPECT_THROW(
        EventCenter::RemoveListener(GameEvent::SpecialLevelEvent_GameOver, IntArg::Bind<&Hud::ExecuteGuide>(&hud)),
        std::invalid_argument);
    EXPECT_THROW(EventCenter::BroadCast(GameEvent::SpecialLevelEvent_GameOver, 1), std::invalid_argument);
    EXPECT_THROW(EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep), std::invalid_argument);
    // The argument type is deduced as float and is not converted to the int that the listeners
    // take.
    EXPECT_THROW(EventCenter::BroadCast(GameEvent::GuideEvent_AffterOneStep, 1.0f), std::invalid_argument);
}

// Six log calls give four lines: the first Info is dropped, and Warning and Error pass while the
// switch is off.
TEST(Log, InfoFollowsTheSwitchWhileTheOtherLevelsAlwaysWrite)
{
    gs::test::LogCapture log;
    Game::Log::SetIsLogsEnabled(false);
    Game::Log::Info("hidden");
    Game::Log::Warning("w");
    Game::Log::Error("e");
    // The switch is static, so turning it back on also restores Info for whatever runs next in
    // this process.
    Game::Log::SetIsLogsEnabled(true);
    Game::Log::Info("shown");
    Game::Log::Exception(std::runtime_error("boom"));

    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0], (gs::test::CapturedLine{LogLevel::Warning, "w"}));
    EXPECT_EQ(log.Lines()[1], (gs::test::CapturedLine{LogLevel::Error, "e"}));
    EXPECT_EQ(log.Lines()[2], (gs::test::CapturedLine{LogLevel::Info, "shown"}));
    EXPECT_EQ(log.Lines()[3].level, LogLevel::Exception);
    // Only the presence of the message is checked, since the exception line may hold more text
    // around it.
    EXPECT_NE(log.Lines()[3].text.find("boom"), std::string::npos);
}

} // namespace
