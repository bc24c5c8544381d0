/*
 * Checks what a verification reports to its listener and when. Settings select the outcome, Init
 * starts the verification, and the frames run afterwards deliver it; a listener that turns each
 * callback into a string lets a test compare complete outcomes. Settings are shared static state,
 * so they are cleared around every test.
 */
#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include <engine/base/Installed.hpp>
#include <engine/base/Settings.hpp>
#include <engine/verify/VerifyService.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct RecordingListener : VerifyListener {
    void OnFailed(int code, const std::string& message) override
    {
        outcomes.push_back("failed " + std::to_string(code) + " " + message);
    }
    void OnSucceed(const VerifyUser* user) override
    {
        // A missing user is written as "null", so it shows up as a mismatch in the comparison
        // instead of being dereferenced.
        outcomes.push_back("succeed " + (user ? user->ToString() : std::string("null")));
    }
    std::vector<std::string> outcomes;
};

class VerifyServiceTest : public ::testing::Test, protected gs::test::EngineFixture {
protected:
    VerifyServiceTest() { Settings::Clear(); }
    ~VerifyServiceTest() override { Settings::Clear(); }

    gs::test::LogCapture log;
    // The loop comes from the EngineFixture base, which is built before this member and destroyed
    // after it.
    engine::Installed<VerifyService> service{loop};
};

TEST_F(VerifyServiceTest, OutcomeFollowsTheSettingInALaterFrame)
{
    struct Case {
        const char* result;
        const char* message;
        const char* gameId;
        std::string expected;
    };
    // A null result or message leaves that setting unset: no result means success, and a failure
    // code without a message gets its default text. The game id is checked as well, so "12a45"
    // fails even where the setting says "success".
    const Case cases[] = {
        {nullptr, nullptr, "12345", "succeed engine::VerifyUser"},
        {"success", nullptr, "12345", "succeed engine::VerifyUser"},
        {"2003", nullptr, "12345", "failed 2003 the player is a minor outside the allowed hours"},
        {"2004", "cancelled", "12345", "failed 2004 cancelled"},
        {"2005", nullptr, "12345", "failed 2005 the player's playing time is used up"},
        {"success", nullptr, "12a45", "failed 1001 invalid game id \"12a45\""},
        {"maybe", nullptr, "12345", "failed 1099 unusable verify.result setting"},
    };
    for (const Case& c : cases) {
        // Without this, "cancelled" from the 2004 case would replace the default text expected for
        // 2005.
        Settings::Clear();
        if (c.result) {
            Settings::Set("verify.result", c.result);
        }
        if (c.message) {
            Settings::Set("verify.message", c.message);
        }
        auto listener = std::make_shared<RecordingListener>();
        service.Init(c.gameId, VerifyOrientation::Portrait, listener);
        EXPECT_TRUE(listener->outcomes.empty()) << "never inside Init";
        Frames(3);
        // Comparing the whole list after three frames also shows that the outcome came exactly
        // once.
        EXPECT_EQ(listener->outcomes, std::vector<std::string>{c.expected}) << (c.result ? c.result : "default");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "VerifyService: \"verify.result\" must be \"success\" or a failure code, not \"maybe\""));
    EXPECT_EQ(service.GameId(), "12345");
    // All seven calls count, including the one with the rejected game id and the one with the
    // unusable setting.
    EXPECT_EQ(service.InitCount(), 7);
}

TEST_F(VerifyServiceTest, ListenerMayStartAnotherVerification)
{
    // Calls Init again from inside its own callback, handing over a different listener so the two
    // outcomes stay apart.
    struct Again : VerifyListener {
        explicit Again(VerifyService& service) : service(&service) {}
        void OnFailed(int, const std::string&) override {}
        void OnSucceed(const VerifyUser*) override
        {
            if (++calls == 1) {
                service->Init("12345", VerifyOrientation::Portrait, inner);
            }
        }
        VerifyService* service;
        std::shared_ptr<RecordingListener> inner = std::make_shared<RecordingListener>();
        int calls = 0;
    };
    auto listener = std::make_shared<Again>(service);
    service.Init("12345", VerifyOrientation::Landscape, listener);
    Frame();
    // A verification started during delivery must wait for a later frame and not be served in the
    // same pass.
    EXPECT_TRUE(listener->inner->outcomes.empty());
    Frame();
    EXPECT_EQ(listener->inner->outcomes, std::vector<std::string>{"succeed engine::VerifyUser"});
    EXPECT_EQ(service.PendingCount(), 0u);
}

} // namespace
