/*
 * Runs the two play aids of the in-level panel: a tap spends a saved charge, or asks for a
 * rewarded video when none is left. A tap checks the board before a charge is taken, then saves
 * the model and refreshes the count and ad marker on the view. Video answers go through free
 * functions that take the services and a view pointer that may be null, so a reward still reaches
 * the model or the board after the panel has gone. The board is held by a handle too, and is
 * looked up anew and tested before use.
 */
#include "game/ui/hud/gameplay/GamePlayAids.hpp"

#include "game/ads/VideoReward.hpp"
#include "game/components/NoticeTip.hpp"
#include "game/domain/Counters.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/Announcer.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlaySteps.hpp"

#include <engine/core/Handle.hpp>
#include <engine/core/Node.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/RectTransformUtility.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

namespace {

using GamePlaySteps::ReportClick;
using HudNodes::SetShown;
using HudNodes::SetText;

// A watched video refills this many step backs; one for the add pillar grows a pillar at once.
constexpr int StepBackVideoRefill = 5;
// Names the offer in the video request and nothing more: AddPillarReward grows the column with a
// single AddPillar call, so changing this number alone does not change what is granted.
constexpr int PillarsForAVideo = 1;

void ShowAddPillarCountOn(GamePlayHudView& view, int count)
{
    // At 0 or below the text keeps its old number, which does no harm because it is hidden and the
    // ad marker takes its place.
    if (count > 0) {
        SetText(view._addPillarCountText, std::to_string(count));
    }
    SetShown(view._addPillarAdObj, count <= 0);
    SetShown(view._addPillarCountText, count > 0);
}

// The board grows its spare column; a video's answer may come when the panel is gone (`view` is then null).
void AddPillar(const GamePlayHudServices& services, GamePlayHudView* view)
{
    Level::LevelView* levelView = services.levelView.Get();
    if (levelView == nullptr) {
        return;
    }
    // Counted before the column grows, so a press that adds no segment is counted as well.
    ++GameDataManager::Instance().AddPillarClickCount;
    const int segments = levelView->AddColumnPillar();
    if (segments > 0) {
        Managers::Announcer::Raise(Managers::Announcer::SpareGrown(segments));
    }
    // A result of 3 leaves the button up for another press; 4 or more takes it away.
    if (view != nullptr && segments >= 4) {
        SetShown(view->_addPillarButton, false);
    }
    if (view != nullptr && view->IsShowing() && view->Hint().IsShown()) {
        view->Hint().Close();
    }
    if (view != nullptr) {
        // Reads the count back from the model, so a caller that spends a charge must lower the
        // count before calling AddPillar.
        ShowAddPillarCountOn(*view, services.model->addPillarCount);
    }
    GamePlaySteps::PlaySound("item_down_2");
}

// A video closed early is reported and changes nothing. A finished one adds to the saved count, so
// from 0 the player gets 5 step backs, the text reads "5" and the ad marker goes away.
void StepBackReward(const GamePlayHudServices& services, GamePlayHudView* view, bool isEnd)
{
    Domain::GameModel& model = *services.model;
    if (!isEnd) {
        ReportClick(model, "点击回退一步_广告提前关闭");
        return;
    }
    Domain::Counters::Add(model.stepBackCount, StepBackVideoRefill);
    model.Save();
    if (view != nullptr) {
        SetText(view->_stepBackCountText, std::to_string(model.stepBackCount));
        SetShown(view->_stepBackAdObj, false);
    }
    ReportClick(model, "点击回退一步_广告播放完成，增加步子：" + std::to_string(model.stepBackCount));
}

// Unlike the step-back reward, this adds no charge: the column grows at once and addPillarCount
// stays as it was, so at 0 the ad marker remains for the next press.
void AddPillarReward(const GamePlayHudServices& services, GamePlayHudView* view, bool isEnd)
{
    if (!isEnd) {
        ReportClick(*services.model, "点击增加柱子_广告提前关闭");
        return;
    }
    AddPillar(services, view);
    ReportClick(*services.model, "点击增加柱子_广告播放完成");
}

} // namespace

void GamePlayAids::ShowStepBackCount()
{
    const int count = _view.Services().model->stepBackCount;
    // Written even at 0, unlike the pillar count: here the ad marker appears without the text
    // being hidden.
    SetText(_view._stepBackCountText, std::to_string(count));
    SetShown(_view._stepBackAdObj, count <= 0);
}

