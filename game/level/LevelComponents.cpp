/*
 * Binds template names to C++ members so that the registry can fill the level's components from
 * data. Each Register call names one component type, and the Field calls chained to it pair a
 * string with a member pointer. Three of the fields also carry a table that gives the word for
 * each enum value.
 */
#include "game/level/LevelComponents.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"

#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/RenderComponents.hpp>

namespace Game::Level {

void RegisterLevelComponents(engine::ComponentRegistry& registry)
{
    registry.Register<PlayerView>("PlayerView")
        .Field("_playerID", &PlayerView::_playerID,
               {{"None", PlayerID::None},
                {"A", PlayerID::A},
                {"B", PlayerID::B},
                {"C", PlayerID::C},
                {"D", PlayerID::D},
                {"E", PlayerID::E},
                {"F", PlayerID::F},
                {"G", PlayerID::G},
                {"H", PlayerID::H},
                {"I", PlayerID::I},
                {"J", PlayerID::J},
                {"K", PlayerID::K},
                {"L", PlayerID::L}})
        .Field("_transform", &PlayerView::_transform)
        .Field("_playerEnum", &PlayerView::_playerEnum,
               {{"Normal", PlayerEnum::Normal}, {"Question", PlayerEnum::Question}})
        .Field("_playerAnim", &PlayerView::_playerAnim);
    // The strings repeat the members' spelling letter for letter, "pillarDefalutMat" and
    // "plantformModel" included, and they are the names the data goes by. Changing a string here
    // needs the same change in the templates that use it, while a member can be renamed alone if
    // its string stays.
    registry.Register<ColumnController>("ColumnController")
        .Field("_particles", &ColumnController::_particles)
        .Field("pillarModel", &ColumnController::pillarModel)
        .Field("pillarHeadModel", &ColumnController::pillarHeadModel)
        .Field("plantformModel", &ColumnController::plantformModel)
        .Field("pillarContainer", &ColumnController::pillarContainer)
        .Field("pillarCapModel", &ColumnController::pillarCapModel)
        .Field("pillarClarityMat", &ColumnController::pillarClarityMat)
        .Field("pillarDefalutMat", &ColumnController::pillarDefalutMat)
        .Field("questionMat", &ColumnController::questionMat)
        .Field("_wrongTran", &ColumnController::_wrongTran)
        .Field("_yesTran", &ColumnController::_yesTran)
        .Field("columnState", &ColumnController::columnState,
               {{"Normal", EColumnState::Normal}, {"Spare", EColumnState::Spare}})
        .Field("Index", &ColumnController::Index)
        .Field("PlayerViews", &ColumnController::PlayerViews);
    registry.Register<LevelView>("LevelView").Field("_columns", &LevelView::_columns);
}

} // namespace Game::Level
