// A world with the ad SDK, the verification service and one VideoAdManager that has had its first frame.
#pragma once

#include "EngineFixture.hpp"
#include "LogCapture.hpp"

#include "game/ads/VideoAdManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/Application.hpp>
#include <engine/base/Installed.hpp>
#include <engine/base/Random.hpp>
#include <engine/base/Settings.hpp>
#include <engine/verify/VerifyService.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gs::test {

class AdGlueTest : public ::testing::Test, protected EngineFixture {
protected:
    static constexpr const char* AppId = "7654321";
    static constexpr const char* RewardSlot = "111222333";
    static constexpr const char* FullScreenSlot = "444555666";

    AdGlueTest()
    {
        engine::Settings::Clear();
        engine::Settings::Set("ads.app_id", AppId);
        engine::Settings::Set("ads.reward_slot_id", RewardSlot);
        engine::Settings::Set("ads.fullscreen_slot_id", FullScreenSlot);
        engine::Application::Reset();
        engine::Random::Seed(99);
    }
    ~AdGlueTest() override
    {
        engine::Settings::Clear();
        engine::Application::Reset();
    }

    Game::VideoAdManager* CreateManager()
    {
        return world.CreateNode("VideoAdManager")->AddComponent<Game::VideoAdManager>();
    }

    // Makes the manager, runs its start-up frame and the SDK's start answer, then forgets those lines.
    Game::VideoAdManager* StartManager()
    {
        Game::VideoAdManager* manager = CreateManager();
        Frames(2);
        log.Clear();
        return manager;
    }

    void Behave(const char* behaviour) { engine::Settings::Set("ads.behaviour", behaviour); }

    // Sets a callback that records each call as "true"/"false".
    void Expect(Game::VideoAdManager& manager, std::vector<std::string>& calls)
    {
        manager.callBack = [&calls](bool isEnded) { calls.push_back(isEnded ? "true" : "false"); };
    }

    engine::Installed<engine::AdSdk> sdk{loop};
    engine::Installed<engine::VerifyService> verify{loop};
    LogCapture log;
};

} // namespace gs::test
