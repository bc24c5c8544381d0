/*
 * Places the camera so that the board fills the space the in-level panel leaves. Work starts from
 * the board-laid-out event, through Frame, or from LateUpdate when the signature of screen, board
 * and panel differs from the one last framed. FrameNow projects the columns to plane points, has
 * FreeRects list the spaces between panel elements, lets Fit size the board for each and picks
 * one. FollowBoard then realigns what depends on the columns' screen positions, so it runs after
 * the camera has moved. Scales are pixels per world unit.
 */
#include "game/ui/BoardFraming.hpp"

#include "game/event/EventCenter.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/RectTransformUtility.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::Camera {

namespace {

// Half the width of four column places: a small board is framed no larger than a row of four would be.
constexpr float FourPlacesHalfWidth = 1.5f * 1.45f + 0.75f;
// The add-pillar button stands this many canvas units below the spare column's screen point.
constexpr float AddPillarDrop = 150.0f;
constexpr float ArcSwing = 0.25f;
// A space that frames the board at least this fraction as large as the largest one may win by being central.
constexpr float NearlyAsLarge = 0.9f;

// Grows all four sides, so the centre stays put: a width of 10 inflated by 3 becomes 16.
engine::Rect Inflated(const engine::Rect& rect, float by)
{
    return {rect.x - by, rect.y - by, rect.width + 2.0f * by, rect.height + 2.0f * by};
}

// Measures the board along one axis in pixels at scale s, before any offset. Points spread with s,
// while the fixed boxes keep their pixel size and ride on the scaled anchor: with s = 100 and an
// anchor at 2, a box from -50 to 50 covers 150 to 250. Without points or boxes lo stays above hi.
void Extent(float s, int axis, const std::vector<glm::vec2>& points, glm::vec2 anchor,
            const std::vector<engine::Rect>& fixed, float& lo, float& hi)
{
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (const glm::vec2& p : points) {
        lo = std::min(lo, s * p[axis]);
        hi = std::max(hi, s * p[axis]);
    }
    for (const engine::Rect& box : fixed) {
        const float base = s * anchor[axis];
        lo = std::min(lo, base + (axis == 0 ? box.x : box.y));
        hi = std::max(hi, base + (axis == 0 ? box.XMax() : box.YMax()));
    }
}

// Compares sizes alone; where the board ends up inside the area is settled later by the offset.
bool Fits(float s, const std::vector<glm::vec2>& points, glm::vec2 anchor, const std::vector<engine::Rect>& fixed,
          const engine::Rect& area)
{
    float lo = 0.0f;
    float hi = 0.0f;
    Extent(s, 0, points, anchor, fixed, lo, hi);
    if (hi - lo > area.width) {
        return false;
    }
    Extent(s, 1, points, anchor, fixed, lo, hi);
    return hi - lo <= area.height;
}

} // namespace

// The handle is kept in the current EngineContext. Awake overwrites it, so the framing that woke
// last is the one Instance returns.
engine::Handle<BoardFraming>& BoardFraming::Recorded()
{
    struct Slot {
        engine::Handle<BoardFraming> handle;
    };
    return engine::EngineContext::Current().Get<Slot>().handle;
}

BoardFraming* BoardFraming::Instance()
{
    return Recorded().Get();
}

void BoardFraming::Awake()
{
    Recorded() = engine::Handle<BoardFraming>(this);
    EventCenter::AddListener<Level::LevelView*>(
        GameEvent::LevelEvent_BoardLaidOut,
        engine::Delegate<void(Level::LevelView*)>::Bind<&BoardFraming::OnBoardLaidOut>(this));
    // These buffers are cleared and refilled by each framing, so their capacity carries over from
    // one to the next.
    _obstacles.reserve(64);
    _free.reserve(256);
    _points.reserve(256);
    _buttonBoxes.reserve(8);
}

