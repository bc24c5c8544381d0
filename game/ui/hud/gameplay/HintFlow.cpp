/*
 * Turns the solver's current verdict into a hint on screen and keeps the count of uses that pays
 * for it. Show starts the widget load, and Tick, called every frame, binds the widget once it has
 * arrived; until then the button has no listener. A click reads the verdict, Present records what
 * is shown, and Tick then moves the hands and watches for the tap that clears them. Only a hint
 * that names a move costs a use. Hide clears the hint and takes the listener off, and a later Tick
 * can bind the same widget again.
 */
#include "game/ui/hud/gameplay/HintFlow.hpp"

#include "game/ads/VideoAdManager.hpp"
#include "game/config/GameConfig.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/report/ReportManager.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/ui/hud/core/HudNodes.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"
#include "game/ui/hud/gameplay/GamePlayWidgetLoad.hpp"
#include "game/ui/hud/gameplay/HintWidget.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/RectTransformUtility.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <string>

namespace Game::UI::Hud {

using HudNodes::SetShown;
using HudNodes::SetText;
using Verdict = Solving::BoardVerdict;

namespace {

// The hand picture points up with its fingertip at the top edge: its centre goes this far below the point.
constexpr float FingertipDrop = 52.0f;

} // namespace

// _loaded is made here and is never null, so Tick can dereference it before any load has started;
// only the handle inside may be empty.
HintFlow::HintFlow(GamePlayHudView& view) : _view(view), _loaded(std::make_shared<engine::Handle<HintWidget>>())
{
}

int HintFlow::StartCount() const
{
    const Config::GameConfig* config = _view.Services().config;
    // Without a config the value comes from a default-constructed GameConfig, so the fallback is
    // kept in one place.
    return config != nullptr ? config->HintStartCount : Config::GameConfig().HintStartCount;
}

int HintFlow::VideoRefill() const
{
    const Config::GameConfig* config = _view.Services().config;
    return config != nullptr ? config->HintVideoRefill : Config::GameConfig().HintVideoRefill;
}

HintFlow::~HintFlow()
{
    // The button's listener is bound to this object, so it has to come off before the object goes.
    Unbind();
}

std::string_view HintFlow::ToString(Shown shown)
{
    switch (shown) {
    case Shown::None:
        return "none";
    case Shown::Move:
        return "move";
    case Shown::AddPillar:
        return "add pillar";
    case Shown::DeadEnd:
        return "dead end";
    case Shown::Pending:
        return "pending";
    case Shown::Unknown:
        // Leaves the switch for the return below, which also covers a value outside the enum.
        break;
    }
    return "unknown";
}

HintWidget* HintFlow::Widget() const
{
    return _widget.Get();
}

void HintFlow::Show()
{
    GamePlayWidgetLoad::Once<HintWidget>(_view, *GamePlayWidgetLoad::Parent(_view), WidgetAddress, "HintFlow", _loaded,
                                         false);
}

void HintFlow::Hide()
{
    Clear();
    Unbind();
}

void HintFlow::Bind(HintWidget& widget)
{
    _widget = engine::Handle<HintWidget>(&widget);
    // A widget left by an earlier showing may be switched off, so it is switched on here; Clear
    // below then hides its hands and bubble.
    widget.GetNode().SetActive(true);
    if (widget.hintBtn != nullptr) {
        widget.hintBtn->onClick.AddListener(engine::Delegate<void()>::Bind<&HintFlow::OnHintButtonClick>(this));
    }
    _bound = true;
    Clear();
    RefreshBadge();
}

void HintFlow::Unbind()
{
    // The flag lets Hide and the destructor both call this: the second call finds nothing to undo.
    if (!_bound) {
        return;
    }
    _bound = false;
    if (HintWidget* widget = _widget.Get(); widget != nullptr && widget->hintBtn != nullptr) {
        widget->hintBtn->onClick.RemoveListener(engine::Delegate<void()>::Bind<&HintFlow::OnHintButtonClick>(this));
    }
}

int HintFlow::Count() const
{
    if (!engine::PrefsStore::HasCurrent()) {
        return StartCount();
    }
    // The starting count is only a default and is not saved until the first SetCount. With a start
    // of 3, the first paid hint writes 2.
    return engine::PrefsStore::Current().GetInt(CountKey, StartCount());
}

void HintFlow::SetCount(int count)
{
    if (engine::PrefsStore::HasCurrent()) {
        // Clamped at 0 and saved at once, so a use stays spent if the game is closed. Without a
        // store nothing is kept, and Count goes on returning the starting count.
        engine::PrefsStore::Current().SetInt(CountKey, std::max(count, 0));
        engine::PrefsStore::Current().Save();
    }
    RefreshBadge();
}

void HintFlow::RefreshBadge()
{
    HintWidget* widget = _widget.Get();
    if (widget == nullptr) {
        return;
    }
    const int count = Count();
    // Like the step back: the count stays visible at 0 under the video marker.
    SetText(widget->countText, std::to_string(count));
    // The same test as in OnHintButtonClick, so the marker shows exactly when a press would ask
    // for a video.
    SetShown(widget->adObj, count <= 0);
}

void HintFlow::Tick(Level::LevelView* board)
{
    if (!_bound) {
        if (HintWidget* widget = _loaded->Get()) {
            Bind(*widget);
        } else {
            return;
        }
    }
    if (_shown == Shown::None) {
        return;
    }
    const engine::Input* input = engine::Input::Current();
    if (input != nullptr) {
        // Tested before arming. If the hint appears while the finger is down on frame 10 and it
        // lifts on frame 14, frame 14 arms; a new press on frame 30 clears. The return keeps
        // PlaceHands from showing the hands again in that same frame.
        if (_armed && input->PressedThisFrame()) {
            Clear();
            return;
        }
        if (!input->Pressed()) {
            _armed = true;
        }
    }
    // Repeated every frame so the hands follow the columns and the camera. The add-pillar hand is
    // placed once, in Present.
    if (_shown == Shown::Move) {
        PlaceHands(board);
    }
}

void HintFlow::OnHintButtonClick()
{
    const int count = Count();
    if (count <= 0) {
        if (VideoAdManager::Instance == nullptr) {
            engine::EngineLog::Error("HintFlow: no VideoAdManager in the scene for a rewarded video");
            return;
        }
        // The view outlives the showing; the answer may come after the panel was hidden.
        const engine::Handle<GamePlayHudView> view(&_view);
        VideoAdManager::Instance->callBack = [view](bool isEnd) {
            if (GamePlayHudView* target = view.Get()) {
                target->HintAid().VideoCallback(isEnd);
            }
        };
        // The request names the same VideoRefill amount that VideoCallback later adds.
        VideoAdManager::Instance->LoadRewardAd(VideoReward::Hints(VideoRefill()));
        return;
    }
    const Verdict& verdict = Solving::BoardSolver::Instance().Verdict();
    switch (verdict.kind) {
    case Verdict::Kind::Solvable:
        // Zero moves means the solution is already complete: there is nothing to point at, and no
        // use is spent.
        if (verdict.moves == 0) {
            return;
        }
        // The next move works only after the spare column has grown, so the hint points at the
        // button first. This costs a use like a plain move does.
        if (verdict.nextNeedsPillar) {
            Present(Shown::AddPillar, "先给空柱加一节", verdict.next);
            SetCount(count - 1);
            Report("提示_先加柱子", verdict.moves);
        } else {
            Present(Shown::Move, "", verdict.next);
            // The count drops before Report, which reads it again, so the report carries the uses
            // left after this hint.
            SetCount(count - 1);
            Report("提示_指出一步", verdict.moves);
        }
        return;
    case Verdict::Kind::DeadEnd:
        // This answer and the two below name no move, so they are free. Their reports carry -1 in
        // place of a solution length.
        Present(Shown::DeadEnd, "已经走不通了，回退或重置吧");
        Report("提示_无解", -1);
        return;
    case Verdict::Kind::Pending:
        Present(Shown::Pending, "正在想，请稍等");
        Report("提示_计算中", -1);
        return;
    case Verdict::Kind::Unknown:
        Present(Shown::Unknown, "这一步我也看不清");
        Report("提示_未知", -1);
        return;
    case Verdict::Kind::Off:
        return;
    }
}

void HintFlow::VideoCallback(bool isEnd)
{
    // A video that was closed early gives nothing; only the report is sent.
    if (!isEnd) {
        Report("提示_广告提前关闭", -1);
        return;
    }
    // Added to the present count, not set in its place: with 1 use left and a refill of 3 the
    // player has 4.
    SetCount(Count() + VideoRefill());
    Report("提示_广告播放完成，增加次数：" + std::to_string(Count()), -1);
}

void HintFlow::Present(Shown shown, std::string_view message, solver::Move move)
{
    // Clears first so nothing of the previous hint stays: a move has no message, and an old
    // dead-end bubble would otherwise remain beside its hands. For a move the hands themselves
    // appear at the next Tick.
    Clear();
    _shown = shown;
    _move = move;
    _armed = false;
    HintWidget* widget = _widget.Get();
    if (widget == nullptr) {
        return;
    }
    if (!message.empty()) {
        SetText(widget->messageText, std::string(message));
        SetShown(widget->messageObj, true);
    }
    if (shown == Shown::AddPillar && widget->sourceHand != nullptr && _view.AddPillarButton() != nullptr) {
        // The hand points at the add-pillar button under the spare column.
        engine::Node& button = _view.AddPillarButton()->GetNode();
        widget->sourceHand->SetPosition(button.Position() + glm::vec3(0.0f, 110.0f, 0.0f));
        widget->sourceHand->SetActive(true);
    }
}

void HintFlow::Clear()
{
    // _armed is left alone: Tick returns before reading it while nothing is shown, and Present
    // resets it for the next hint.
    _shown = Shown::None;
    _move = {};
    if (HintWidget* widget = _widget.Get()) {
        SetShown(widget->sourceHand, false);
        SetShown(widget->targetHand, false);
        SetShown(widget->messageObj, false);
    }
}

void HintFlow::PlaceHands(Level::LevelView* board)
{
    HintWidget* widget = _widget.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (widget == nullptr || board == nullptr || camera == nullptr) {
        return;
    }
    // Hand positions are worked out in the widget's own rectangle and set as local positions,
    // which fits hands that sit directly under the widget.
    auto* parent = widget->GetNode().GetComponent<engine::RectTransform>();
    const std::vector<Level::ColumnController*>& columns = board->Columns();
    // The source hand touches the figure to lift, the target hand the place where it will land; pointing above
    // a column would land on the column behind it on a board of several rows.
    auto place = [&](engine::Node* hand, int index, bool target) {
        if (hand == nullptr) {
            return;
        }
        // A move index that does not fit this board hides its hand, so it does not point at a
        // wrong place.
        if (parent == nullptr || index < 0 || index >= static_cast<int>(columns.size()) || columns[index] == nullptr) {
            hand->SetActive(false);
            return;
        }
        const Level::ColumnController& column = *columns[index];
        // Slots count from 0. With 3 figures the source is slot 2, the top figure, and the target
        // is slot 3, the first free place. The clamp keeps an empty source column at slot 0
        // instead of -1.
        const int slot = std::max(column.GetPlayerViewCount() - (target ? 0 : 1), 0);
        const glm::vec3 screen = camera->WorldToScreenPoint(column.GetPlayerAllVacantPositionByIndex(slot));
        glm::vec2 local(0.0f);
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, glm::vec2(screen.x, screen.y), local);
        // The hand is placed by its centre, so it is lowered to bring the fingertip to the point:
        // a local y of 300 puts the centre at 248.
        hand->SetLocalPosition(glm::vec3(local.x, local.y - FingertipDrop, 0.0f));
        hand->SetActive(true);
    };
    place(widget->sourceHand, _move.from, false);
    place(widget->targetHand, _move.to, true);
}

void HintFlow::Report(std::string_view evt, int movesLeft) const
{
    const Domain::GameModel* model = _view.Services().model.get();
    if (model == nullptr) {
        return;
    }
    ReportManager::Instance().ReportHintBehavior(model->Level, model->IsFirstDayUser(), evt, movesLeft, Count());
}

} // namespace Game::UI::Hud
