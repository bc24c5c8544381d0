/*
 * Feeds scripted results through the verification service into its listener, and checks which
 * outcomes ask the application to quit and which write a line. It then activates the analytics and
 * host-ad components on their own and checks that they log nothing and reach neither service.
 */
#include "AdGlueFixture.hpp"

#include "game/ads/HostAdManager.hpp"
#include "game/ads/ServiceSettings.hpp"
#include "game/ads/VerificationListener.hpp"
#include "game/analytics/InitializeAnalytics.hpp"

using engine::Application;
using engine::LogLevel;

namespace gs::test {
namespace {

TEST_F(AdGlueTest, VerificationOutcomes)
{
    struct Case {
        const char* result;
        const char* message;
        bool quits;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"2003", "minor", true, {}},
        {"2005", "time used up", true, {}},
        {"2004", "cancelled", false, {"登陆失败 cancelled"}},
        {"1", "network", false, {"登陆失败 network"}},
        {"success", nullptr, false, {"登录成功 engine::VerifyUser"}},
    };
    engine::Settings::Set(Game::ServiceSettings::VerifyGameId, "12345");
    for (const Case& c : cases) {
        // The quit request outlives a case: left over from "2005", it would make "2004" appear to
        // quit.
        Application::Reset();
        log.Clear();
        engine::Settings::Set("verify.result", c.result);
        // A null message leaves the previous case's text in the settings, which the success line
        // does not show.
        if (c.message) {
            engine::Settings::Set("verify.message", c.message);
        }
        verify.Init(engine::Settings::Get(Game::ServiceSettings::VerifyGameId), engine::VerifyOrientation::Portrait,
                    std::make_shared<Game::VerificationListener>());
        Frames(2);
        EXPECT_EQ(Application::IsQuitRequested(), c.quits) << c.result;
        EXPECT_EQ(log.Texts(LogLevel::Info), c.lines) << c.result;
    }

    log.Clear();
    Game::VerificationListener().OnSucceed(nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "no record, no line";
}

TEST_F(AdGlueTest, InertPiecesStartNothing)
{
    for (bool onDevDevice : {false, true}) {
        engine::Node* node = world.CreateNode("Analytics");
        // The node stays inactive until the flag is set, so that activation already finds its
        // value.
        node->SetActive(false);
        node->AddComponent<Game::InitializeAnalytics>()->InitializeOnDevDevice = onDevDevice;
        node->AddComponent<Game::HostAdManager>();
        node->SetActive(true);
        Frame();
    }
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(sdk.Requests().empty());
    EXPECT_EQ(verify.InitCount(), 0);
}

} // namespace
} // namespace gs::test
