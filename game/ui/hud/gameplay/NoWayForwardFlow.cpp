/*
 * Shows a notice when the solver finds the board stuck, and offers ways out of it. Show loads the
 * widget hidden under a see-through blocker, and Tick, called every frame, binds it and opens the
 * notice once for each stuck board. Open fixes the offers and the texts, then Place looks for a
 * spot clear of the columns. While the notice is open, Tick closes it after a tap or when the
 * board has changed. The way-out buttons close the notice and then press the panel's own buttons,
 * so no aid logic is repeated here.
 */
#include "game/ui/hud/gameplay/NoWayForwardFlow.hpp"

#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/managers/Announcer.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlayWidgetLoad.hpp"
#include "game/ui/hud/gameplay/NoWayForwardWidget.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace Game::UI::Hud {

using HudNodes::SetShown;
using HudNodes::SetText;
using Verdict = Solving::BoardVerdict;
using D = engine::Delegate<void()>;

namespace {

// Adding and removing go through one helper, so Bind and Unbind stay mirror images; a button
// missing from the template is skipped in both.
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

// The gap kept between the columns and the notice when it stands above or beside them.
constexpr float Margin = 24.0f;

bool Overlaps(const engine::Rect& a, const engine::Rect& b)
{
    // Strict comparisons: rectangles that only share an edge do not overlap, such as one spanning
    // x 0 to 100 and another 100 to 200.
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    // Edges may coincide, so a notice flush with the screen border still counts as inside.
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

} // namespace

// The smallest screen rectangle around the active columns, built from four projected points for
// each. It is empty when there is no main camera or no active column.
engine::Rect NoWayForwardFlow::BoardScreenRect(const Level::LevelView& board)
{
    engine::Camera* camera = engine::Camera::Main();
    bool any = false;
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    if (camera == nullptr) {
        return {};
    }
    for (const Level::ColumnController* column : board.Columns()) {
        if (column == nullptr || !column->GetNode().ActiveInHierarchy()) {
            continue;
        }
        // The platform at the foot, the top of a full column above it, each with the column's half width.
        const glm::vec3 base = column->GetNode().Position();
        const glm::vec3 top = column->GetPlayerAboveColumnPosition();
        for (const glm::vec3& point : {base, top}) {
            for (const float side : {-0.75f, 0.75f}) {
                const glm::vec3 screen = camera->WorldToScreenPoint(point + glm::vec3(side, 0.0f, 0.0f));
                const glm::vec2 flat(screen.x, screen.y);
                // The first point sets both corners. Starting from the zero vectors instead would
                // stretch the rectangle to the screen's origin.
                low = any ? glm::min(low, flat) : flat;
                high = any ? glm::max(high, flat) : flat;
                any = true;
            }
        }
    }
    if (!any) {
        return {};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void NoWayForwardFlow::Place(const Level::LevelView& board)
{
    NoWayForwardWidget* widget = _widget.Get();
    auto* rect = widget != nullptr ? widget->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    engine::Node& node = widget->GetNode();
    node.SetLocalScale(glm::vec3(1.0f));
    // The template's position is recorded on the first call and restored on later ones. Without
    // this, a notice that was moved last time would be measured from there and drift from one
    // opening to the next.
    if (_home.has_value()) {
        node.SetLocalPosition(*_home);
    } else {
        _home = node.LocalPosition();
    }
    const engine::Rect columns = BoardScreenRect(board);
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    _boardRect = columns;
    // The template's place (under the level caption) first; then just above the board, then beside it, smaller
    // if need be. The panel never covers a column.
    for (const float scale : {1.0f, 0.8f, 0.65f}) {
        node.SetLocalPosition(*_home);
        node.SetLocalScale(glm::vec3(scale));
        // Measured after the scale is set, so width and height are those of the shrunken notice.
        // Comparing this rectangle with the screen and the columns relies on the panel's world
        // coordinates being screen pixels.
        const engine::Rect home = rect->WorldRect();
        const glm::vec3 at = node.Position();
        const glm::vec2 centre(home.x + home.width / 2.0f, home.y + home.height / 2.0f);
        const float w = home.width;
        const float h = home.height;
        const float boardMidY = columns.y + columns.height / 2.0f;
        // With a 400 by 200 notice centred at y 1500 and columns up to 1000, the second spot is
        // 1000 + 24 + 100 = 1124. Columns up to 1450 would give 1574, so the minimum keeps it at
        // 1500, no higher than the template's place. For columns starting at x 500 the left spot
        // is centred at 500 - 24 - 200 = 276 and ends at 476.
        const std::array<glm::vec2, 4> candidates = {
            centre,
            glm::vec2(centre.x, std::min(columns.YMax() + Margin + h / 2.0f, centre.y)),
            glm::vec2(columns.x - Margin - w / 2.0f, boardMidY),
            glm::vec2(columns.XMax() + Margin + w / 2.0f, boardMidY),
        };
        for (const glm::vec2& candidate : candidates) {
            const engine::Rect placed{candidate.x - w / 2.0f, candidate.y - h / 2.0f, w, h};
            if (Inside(placed, screen) && !Overlaps(placed, columns)) {
                // Moves the node by the difference between the centres, so the result is right
                // wherever its pivot lies.
                node.SetPosition(at + glm::vec3(candidate - centre, 0.0f));
                _panelRect = placed;
                return;
            }
        }
    }
    // Nothing fitted at any scale: the notice returns to its template place at full size, even if
    // it overlaps the columns there.
    node.SetLocalScale(glm::vec3(1.0f));
    node.SetLocalPosition(*_home);
    _panelRect = rect->WorldRect();
    engine::EngineLog::Warning("NoWayForwardFlow: no place beside the board for the notice on this screen");
}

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
    // The buttons' listeners are bound to this object, so they must not outlast it. Hiding the
    // notice is left to Hide.
    Unbind();
}

void NoWayForwardFlow::Show()
{
    // The last argument spawns the widget switched off, so it does not flash up before Tick binds
    // it.
    GamePlayWidgetLoad::Once<NoWayForwardWidget>(_view, Blocker(), WidgetAddress, "NoWayForwardFlow", _loaded, true);
}

engine::Node& NoWayForwardFlow::Blocker()
{
    engine::Node& layer = _view.ModalLayer();
    // Looked up by name, so repeated showings share one blocker, and the widget load finds the
    // notice already under it.
    for (engine::Node* child : layer.Children()) {
        if (child->Name() == BlockerName) {
            return *child;
        }
    }
    // The notice's full-screen backing: see-through, it takes the taps around the notice, which only close it.
    engine::Node* blocker = layer.GetWorld().CreateNode(std::string(BlockerName), &layer);
    blocker->SetLayer(layer.Layer());
    auto* rect = blocker->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference make the blocker fill the modal layer at
    // any size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    blocker->AddComponent<engine::Image>()->color = glm::vec4(0.0f);
    // Off until Open: an active blocker would take the panel's taps while no notice is up.
    blocker->SetActive(false);
    return *blocker;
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
    // The load may have found a widget from an earlier showing, which need not be hidden.
    widget.GetNode().SetActive(false);
    _bound = true;
}

void NoWayForwardFlow::Unbind()
{
    if (!_bound) {
        return;
    }
    // Once this is false, a later Tick binds again from _loaded, so the widget needs no second
    // load.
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
        // Another key means the board is no longer the one the notice was about. While the search
        // is pending the keys are not compared, so the notice stays until there is a settled
        // verdict.
        if (verdict.kind != Verdict::Kind::Pending && verdict.boardKey != _openKey) {
            Close();
        } else if (_offers.addPillar && verdict.kind == Verdict::Kind::DeadEnd) {
            // Opened at once on a board without a move; the search has since shown that segments do not help.
            _offers.addPillar = false;
            if (NoWayForwardWidget* widget = _widget.Get()) {
                SetShown(widget->addPillarBtn, false);
            }
        }
        return;
    }
    // A stuck board is announced once: after a close, the same key does not open the notice again.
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
    // Returns before the board is remembered, so Tick tries again on the next frame instead of
    // losing the notice.
    if (widget == nullptr || model == nullptr) {
        return;
    }
    Solving::BoardSolver& solver = Solving::BoardSolver::Instance();
    const Verdict& verdict = solver.Verdict();
    solver.RememberNoticed(verdict.boardKey);
    // Copied because the verdict is a reference into the solver, while Tick needs the key of the
    // board that was shown.
    _openKey = verdict.boardKey;
    _open = true;
    _armed = false;
    // Stepping back is offered only when there is a step to take back; a reset is offered every
    // time.
    _offers.stepBack = board->HasLastStep();
    // Growing the spare column is a way out only while the verdict has not counted it already.
    _offers.addPillar = verdict.spareCanGrow && verdict.kind != Verdict::Kind::DeadEnd;
    _offers.reset = true;
    const std::string message =
        verdict.kind == Verdict::Kind::DeadEnd ? std::string("这一局已经走不通了") : std::string("没有可以走的一步了");
    SetText(widget->messageText, message);
    Managers::Announcer::Raise(message);
    SetShown(widget->stepBackBtn, _offers.stepBack);
    SetText(widget->stepBackCountText, std::to_string(model->stepBackCount));
    SetShown(widget->stepBackAdObj, model->stepBackCount <= 0);
    SetShown(widget->addPillarBtn, _offers.addPillar);
    SetText(widget->addPillarCountText, std::to_string(model->addPillarCount));
    // At 0 this count disappears and only the video marker is left, whereas the step-back count
    // above stays visible at 0.
    if (widget->addPillarCountText != nullptr) {
        SetShown(&widget->addPillarCountText->GetNode(), model->addPillarCount > 0);
    }
    SetShown(widget->addPillarAdObj, model->addPillarCount <= 0);
    SetShown(widget->resetBtn, _offers.reset);
    // The notice sits under the blocker and cannot be seen while its parent is off, so both are
    // switched on before Place measures it.
    if (engine::Node* blocker = widget->GetNode().Parent()) {
        blocker->SetActive(true);
    }
    widget->GetNode().SetActive(true);
    Place(*board);
}

// Can be called when nothing is open, as Hide does. The board stays remembered in the solver.
void NoWayForwardFlow::Close()
{
    _open = false;
    _offers = {};
    if (NoWayForwardWidget* widget = _widget.Get()) {
        widget->GetNode().SetActive(false);
        // The name is checked so that a widget standing under some other parent does not switch
        // that parent off.
        if (engine::Node* blocker = widget->GetNode().Parent(); blocker != nullptr && blocker->Name() == BlockerName) {
            blocker->SetActive(false);
        }
    }
}

// The ways out press the panel's own aid buttons, so counts, videos and reports stay those of the aids.
void NoWayForwardFlow::OnStepBackClick()
{
    // Closed before the press, so the step back runs with the notice and its blocker already gone.
    Close();
    if (engine::Button* button = _view.StepBackButton()) {
        button->Press();
    }
}

void NoWayForwardFlow::OnAddPillarClick()
{
    Close();
    // Looked up at click time; when the panel has no such button, the click only closes the
    // notice.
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
    // Closing spends nothing and changes nothing on the board, so the player can go on with the
    // panel's own buttons.
    Close();
}

} // namespace Game::UI::Hud
