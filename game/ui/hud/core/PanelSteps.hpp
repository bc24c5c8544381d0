// Small steps the panels share on the saved model: saving with a change notice, and reporting a tap.
#pragma once

#include <string_view>

namespace Game::Domain {
class GameModel;
}

namespace Game::UI::Hud::PanelSteps {

// Saves the model and tells its observers (the panels showing it) that it changed.
void SaveAndNotify(Domain::GameModel& model);
// Reports a tap for the click statistics, with the player's level and first-day flag.
void ReportClick(const Domain::GameModel& model, std::string_view clickType);

} // namespace Game::UI::Hud::PanelSteps
