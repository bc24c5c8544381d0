#include "game/ui/hud/gameplay/NoWayForwardFlow.hpp"

#include "game/domain/GameModel.hpp"
#include "game/level/LevelView.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/NoWayForwardWidget.hpp"

#include <engine/app/EngineLog.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/input/Input.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <string>

namespace Game::UI::Hud {

using HudNodes::SetShown;
using HudNodes::SetText;
using Verdict = Solving::BoardVerdict;
using D = engine::Delegate<void()>;

namespace {

engine::Node* WidgetParent(GamePlayHudView& view)
{
    return view.BtnRoot() != nullptr ? &view.BtnRoot()->GetNode() : &view.GetNode();
}

void Listen(engine::Button* button, D handler, bool add)
{
    if (button == nullptr) {
        return;
    }
    if (add) {
        button->onClick.AddListener(handler);
    } else {
        button->onClick.RemoveListener(handler);
    }
}

} // namespace

NoWayForwardFlow::NoWayForwardFlow(GamePlayHudView& view)
    : _view(view), _loaded(std::make_shared<engine::Handle<NoWayForwardWidget>>())
{
}

NoWayForwardWidget* NoWayForwardFlow::Widget() const
{
    return _widget.Get();
}

NoWayForwardFlow::~NoWayForwardFlow()
{
    Unbind();
}

void NoWayForwardFlow::Show()
{
    if (NoWayForwardWidget* existing = WidgetParent(_view)->GetComponentInChildren<NoWayForwardWidget>(true)) {
        *_loaded = engine::Handle<NoWayForwardWidget>(existing);
        return;
    }
    engine::AssetLoader* loader = engine::AssetLoader::Current();
    if (loader == nullptr) {
        engine::EngineLog::Error("NoWayForwardFlow: no asset loader is running for the notice");
        return;
    }
    const engine::Handle<GamePlayHudView> view(&_view);
    loader->LoadAsset<engine::NodeTemplate>(
        std::string(WidgetAddress),
        [view, loaded = _loaded](const engine::AssetOperation<engine::NodeTemplate>& operation) {
            GamePlayHudView* target = view.Get();
            if (!operation.Succeeded || target == nullptr) {
                return;
            }
            if (auto* existing = WidgetParent(*target)->GetComponentInChildren<NoWayForwardWidget>(true)) {
                *loaded = engine::Handle<NoWayForwardWidget>(existing);
                return;
            }
            engine::Node* node = operation.Result->SpawnOne(target->GetNode().GetWorld(), WidgetParent(*target));
            auto* widget = node != nullptr ? node->GetComponent<NoWayForwardWidget>() : nullptr;
            if (widget == nullptr) {
                engine::EngineLog::Error("NoWayForwardFlow: the template " + operation.Result->File() +
                                         " has no NoWayForwardWidget component");
                return;
            }
            node->SetActive(false);
            *loaded = engine::Handle<NoWayForwardWidget>(widget);
        });
}

void NoWayForwardFlow::Hide()
{
    Close();
    Unbind();
}

void NoWayForwardFlow::Bind(NoWayForwardWidget& widget)
{
    _widget = engine::Handle<NoWayForwardWidget>(&widget);
    Listen(widget.closeBtn, D::Bind<&NoWayForwardFlow::OnCloseClick>(this), true);
    Listen(widget.stepBackBtn, D::Bind<&NoWayForwardFlow::OnStepBackClick>(this), true);
    Listen(widget.addPillarBtn, D::Bind<&NoWayForwardFlow::OnAddPillarClick>(this), true);
    Listen(widget.resetBtn, D::Bind<&NoWayForwardFlow::OnResetClick>(this), true);
    widget.GetNode().SetActive(false);
    _bound = true;
}

void NoWayForwardFlow::Unbind()
{
    if (!_bound) {
        return;
    }
    _bound = false;
    if (NoWayForwardWidget* widget = _widget.Get()) {
        Listen(widget->closeBtn, D::Bind<&NoWayForwardFlow::OnCloseClick>(this), false);
        Listen(widget->stepBackBtn, D::Bind<&NoWayForwardFlow::OnStepBackClick>(this), false);
        Listen(widget->addPillarBtn, D::Bind<&NoWayForwardFlow::OnAddPillarClick>(this), false);
        Listen(widget->resetBtn, D::Bind<&NoWayForwardFlow::OnResetClick>(this), false);
    }
}

void NoWayForwardFlow::Tick(Level::LevelView* board)
{
    if (!_bound) {
        if (NoWayForwardWidget* widget = _loaded->Get()) {
            Bind(*widget);
        } else {
            return;
        }
    }
    Solving::BoardSolver& solver = Solving::BoardSolver::Instance();
    const Verdict& verdict = solver.Verdict();
    if (_open) {
        const engine::Input* input = engine::Input::Current();
        // Closed once a tap ends: the buttons of the panel have had their click by then.
        if (input != nullptr && !input->Pressed() && !input->ReleasedThisFrame()) {
            _armed = true;
        } else if (_armed && input != nullptr && input->ReleasedThisFrame()) {
            Close();
            return;
        }
        if (verdict.kind != Verdict::Kind::Pending && verdict.boardKey != _openKey) {
            Close();
        }
        return;
    }
    if (board == nullptr || verdict.kind == Verdict::Kind::Off || !verdict.Stuck() ||
        solver.WasNoticed(verdict.boardKey)) {
        return;
    }
    Open(board);
}

void NoWayForwardFlow::Open(Level::LevelView* board)
{
    NoWayForwardWidget* widget = _widget.Get();
    const Domain::GameModel* model = _view.Services().model.get();
    if (widget == nullptr || model == nullptr) {
        return;
    }
    Solving::BoardSolver& solver = Solving::BoardSolver::Instance();
    const Verdict& verdict = solver.Verdict();
    solver.RememberNoticed(verdict.boardKey);
    _openKey = verdict.boardKey;
    _open = true;
    _armed = false;
    _offers.stepBack = board->HasLastStep();
    // Growing the spare column is a way out only while the verdict has not counted it already.
    _offers.addPillar = verdict.spareCanGrow && verdict.kind != Verdict::Kind::DeadEnd;
    _offers.reset = true;
    SetText(widget->messageText,
            verdict.kind == Verdict::Kind::DeadEnd ? std::string("这一局已经走不通了") : std::string("没有可以走的一步了"));
    SetShown(widget->stepBackBtn, _offers.stepBack);
    SetText(widget->stepBackCountText, std::to_string(model->stepBackCount));
    SetShown(widget->stepBackAdObj, model->stepBackCount <= 0);
    SetShown(widget->addPillarBtn, _offers.addPillar);
    SetText(widget->addPillarCountText, std::to_string(model->addPillarCount));
    if (widget->addPillarCountText != nullptr) {
        SetShown(&widget->addPillarCountText->GetNode(), model->addPillarCount > 0);
    }
    SetShown(widget->addPillarAdObj, model->addPillarCount <= 0);
    SetShown(widget->resetBtn, _offers.reset);
    widget->GetNode().SetActive(true);
}

void NoWayForwardFlow::Close()
{
    _open = false;
    _offers = {};
    if (NoWayForwardWidget* widget = _widget.Get()) {
        widget->GetNode().SetActive(false);
    }
}

// The ways out press the panel's own aid buttons, so counts, videos and reports stay those of the aids.
void NoWayForwardFlow::OnStepBackClick()
{
    Close();
    if (engine::Button* button = _view.StepBackButton()) {
        button->Press();
    }
}

void NoWayForwardFlow::OnAddPillarClick()
{
    Close();
    if (engine::Button* button = _view.AddPillarButton()) {
        button->Press();
    }
}

void NoWayForwardFlow::OnResetClick()
{
    Close();
    if (engine::Button* button = _view.ResetButton()) {
        button->Press();
    }
}

void NoWayForwardFlow::OnCloseClick()
{
    Close();
}

} // namespace Game::UI::Hud