void BoardFraming::OnDestroy()
{
    EventCenter::RemoveListener<Level::LevelView*>(
        GameEvent::LevelEvent_BoardLaidOut,
        engine::Delegate<void(Level::LevelView*)>::Bind<&BoardFraming::OnBoardLaidOut>(this));
    // A newer framing may hold the slot by now; clearing it regardless would make that one ignore
    // board events.
    if (Recorded().Get() == this) {
        Recorded() = {};
    }
}

void BoardFraming::OnBoardLaidOut(Level::LevelView* board)
{
    // One camera placement per layout: only the framing made last answers.
    if (board != nullptr && Recorded().Get() == this) {
        Frame(*board);
    }
}

// Finds the largest scale at which points and boxes fit the area, and the offset that centres
// them, so that a point p lands at s * p + offset. Returns 0 and leaves offset alone when there is
// no fit. Points from x = 0 to 10 in an area 1000 wide allow 100; a box reaching 50 pixels past an
// anchor at 10 makes the width 10s + 50, which lowers the result to 95 if the height allows it.
float BoardFraming::Fit(const std::vector<glm::vec2>& points, glm::vec2 anchor, const std::vector<engine::Rect>& fixed,
                        const engine::Rect& area, glm::vec2& offset)
{
    if (points.empty() || area.width <= 0.0f || area.height <= 0.0f) {
        return 0.0f;
    }
    float lo = 0.0f;
    float hi = 0.0f;
    Extent(1.0f, 0, points, anchor, {}, lo, hi);
    const float spanX = hi - lo;
    Extent(1.0f, 1, points, anchor, {}, lo, hi);
    const float spanY = hi - lo;
    // The points alone give the upper bound; the fixed boxes only ever take room away.
    float high = std::min(spanX > 0.0f ? area.width / spanX : 1e6f, spanY > 0.0f ? area.height / spanY : 1e6f);
    float low = 0.0f;
    // Scale 0 leaves just the boxes at their pixel size. If they already overflow the area, the
    // search has no valid lower end.
    if (!Fits(low, points, anchor, fixed, area)) {
        return 0.0f;
    }
    if (!Fits(high, points, anchor, fixed, area)) {
        // Keeps low at a scale that fits and high at one that does not. The extent is a maximum of
        // straight lines in s minus a minimum, hence convex, so the fitting scales form one
        // unbroken range starting at 0 and halving cannot miss its end. Taking low afterwards
        // ensures that the result fits.
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (low + high);
            (Fits(mid, points, anchor, fixed, area) ? low : high) = mid;
        }
        high = low;
    }
    Extent(high, 0, points, anchor, fixed, lo, hi);
    offset.x = area.x + area.width * 0.5f - 0.5f * (lo + hi);
    Extent(high, 1, points, anchor, fixed, lo, hi);
    offset.y = area.y + area.height * 0.5f - 0.5f * (lo + hi);
    return high;
}

