// The shipped game in play at a chosen saved model, with the panel manager and the stores at hand.
#pragma once

#include "FlowFixture.hpp"
#include "PlayerRecords.hpp"

#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/ui/HudManager.hpp"

#include <engine/core/World.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <string>
#include <vector>

namespace gs::test {

class PanelFixture : public FlowFixture {
protected:
    void SetUp() override { GameDataManager::ResetForTests(); }
    void TearDown() override { GameDataManager::ResetForTests(); }

    // Boots over a store holding `model` and presses start.
    void Play(const Game::Domain::GameModel& model)
    {
        Boot(&model);
        if (HasFatalFailure()) {
            return;
        }
        Frames(10);
        ASSERT_TRUE(engine::EventSystem::FindButton("startBtn")->Press());
        Frames(10);
        ASSERT_EQ(CurrentState(), "Game.States.GamePlayState");
    }

    static Game::Domain::GameModel ModelAt(int level, int cash)
    {
        Game::Domain::GameModel model = gs::test::ModelAt(level, cash);
        model.firstGameDate = Game::Domain::GameModel::Today();
        return model;
    }

    Game::Managers::HudManager& Huds() const { return *Root()->Get<Game::Managers::HudManager>(); }
    Game::Domain::GameModel& Model() const { return *Root()->Get<Game::Managers::GameManager>()->Model; }

    // The views of the open panels: the single one first, then the additional ones in opening order.
    std::vector<std::string> OpenViews() const
    {
        std::vector<std::string> names;
        auto add = [&names](const Game::Managers::HudManager::BaseMediator* mediator) {
            std::string name = Injection::TypeName(mediator->ViewType());
            names.push_back(name.substr(name.rfind("::") + 2));
        };
        if (Huds().OpenedHud() != nullptr) {
            add(Huds().OpenedHud());
        }
        for (const auto& mediator : Huds().AdditionalHuds()) {
            add(mediator.get());
        }
        return names;
    }

    template <class View> View& ViewOf() const { return *runtime->World().FindObjectOfType<View>(true); }

    // Presses the button as a tap would; a hidden or missing button fails the test.
    static void Press(engine::Button* button) { ASSERT_TRUE(button != nullptr && button->Press()); }
};

} // namespace gs::test
