// The real runtime over a copy of the shipped content, booted at a chosen level and driven into completion.
#pragma once

#include "game/GameLanch.hpp"
#include "game/GameStartBehaviour.hpp"
#include "LogCapture.hpp"
#include "Runtime.hpp"
#include "TempContentFolder.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/GameModel.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/HudManager.hpp"
#include "game/states/GameLevelCompleteState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include <engine/app/Application.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/core/Screen.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace gs::test {

class CompleteFixture : public ::testing::Test {
protected:
    // Level60, Level99 and Level100 stand in with the second level's board so the loop at the last level can be played.
    CompleteFixture()
    {
        std::filesystem::copy(GS_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
        std::ifstream in(std::string(GS_CONTENT_DIR) + "/catalog.json");
        nlohmann::json catalog = nlohmann::json::parse(in);
        for (int level : {60, 99, 100}) {
            catalog["assets"].push_back(
                {{"address", "Level" + std::to_string(level)}, {"file", "levels/Level2.json"}, {"kind", "template"}});
        }
        folder.Write("catalog.json", catalog.dump());
        engine::Application::Reset();
        engine::Screen::Reset();
        GameDataManager::ResetForTests();
    }
    ~CompleteFixture() override
    {
        runtime.reset();
        engine::Application::Reset();
        engine::Screen::Reset();
    }

    // Starts over a store holding `model`, presses start and runs until its board is in play.
    void BootInPlay(const Game::Domain::GameModel& model)
    {
        GameDataManager::ResetForTests();
        engine::PrefsEntries stored;
        stored["model"] = model.ToRecord();
        app::RuntimeBackends backends;
        backends.clock = &clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = std::make_unique<engine::NullAudioBackend>();
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>(stored);
        backends.contentRoot = folder.Root();
        runtime = std::make_unique<app::Runtime>(std::move(backends));
        ASSERT_TRUE(runtime->Start());
        Frames(10);
        // The launch screen waits for its start button once per run.
        engine::Button* start = engine::EventSystem::FindButton("startBtn");
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(engine::EventSystem::Current()->Click(&start->GetNode()));
        Frames(5);
        ASSERT_EQ(CurrentState(), "Game.States.GamePlayState");
    }

    // The board counts as solved: the state is entered as the play state would, and its particle time runs out.
    void Complete()
    {
        States().SwitchToState<Game::States::GameLevelCompleteState>();
        Frames(40);
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime->RunFrame();
        }
    }

    Injection::Context* Root() const
    {
        auto* startUp = runtime->World().FindObjectOfType<Game::GameStartBehaviour>(true);
        return startUp != nullptr ? startUp->Context() : nullptr;
    }
    Game::States::GameStateManager& States() const { return *Game::GameLanch::Instance()->StateManager(); }
    std::string CurrentState() const
    {
        auto* current = States().Current();
        return current != nullptr ? current->TypeName() : std::string();
    }
    Game::Config::GameConfig& Config() const { return *Root()->Get<Game::Config::GameConfig>(); }
    Game::Domain::GameModel& Model() const { return *Root()->Get<Game::Managers::GameManager>()->Model; }
    Game::Managers::HudManager& Huds() const { return *Root()->Get<Game::Managers::HudManager>(); }
    // The open level-complete panel, or nullptr.
    Game::UI::Hud::LevelCompleteHudMediator* Panel() const
    {
        for (const auto& mediator : Huds().AdditionalHuds()) {
            if (auto* panel = dynamic_cast<Game::UI::Hud::LevelCompleteHudMediator*>(mediator.get())) {
                return panel;
            }
        }
        return nullptr;
    }
    Game::Domain::GameModel SavedModel() const
    {
        return Game::Domain::GameModel::FromRecord(runtime->Prefs().GetString("model"));
    }
    // The JSON of the last analytics line of that event.
    std::string LastReport(const std::string& eventName) const
    {
        const std::string prefix = "数据打点成功,EventName:" + eventName + "---------------,";
        std::string found;
        for (const std::string& text : log.Texts()) {
            if (text.rfind(prefix, 0) == 0) {
                found = text.substr(prefix.size());
            }
        }
        return found;
    }

    TempContentFolder folder;
    engine::ManualClock clock;
    LogCapture log;
    std::unique_ptr<app::Runtime> runtime;
};

} // namespace gs::test