// Lists the free spaces as rectangles that may overlap or repeat. A left edge (the bounds' or an
// obstacle's right side) paired with a right edge (the bounds' or an obstacle's left side) makes a
// vertical band, and tryBand emits the gaps in it. With bounds 100 wide and 200 high and an
// obstacle across the full width from y = 150 to 200, the result is the one space from y = 0 to
// 150.
void BoardFraming::FreeRects(const engine::Rect& bounds, const std::vector<engine::Rect>& obstacles,
                             std::vector<engine::Rect>& out)
{
    out.clear();
    // Lower edges of the gaps along y, for one band of x; reused across bands.
    thread_local std::vector<std::pair<float, float>> spans;
    auto tryBand = [&](float left, float right) {
        if (right - left <= 0.0f) {
            return;
        }
        spans.clear();
        for (const engine::Rect& o : obstacles) {
            // The comparisons are strict because band edges lie on obstacle edges: if touching
            // counted, an obstacle would block the very band beside it.
            if (o.x < right && o.XMax() > left && o.YMax() > bounds.y && o.y < bounds.YMax()) {
                spans.emplace_back(std::max(o.y, bounds.y), std::min(o.YMax(), bounds.YMax()));
            }
        }
        std::sort(spans.begin(), spans.end());
        float y = bounds.y;
        for (const auto& [low, high] : spans) {
            if (low > y) {
                out.push_back({left, y, right - left, low - y});
            }
            // Overlapping obstacles must not pull y back: after a span from 10 to 50, one from 20
            // to 30 leaves y at 50.
            y = std::max(y, high);
        }
        if (bounds.YMax() > y) {
            out.push_back({left, y, right - left, bounds.YMax() - y});
        }
    };
    auto clampX = [&](float x) { return std::clamp(x, bounds.x, bounds.XMax()); };
    tryBand(bounds.x, bounds.XMax());
    for (std::size_t l = 0; l <= obstacles.size(); ++l) {
        const float left = l == obstacles.size() ? bounds.x : clampX(obstacles[l].XMax());
        for (std::size_t r = 0; r <= obstacles.size(); ++r) {
            const float right = r == obstacles.size() ? bounds.XMax() : clampX(obstacles[r].x);
            // The full-width band was already tried before the loops.
            if (l == obstacles.size() && r == obstacles.size()) {
                continue;
            }
            tryBand(left, right);
        }
    }
}

// Follows the game mode: LevelObj for Level, SpecialLevelObj for any other. Null when that node is
// gone or carries no LevelView.
Level::LevelView* BoardFraming::CurrentBoard() const
{
    GameDataManager& data = GameDataManager::Instance();
    engine::Node* node =
        data.GameModelType() == ::GameModelType::Level ? data.LevelObj.Get() : data.SpecialLevelObj.Get();
    return node != nullptr ? node->GetComponent<Level::LevelView>() : nullptr;
}

engine::Node* BoardFraming::HudRoot() const
{
    // Looked up once: this runs every frame.
    UI::Hud::GamePlayHudView* view = _hud.Get();
    if (view == nullptr) {
        view = GetNode().GetWorld().FindObjectOfType<UI::Hud::GamePlayHudView>(true);
        _hud = engine::Handle<UI::Hud::GamePlayHudView>(view);
    }
    return view != nullptr ? &view->GetNode() : nullptr;
}

// Gathers what LateUpdate compares to notice a change. The challenge tip adds 1 to shownTips and
// each shown child of btnRoot adds 2, which keeps them apart: the tip with two children gives 5,
// two children alone give 4.
BoardFraming::Signature BoardFraming::Current(Level::LevelView* board) const
{
    Signature signature;
    signature.width = engine::Screen::Width();
    signature.height = engine::Screen::Height();
    signature.safe = engine::Screen::SafeArea();
    signature.board = board != nullptr ? &board->GetNode() : nullptr;
    if (engine::Node* hud = HudRoot()) {
        if (engine::Node* tip = hud->Find("specialLevelChallengeTipObj"); tip != nullptr && tip->ActiveSelf()) {
            ++signature.shownTips;
        }
        if (engine::Node* hint = hud->Find("btnRoot/HintWidget/hintButton")) {
            signature.hintButton = hint->ActiveInHierarchy();
        }
        if (engine::Node* tips = hud->Find("btnRoot")) {
            for (engine::Node* child : tips->Children()) {
                if (UI::Hud::GamePlayHudLayout::ShownBesideTheBoard(*child)) {
                    signature.shownTips += 2;
                }
            }
        }
    }
    return signature;
}

void BoardFraming::Arrange()
{
    if (engine::Node* hud = HudRoot()) {
        _layout.Apply(*hud);
    }
}

void BoardFraming::LateUpdate()
{
    Level::LevelView* board = CurrentBoard();
    const Signature now = Current(board);
    if (now == _framed) {
        return;
    }
    Arrange();
    if (board != nullptr) {
        FrameNow(*board);
    }
    // This signature was read before Arrange. If arranging changed something it tracks, the next
    // frame sees a difference and frames once more.
    _framed = now;
}