void GamePlayAids::ShowAddPillarCount()
{
    ShowAddPillarCountOn(_view, _view.Services().model->addPillarCount);
}

void GamePlayAids::OnStepBackButtonClick()
{
    const GamePlayHudServices& services = _view.Services();
    Domain::GameModel& model = *services.model;
    if (model.stepBackCount <= 0) {
        // The answer may come after the panel is destroyed, so the callback holds a handle instead
        // of the view's address, and its own copy of the services.
        const engine::Handle<GamePlayHudView> view(&_view);
        GamePlaySteps::RequestRewardedVideo(VideoReward::StepBacks(StepBackVideoRefill), [services, view](bool isEnd) {
            StepBackReward(services, view.Get(), isEnd);
        });
        return;
    }
    Level::LevelView* levelView = services.levelView.Get();
    if (levelView != nullptr && !levelView->HasLastStep()) {
        if (_view._noticeTip != nullptr) {
            _view._noticeTip->Show(std::string(NothingToStepBack));
        }
        return;
    }
    // A press the board ignores (too soon after the last, or while figures fly) spends no charge.
    if (levelView == nullptr || !levelView->DoStepBack()) {
        return;
    }
    ++GameDataManager::Instance().StepBackClickCount;
    Managers::Announcer::Raise(std::string(Managers::Announcer::SteppedBack()));
    // Kept again with the aid counted, so a restart knows it was used.
    levelView->SaveBoard();
    if (_view.Hint().IsShown()) {
        _view.Hint().Close();
    }
    // Comes after the board has accepted the step, so a refused press returns earlier with the
    // count intact. Going from 1 to 0 turns the ad marker on, and the next tap takes the video
    // branch.
    --model.stepBackCount;
    model.Save();
    SetText(_view._stepBackCountText, std::to_string(model.stepBackCount));
    if (model.stepBackCount <= 0) {
        SetShown(_view._stepBackAdObj, true);
    }
    ReportClick(model, "点击回退一步_有步子" + std::to_string(model.stepBackCount));
}

void GamePlayAids::StepBackAdCallback(bool isEnd)
{
    StepBackReward(_view.Services(), &_view, isEnd);
}

void GamePlayAids::OnAddPillarButtonClick()
{
    const GamePlayHudServices& services = _view.Services();
    Domain::GameModel& model = *services.model;
    // A level without a spare column has nothing to grow: the press spends nothing and asks for no video.
    const Level::LevelView* levelView = services.levelView.Get();
    if (levelView == nullptr || !levelView->HasSpareColumn()) {
        return;
    }
    if (model.addPillarCount <= 0) {
        const engine::Handle<GamePlayHudView> view(&_view);
        GamePlaySteps::RequestRewardedVideo(VideoReward::Pillars(PillarsForAVideo), [services, view](bool isEnd) {
            AddPillarReward(services, view.Get(), isEnd);
        });
        return;
    }
    // Taken and saved before the column grows, because AddPillar shows the count it finds in the
    // model: with 1 left, the text is hidden and the ad marker appears.
    --model.addPillarCount;
    model.Save();
    AddPillar(services, &_view);
    ReportClick(model, "点击增加柱子_有次数不用看广告");
}

void GamePlayAids::AddPillarAdCallback(bool isEnd)
{
    AddPillarReward(_view.Services(), &_view, isEnd);
}

void GamePlayAids::SetBtnPosition(glm::vec3 screenPoint)
{
    if (_view._btnRoot == nullptr || _view._addPillarButton == nullptr) {
        return;
    }
    // Without a spare column the point is no column's: the button would stand off screen and still be pressed.
    const Level::LevelView* levelView = _view.Services().levelView.Get();
    if (levelView == nullptr || !levelView->HasSpareColumn()) {
        SetShown(_view._addPillarButton, false);
        return;
    }
    glm::vec2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_view._btnRoot,
                                                                     glm::vec2(screenPoint.x, screenPoint.y), local);
    engine::Node& button = _view._addPillarButton->GetNode();
    // The button hangs 150 units below the converted point: a local point of (20, 300) puts it at
    // (20, 150, 0).
    button.SetLocalPosition(glm::vec3(local.x, local.y - 150.0f, 0.0f));
    button.SetActive(true);
}

} // namespace Game::UI::Hud
