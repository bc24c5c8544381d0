/*
 * Shows and hides the tutorial's pointer and caption according to the guide table in the config.
 * Execute asks whether the current level has a guide for the step, and ExecuteStep then reveals
 * the matching pair of elements. Begin resets only the two flags and touches no node; taking a
 * hint off the screen is Close's work.
 */
#include "game/ui/hud/gameplay/GamePlayTutorialHint.hpp"

#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/ui/Text.hpp>

namespace Game::UI::Hud {

using HudNodes::SetShown;
using HudNodes::SetText;

void GamePlayTutorialHint::Begin()
{
    hasGuideFlag = false;
    allreadyShow = false;
}

void GamePlayTutorialHint::Execute(int type)
{
    // Only step 1 is limited to once per showing; other steps may show again.
    if (type == 1 && allreadyShow) {
        return;
    }
    const GamePlayHudServices& services = _view.Services();
    if (services.config->HasGuideInCurLevel(type, services.model->Level)) {
        ExecuteStep(type);
    }
}

void GamePlayTutorialHint::ExecuteStep(int type)
{
    const Config::GameConfig& config = *_view.Services().config;
    auto found = config.GuideInfosMap.find(type);
    // A missing, null or inactive entry leaves both flags unchanged, so step 1 can still be tried
    // later.
    if (found == config.GuideInfosMap.end() || found->second == nullptr || !found->second->isActive) {
        return;
    }
    const Config::GuideInfo& info = *found->second;
    if (info.GuideFlagID == 1) {
        SetShown(_view._guideObj1, true);
        SetShown(_view._guideTipText1, true);
        SetText(_view._guideTipText1, info.GuideText);
    } else if (info.GuideFlagID == 2) {
        SetShown(_view._guideObj2, true);
        SetShown(_view._guideTipText2, true);
        SetText(_view._guideTipText2, info.GuideText);
    }
    hasGuideFlag = true;
    if (type == 1) {
        allreadyShow = true;
    }
}

void GamePlayTutorialHint::Close()
{
    SetShown(_view._guideObj1, false);
    SetShown(_view._guideTipText1, false);
    SetShown(_view._guideObj2, false);
    SetShown(_view._guideTipText2, false);
    hasGuideFlag = false;
}

} // namespace Game::UI::Hud