// Skips the comparison, since a board can be laid out anew while its signature stays the same.
// Reading the signature afterwards keeps the next LateUpdate from repeating the work.
void BoardFraming::Frame(Level::LevelView& board)
{
    Arrange();
    FrameNow(board);
    _framed = Current(&board);
}

// Points are measured from where the camera stands now and the resulting shift is added to that
// place, so framing an unchanged scene again moves nothing beyond rounding. Without a camera, an
// active column or a fitting space, the camera stays as it was.
void BoardFraming::FrameNow(Level::LevelView& board)
{
    engine::Camera* camera = Camera3D != nullptr ? Camera3D : engine::Camera::Main();
    if (camera == nullptr || board.Columns().empty()) {
        return;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    engine::Node* hud = HudRoot();
    auto* hudRect = hud != nullptr ? hud->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = hudRect != nullptr ? hudRect->RootCanvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const float gap = margin * scale;

    // The board in the camera's own plane, relative to where the camera stands now.
    const glm::mat4 view = camera->ViewMatrix();
    auto toPlane = [&view](const glm::vec3& world) { return glm::vec2(view * glm::vec4(world, 1.0f)); };
    _points.clear();
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const Level::ColumnController* spare = nullptr;
    // A moving figure's arc is the highest thing above a column (a little more for the curve's swing).
    const float top = Level::ColumnController::_playerAboveColumnPosition + Level::PlayerController::ArcRise +
                      Level::PlayerView::ModelHeight() + ArcSwing;
    for (const Level::ColumnController* column : board.Columns()) {
        if (column == nullptr || !column->GetNode().ActiveInHierarchy()) {
            continue;
        }
        if (column->columnState == Level::EColumnState::Spare) {
            spare = column;
        }
        const glm::vec3 base = column->GetNode().Position();
        glm::vec3 boxLow = base;
        // The box reserves the height of a moving figure from the start, so even an empty column
        // keeps that room; renderers can only enlarge it.
        glm::vec3 boxHigh = base + glm::vec3(0.0f, top, 0.0f);
        for (const engine::MeshRenderer* renderer :
             column->GetNode().GetComponentsInChildren<engine::MeshRenderer>(false)) {
            const engine::Bounds bounds = renderer->Bounds();
            boxLow = glm::min(boxLow, bounds.Min());
            boxHigh = glm::max(boxHigh, bounds.Max());
        }
        // The bits of corner pick low or high on x, y and z: 5 is binary 101, so high x, low y,
        // high z. With a tilted camera any of the eight may be outermost.
        for (int corner = 0; corner < 8; ++corner) {
            _points.push_back(
                toPlane({(corner & 1) != 0 ? boxHigh.x : boxLow.x, (corner & 2) != 0 ? boxHigh.y : boxLow.y,
                         (corner & 4) != 0 ? boxHigh.z : boxLow.z}));
        }
        low = glm::min(low, base);
        high = glm::max(high, base);
    }
    if (_points.empty()) {
        return;
    }
    // Taken from the column bases, not their boxes. Points 2.925 units to either side (1.5 * 1.45
    // + 0.75) make the framed width at least 5.85 units seen straight on.
    const float middle = 0.5f * (low.x + high.x);
    for (const float z : {low.z, high.z}) {
        _points.push_back(toPlane({middle - FourPlacesHalfWidth, low.y, z}));
        _points.push_back(toPlane({middle + FourPlacesHalfWidth, low.y, z}));
    }

    // The add-pillar button, in pixels from the spare column's screen point.
    _buttonBoxes.clear();
    glm::vec2 anchor(0.0f);
    auto* hudView = hud != nullptr ? hud->GetComponent<UI::Hud::GamePlayHudView>() : nullptr;
    if (spare != nullptr && hudView != nullptr && hudView->AddPillarButton() != nullptr) {
        anchor = toPlane(spare->GetNode().Position());
        engine::Node& button = hudView->AddPillarButton()->GetNode();
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            const engine::Rect own = rect->WorldRect();
            // Subtracting the button's centre makes the boxes independent of where the button
            // stands now, as FollowBoard moves it after the fit. The drop becomes pixels through
            // scale: 300 at a scale of 2.
            const glm::vec2 pivot(own.x + own.width * 0.5f, own.y + own.height * 0.5f);
            const glm::vec2 drop(0.0f, -AddPillarDrop * scale);
            for (auto* part : button.GetComponentsInChildren<engine::RectTransform>(true)) {
                if (part->GetNode().GetComponent<engine::Graphic>() == nullptr) {
                    continue;
                }
                const engine::Rect r = part->WorldRect();
                _buttonBoxes.push_back(
                    Inflated({r.x - pivot.x + drop.x, r.y - pivot.y + drop.y, r.width, r.height}, gap * 0.5f));
            }
        }
    }

    // The space the panel leaves: the safe area less a margin, away from every element.
    const engine::Rect safe = engine::Screen::SafeArea();
    // Shrinking the bounds and inflating the obstacles by the same gap builds the margin into the
    // spaces, so Fit needs no margin of its own.
    const engine::Rect bounds{safe.x + gap, safe.y + gap, safe.width - 2.0f * gap, safe.height - 2.0f * gap};
    _obstacles.clear();
    if (hud != nullptr) {
        UI::Hud::GamePlayHudLayout::Obstacles(*hud, _obstacles);
    }
    for (engine::Rect& obstacle : _obstacles) {
        obstacle = Inflated(obstacle, gap);
    }
    FreeRects(bounds, _obstacles, _free);
    const glm::vec2 centre(width * 0.5f, height * 0.5f);
    // The board as near the screen's centre as its space allows.
    auto place = [&](const engine::Rect& area, float s, glm::vec2& offset) {
        float lo = 0.0f;
        float hi = 0.0f;
        glm::vec2 size(0.0f);
        Extent(s, 0, _points, anchor, _buttonBoxes, lo, hi);
        size.x = hi - lo;
        Extent(s, 1, _points, anchor, _buttonBoxes, lo, hi);
        size.y = hi - lo;
        const glm::vec2 areaCentre(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        // Moves the screen centre just far enough for the board to stay inside the area. In an
        // area from x = 0 to 600, a board 400 wide can be centred from 200 to 400, so a screen
        // centre of 540 gives 400. The limits would cross for a board larger than the area, so s
        // has to come from Fit for this same area.
        const glm::vec2 wanted(std::clamp(centre.x, area.x + size.x * 0.5f, area.XMax() - size.x * 0.5f),
                               std::clamp(centre.y, area.y + size.y * 0.5f, area.YMax() - size.y * 0.5f));
        // Fit centred the board in the area, so this difference is the whole correction.
        offset += wanted - areaCentre;
        return glm::length(wanted - centre);
    };
    // A separate first pass, because the choice below measures every space against the largest
    // scale; its offsets are discarded.
    float largest = 0.0f;
    for (const engine::Rect& area : _free) {
        glm::vec2 offset(0.0f);
        largest = std::max(largest, Fit(_points, anchor, _buttonBoxes, area, offset));
    }
    // Of the spaces that frame the board nearly as large as the largest does, the one that keeps it most central.
    float best = 0.0f;
    glm::vec2 bestOffset(0.0f);
    engine::Rect bestArea = bounds;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Rect& area : _free) {
        glm::vec2 offset(0.0f);
        const float s = Fit(_points, anchor, _buttonBoxes, area, offset);
        if (s <= 0.0f || s < largest * NearlyAsLarge) {
            continue;
        }
        const float distance = place(area, s, offset);
        // Distances within half a pixel count as equal, and then the larger scale wins. With a
        // largest scale of 100, spaces that allow 90 or more get this far.
        if (distance < bestDistance - 0.5f || (distance < bestDistance + 0.5f && s > best)) {
            best = s;
            bestOffset = offset;
            bestArea = area;
            bestDistance = distance;
        }
    }
    if (best <= 0.0f) {
        // Nothing fits beside the panel (a screen far too small): use the whole safe area.
        best = Fit(_points, anchor, _buttonBoxes, bounds, bestOffset);
        bestArea = bounds;
        // Leaving here keeps the camera where it was and keeps a zero scale out of the divisions
        // below.
        if (best <= 0.0f) {
            return;
        }
        place(bounds, best, bestOffset);
    }
    _freeArea = bestArea;

    // Screen point of a plane point p: centre + s * (p - c), so the camera moves by c in its plane.
    const glm::vec2 shift = (centre - bestOffset) / best;
    engine::Node& node = camera->GetNode();
    const glm::quat rotation = node.Rotation();
    // Equating s * p + offset with the formula above gives c = (centre - offset) / s: a centre of
    // 540, an offset of 340 and a scale of 100 move the camera 2 units. The rotation turns that
    // into steps along the camera's own right and up axes, so its depth is unchanged.
    node.SetPosition(node.Position() + rotation * glm::vec3(shift.x, 0.0f, 0.0f) +
                     rotation * glm::vec3(0.0f, shift.y, 0.0f));
    // Orthographic size is half the visible height in world units: 1920 pixels at 100 pixels per
    // unit give 9.6.
    camera->SetOrthographicSize(height / (2.0f * best));
    ++_framings;

    float boxLow = 0.0f;
    float boxHigh = 0.0f;
    glm::vec2 lowCorner(0.0f);
    glm::vec2 highCorner(0.0f);
    // Measured again at the chosen scale and shifted by the offset, this gives the board's
    // rectangle in screen pixels, button boxes included.
    Extent(best, 0, _points, anchor, _buttonBoxes, boxLow, boxHigh);
    lowCorner.x = boxLow + bestOffset.x;
    highCorner.x = boxHigh + bestOffset.x;
    Extent(best, 1, _points, anchor, _buttonBoxes, boxLow, boxHigh);
    lowCorner.y = boxLow + bestOffset.y;
    highCorner.y = boxHigh + bestOffset.y;
    _boardArea = {lowCorner.x, lowCorner.y, highCorner.x - lowCorner.x, highCorner.y - lowCorner.y};
    FollowBoard(board);
}

