// The real runtime over a copy of the shipped content, booted at a chosen level and driven into completion.
#pragma once

#include "GameRuntimeFixture.hpp"
#include "game/config/GameConfig.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/states/GameLevelCompleteState.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/complete/LevelCompleteHudMediator.hpp"

#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <nlohmann/json.hpp>

#include <string>

namespace gs::test {

class CompleteFixture : public GameRuntimeFixture {
protected:
    // Level60, Level99 and Level100 stand in with the second level's board so the loop at the last level can be played.
    CompleteFixture()
    {
        nlohmann::json catalog = nlohmann::json::parse(ReadShipped("catalog.json"));
        for (int level : {60, 99, 100}) {
            catalog["assets"].push_back(
                {{"address", "Level" + std::to_string(level)}, {"file", "levels/Level2.json"}, {"kind", "template"}});
        }
        folder.Write("catalog.json", catalog.dump());
        GameDataManager::ResetForTests();
    }

    // Starts over a store holding `model`, presses start and runs until its board is in play.
    void BootInPlay(const Game::Domain::GameModel& model)
    {
        GameDataManager::ResetForTests();
        Boot(&model);
        if (HasFatalFailure()) {
            return;
        }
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
};

} // namespace gs::test
