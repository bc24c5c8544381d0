// The play aids of the in-level panel: a step back and an extra column, each with its count or, when none are
// left, a rewarded video that gives more.
#pragma once

#include <glm/vec3.hpp>

#include <string_view>

namespace Game::UI::Hud {

class GamePlayHudView;

class GamePlayAids {
public:
    static constexpr std::string_view NothingToStepBack = "还没有可以回退的步子";
    explicit GamePlayAids(GamePlayHudView& view) : _view(view) {}

    void ShowStepBackCount();
    void ShowAddPillarCount();
    void OnStepBackButtonClick();
    void OnAddPillarButtonClick();
    void StepBackAdCallback(bool isEnd);
    void AddPillarAdCallback(bool isEnd);
    // Places the add-pillar button under the spare column's screen point and shows it.
    void SetBtnPosition(glm::vec3 screenPoint);

private:
    GamePlayHudView& _view;
};

} // namespace Game::UI::Hud