// Reads screen positions through the camera, so it has to follow any camera move. Every column
// present is refreshed, while the button step below applies to a spare column alone.
void BoardFraming::FollowBoard(Level::LevelView& board)
{
    engine::Camera* camera = Camera3D != nullptr ? Camera3D : engine::Camera::Main();
    engine::Node* hud = HudRoot();
    auto* hudView = hud != nullptr ? hud->GetComponent<UI::Hud::GamePlayHudView>() : nullptr;
    for (Level::ColumnController* column : board.Columns()) {
        if (column == nullptr) {
            continue;
        }
        column->RefreshMoveStatePosition();
        if (column->columnState != Level::EColumnState::Spare || camera == nullptr || hudView == nullptr ||
            hudView->BtnRoot() == nullptr || hudView->AddPillarButton() == nullptr) {
            continue;
        }
        // Where the panel's own placement would put it, without showing a button the fourth segment hid.
        const glm::vec3 screen = camera->WorldToScreenPoint(column->GetNode().Position());
        glm::vec2 local(0.0f);
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*hudView->BtnRoot(),
                                                                         glm::vec2(screen.x, screen.y), local);
        // The point is already in BtnRoot's local units, so the drop is not scaled here. It must
        // match the scaled drop in FrameNow, or the button would stand outside the room reserved
        // for it.
        hudView->AddPillarButton()->GetNode().SetLocalPosition(glm::vec3(local.x, local.y - AddPillarDrop, 0.0f));
    }
}

} // namespace Game::Camera
