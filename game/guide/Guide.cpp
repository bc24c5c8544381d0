#include "game/guide/Guide.hpp"

#include "game/domain/GameModel.hpp"
#include "game/guide/GuideManager.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/level/TapKind.hpp"
#include "game/logger/Log.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/report/ReportManager.hpp"
#include "game/ui/BoardFraming.hpp"
#include "game/ui/GameView.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/render/Camera.hpp>
#include <engine/time/Clock.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <limits>

namespace Game {

namespace {

// The level number that goes out with each reported tutorial tap.
constexpr int TutorialLevel = 1;

// The overlay may never have been laid out while hidden: its canvas is placed first, or the pixel
// position would be taken against a stale canvas transform. The depth stays on the canvas plane.
void PlaceOnScreen(engine::Node& node, const glm::vec2& point)
{
    if (auto* rect = node.GetComponent<engine::RectTransform>()) {
        rect->Refresh();
    }
    node.SetPosition(glm::vec3(point, node.Position().z));
}

} // namespace

void Guide::Start()
{
    // Registered here so that GuideManager::TryStartGuide can reach the guide of the current
    // level.
    GuideManager::Instance()->guide = engine::Handle<Guide>(this);
    startCount = false;
    if (engine::Node* canvas = Canvas.Get()) {
        canvas->SetActive(false);
    }
    if (engine::Text* text = tipText.Get()) {
        text->GetNode().SetActive(false);
    }
    if (engine::Node* button = btn.Get()) {
        if (auto* widget = button->GetComponent<engine::Button>()) {
            // Kept so that OnDestroy can unsubscribe from this same button; the delegate there is
            // bound to the same method and object so that it matches this one.
            _button = engine::Handle<engine::Button>(widget);
            widget->onClick.AddListener(engine::Delegate<void()>::Bind<&Guide::OnclickBtn>(this));
        }
    }
}

void Guide::OnDestroy()
{
    if (engine::Button* widget = _button.Get()) {
        widget->onClick.RemoveListener(engine::Delegate<void()>::Bind<&Guide::OnclickBtn>(this));
    }
}

void Guide::StartGuide()
{
    if (!GuideManager::Instance()->IsNeedGuide) {
        return;
    }
    // Under a panel still on screen (the won level's, flying its coins) the hand waits from its first frame.
    if (engine::Node* canvas = Canvas.Get()) {
        canvas->SetActive(!Covered());
    }
    startCount = true;
    currentNum = 0;
    Process();
}

// Runs the current step, then advances. From step 1 on, a step also performs the tap for the
// column that the button covered until now, so the hand is always one column ahead of the tap.
void Guide::Process()
{
    switch (currentNum) {
    case 0:
        SetGuidePos(CollumTagetTran1.Get());
        CoverColumn(Collum1);
        break;
    case 1:
        SetGuidePos(CollumTagetTran2.Get());
        CoverColumn(Collum2);
        TapColumn(Collum1);
        ShowTipText("点击移动圆环");
        break;
    case 2:
        TapColumn(Collum2);
        // Finish sets currentNum to 9999 and the increment below makes it 10000, which is still
        // past every limit tested in this class.
        Finish();
        // The scripted move has been made: the tutorial is not offered again.
        GuideManager::Instance()->SaveGuideFinish();
        break;
    default:
        break;
    }
    ++currentNum;
}

void Guide::OnclickBtn()
{
    if (currentNum >= 9) {
        Finish();
    } else {
        Process();
    }
}

void Guide::Update()
{
    // The board camera frames the board anew after a change of the screen; the hand follows its column.
    const Camera::BoardFraming* framing = Camera::BoardFraming::Instance();
    if (engine::Node* target = _pointedAt.Get();
        target != nullptr && framing != nullptr && framing->Framings() != _placedFraming) {
        SetGuidePos(target);
    }
    if (!startCount) {
        return;
    }
    // A pop-up, a panel or a video covers the board: the hand and its button wait under it instead of taking
    // taps over it (the tutorial's canvas is drawn over the panels' one).
    const bool covered = Covered();
    if (engine::Node* canvas = Canvas.Get(); canvas != nullptr && currentNum <= MAXNUM) {
        canvas->SetActive(!covered);
    }
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    curUsedTime += loop != nullptr ? static_cast<float>(loop->DeltaTime()) : 0.0f;
    if (curUsedTime >= MAXDOTIME && currentNum <= MAXNUM) {
        Finish();
        Log::Error("新手引导超时！跳过！");
    } else if (currentNum <= MAXNUM && loop != nullptr) {
        loop->WakeAfterGameTime(MAXDOTIME - curUsedTime);
    }
}

bool Guide::Covered()
{
    if (const engine::AdSdk* ads = engine::AdSdk::Current(); ads != nullptr && ads->OnScreenAd() != nullptr) {
        return true;
    }
    if (!_gameView.IsValid()) {
        if (auto* view = GetNode().GetWorld().FindObjectOfType<UI::GameView>(true)) {
            _gameView = engine::Handle<UI::GameView>(view);
        }
    }
    const UI::GameView* gameView = _gameView.Get();
    if (gameView == nullptr) {
        return false;
    }
    for (UI::Hud::BaseHud* hud : gameView->AllHuds()) {
        if (hud == nullptr || !hud->GetNode().ActiveInHierarchy()) {
            continue;
        }
        auto* play = dynamic_cast<UI::Hud::GamePlayHudView*>(hud);
        if (play == nullptr) {
            return true; // every other panel lies over the level
        }
        const auto& popUps = play->ModalLayer().Children();
        if (std::any_of(popUps.begin(), popUps.end(), [](const engine::Node* node) { return node->ActiveSelf(); })) {
            return true;
        }
    }
    return false;
}

void Guide::Finish()
{
    // 9999 lies above both MAXNUM and the limit of 9 in OnclickBtn, so no later press can run a
    // step.
    currentNum = FinishedNum;
    if (engine::Node* canvas = Canvas.Get()) {
        canvas->SetActive(false);
    }
}

void Guide::OnBoardMove(const Level::ColumnController& from, const Level::ColumnController& to)
{
    // Columns are compared by identity, and the direction counts: a move from Collum2 to Collum1
    // does not end the tutorial. After a timeout the right move still does, because IsNeedGuide is
    // still true.
    if (!GuideManager::Instance()->IsNeedGuide || &from != Collum1 || &to != Collum2) {
        return;
    }
    Finish();
    GuideManager::Instance()->SaveGuideFinish();
}

void Guide::SetGuidePos(engine::Node* tran)
{
    engine::Camera* camera = engine::Camera::Main();
    // With no target or camera the hand stays where it was and the remembered target is unchanged.
    if (tran == nullptr || camera == nullptr) {
        return;
    }
    _pointedAt = tran->GetHandle();
    if (const Camera::BoardFraming* framing = Camera::BoardFraming::Instance()) {
        _placedFraming = framing->Framings();
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(tran->Position());
    if (engine::Image* icon = GuideIcon.Get()) {
        PlaceOnScreen(icon->GetNode(), glm::vec2(screen));
    }
}

void Guide::CoverColumn(Level::ColumnController* column)
{
    engine::Camera* camera = engine::Camera::Main();
    engine::Node* button = btn.Get();
    auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
    const auto* box = column != nullptr ? column->GetComponent<engine::BoxCollider>() : nullptr;
    if (camera == nullptr || rect == nullptr || box == nullptr) {
        return;
    }
    // The collider box is given in the column's local space, so its corners need the node's full
    // transform before they can be projected.
    const glm::mat4 toWorld = column->GetNode().LocalToWorld();
    // The bounds start inverted so that the first corner replaces both. The upper one needs
    // lowest(), because min() of a float is the smallest positive value.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks one side on one axis: 5 is binary 101 and gives (0.5, -0.5,
        // 0.5). All eight are projected because, depending on the view, any of them can be the
        // outermost on screen.
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 world(toWorld * glm::vec4(box->Center() + sign * box->Size(), 1.0f));
        const glm::vec2 screen(camera->WorldToScreenPoint(world));
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    const engine::Canvas* canvas = rect->RootCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // The extent is in screen pixels while the size is in canvas units: 300 pixels at a scale
    // factor of 1.5 become 200 units. The position below stays in pixels.
    rect->SetSizeDelta((high - low) / scale);
    PlaceOnScreen(*button, (low + high) * 0.5f);
}

void Guide::ShowTipText(const std::string& str)
{
    if (engine::Text* text = tipText.Get()) {
        // Start switched the text's node off, so it has to be switched on before the tip can be
        // seen.
        text->GetNode().SetActive(true);
        text->SetText(str);
    }
}

// Performs one tap on the column: with nothing lifted it lifts the top run, otherwise it puts the
// figure back or moves it. A tap that leaves early is not reported.
engine::Task<void> Guide::TapColumn(Level::ColumnController* column)
{
    Managers::GameManager* gameManager = GuideManager::Instance()->gameManager;
    if (column == nullptr || gameManager == nullptr || gameManager->Player == nullptr) {
        co_return;
    }
    // This copy keeps the player alive while the move below is awaited.
    const std::shared_ptr<Level::PlayerController> player = gameManager->Player;
    if (player->IsDispatching()) {
        co_return;
    }
    // A figure the play state lifted is put back or carried just the same: the source is the shared PreColumn.
    Level::ColumnController* pre = gameManager->PreColumn.Get();
    // A figure without a source column could not be put back, so it is forgotten and this tap
    // counts as a lift.
    if (player->View != nullptr && pre == nullptr) {
        player->View = nullptr;
    }
    // The guide stands on its level's board node; its columns are below that board in any case.
    Level::LevelView* board = GetNode().GetComponent<Level::LevelView>();
    for (engine::Node* node = column->GetNode().Parent(); board == nullptr && node != nullptr; node = node->Parent()) {
        board = node->GetComponent<Level::LevelView>();
    }
    int tapKind = Level::Select;
    if (player->View == nullptr) {
        if (player->LiftTopRun(*column)) {
            _prevColumn = engine::Handle<Level::ColumnController>(column);
            // Shared with the play state, so its next tap finds where a still hovering figure came from.
            gameManager->PreColumn = _prevColumn;
        }
    } else if (column->IsFull() || !column->CanMove(*player->View)) {
        // This case comes before the one for the source column, so a tap back on the source
        // reports FullColumn if CanMove refuses it and SameColumn otherwise. The figure goes back
        // either way.
        player->PutBack(pre);
        tapKind = Level::FullColumn;
    } else if (column == pre) {
        player->PutBack(pre);
        tapKind = Level::SameColumn;
    } else {
        // Taken before the wait, since the level may be torn down during the move; the raw
        // pointers would not show that.
        const engine::Handle<Level::ColumnController> target(column);
        const engine::Handle<Level::LevelView> boardHandle(board);
        player->SetCanMovePlayerViewsMovePosition2(column->GetPlayerAboveColumnPosition());
        player->SetCanMovePlayerViewsMovePosition3(*column);
        co_await player->MovePlayerView(column, pre, column->Index);
        // With the column gone there is no index left to report, so the tap ends here.
        if (!target.IsValid()) {
            co_return;
        }
        tapKind = Level::Moved;
        // The tutorial's move records no step: the board's history starts again from here.
        if (Level::LevelView* view = boardHandle.Get()) {
            view->RestartValidation();
            view->CheckBoard("tutorial move");
        }
    }
    GameDataManager& data = GameDataManager::Instance();
    ++data.ClickIndex;
    // Whole seconds, cut off: a tap at 15.8 after one stored as 12 reports time 15 and an interval
    // of 3. LastClickTime is overwritten only after the report, or the interval would be 0.
    data.ClickTime = static_cast<int>(engine::Clock::Current().RealtimeSinceStartup());
    ReportManager::Instance().ReportPlayerClick(TutorialLevel, data.ClickIndex, column->Index, data.ClickTime,
                                                data.ClickTime - data.LastClickTime, tapKind,
                                                gameManager->Model->IsFirstDayUser());
    data.LastClickTime = data.ClickTime;
}

} // namespace Game
