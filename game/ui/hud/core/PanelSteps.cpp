/*
 * Calls SetChanged on the model before Save, and reports a tap with the level the model holds at
 * the moment of the call.
 */
#include "game/ui/hud/core/PanelSteps.hpp"

#include "game/domain/GameModel.hpp"
#include "game/report/ReportManager.hpp"

namespace Game::UI::Hud::PanelSteps {

void SaveAndNotify(Domain::GameModel& model)
{
    model.SetChanged();
    model.Save();
}

void ReportClick(const Domain::GameModel& model, std::string_view clickType)
{
    ReportManager::Instance().ReportClickBehaivor(model.Level, model.IsFirstDayUser(), clickType);
}

} // namespace Game::UI::Hud::PanelSteps
