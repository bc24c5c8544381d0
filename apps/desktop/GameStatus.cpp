/*
 * Builds the debug text about the running game afresh on each call, from the launch object, the
 * start-up context and the game data singleton. Each source may be absent while the game loads, so
 * its part is left out or shown as a placeholder.
 */
#include "GameStatus.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"

#include <engine/core/World.hpp>

namespace gs::desktop {

namespace {

std::string ShortName(const std::type_index& type)
{
    std::string name = Injection::TypeName(type);
    // rfind gives the index of the first colon of the last pair, so 2 skips both: for "A::B" it is
    // 1, and substr(3) leaves "B".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace

std::string DescribeGame(engine::World& world)
{
    std::string text;
    if (Game::GameLanch* launch = Game::GameLanch::Instance();
        launch != nullptr && launch->StateManager() && launch->StateManager()->Current() != nullptr) {
        text += "flow " + launch->StateManager()->Current()->TypeName() + "\n";
    }
    auto* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
    // Without a start-up object or its context the line stays a bare "panels:", which reads the
    // same as no open panel.
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    text += "panels:";
    if (context != nullptr) {
        auto* huds = context->Get<Game::Managers::HudManager>();
        if (huds->OpenedHud() != nullptr) {
            text += " " + ShortName(huds->OpenedHud()->ViewType());
        }
        for (const auto& mediator : huds->AdditionalHuds()) {
            text += " " + ShortName(mediator->ViewType());
        }
    }
    GameDataManager& data = GameDataManager::Instance();
    const bool level = data.GameModelType() == ::GameModelType::Level;
    engine::Node* board = level ? data.LevelObj.Get() : data.SpecialLevelObj.Get();
    auto* view = board != nullptr ? board->GetComponent<Game::Level::LevelView>() : nullptr;
    text += "\nundo depth ";
    // "-" means there is no board or it has no LevelView, while "0" means a board with no steps
    // recorded.
    text += view == nullptr ? std::string("-")
                            : std::to_string(level ? view->LevelSteps().size() : view->SpecialLevelSteps().size());
    return text;
}

} // namespace gs::desktop
