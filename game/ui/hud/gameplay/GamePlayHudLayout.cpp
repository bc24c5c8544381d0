#include "game/ui/hud/gameplay/GamePlayHudLayout.hpp"

#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace Game::UI::Hud {

namespace {

// Tips the panel shows over the play area now and then; the board keeps clear of them only while they show.
constexpr std::array<std::string_view, 1> TransientTips{"specialLevelChallengeTipObj"};

// The cast accepts any class derived from Graphic. A node without one is a mere container that
// draws nothing, so its rect must not push the board aside.
bool HasGraphic(const engine::Node& node)
{
    for (engine::Component* component : node.Components()) {
        if (dynamic_cast<engine::Graphic*>(component) != nullptr) {
            return true;
        }
    }
    return false;
}

// Both sides must reach nine tenths of the screen, wherever the rect stands. At 1920 by 1080 the
// limits are 1728 and 972, so a strip of 1920 by 200 still counts as an obstacle while a dimmed
// backdrop does not.
bool CoversTheScreen(const engine::Rect& rect)
{
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    return rect.width >= 0.9f * width && rect.height >= 0.9f * height;
}

// "hintButton" of "btnRoot/HintWidget/hintButton".
std::string_view LastName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Adds the rects of a whole subtree. Active state is not looked at here, so hidden nodes count as
// well; a caller that wants only visible parts must filter before calling.
void Collect(engine::Node& node, std::vector<engine::Rect>& out)
{
    if (auto* rect = node.GetComponent<engine::RectTransform>(); rect != nullptr && HasGraphic(node)) {
        const engine::Rect world = rect->WorldRect();
        // Only this node's own rect is dropped when it is empty or screen-sized; the children are
        // visited all the same, so the buttons inside a full-screen container are still found.
        if (world.width > 0.0f && world.height > 0.0f && !CoversTheScreen(world)) {
            out.push_back(world);
        }
    }
    for (engine::Node* child : node.Children()) {
        Collect(*child, out);
    }
}

} // namespace

const std::vector<GamePlayHudLayout::Placement>& GamePlayHudLayout::LandscapePlacements()
{
    // Canvas units on a canvas at least 1080 high (the scaler turns its reference with the screen and expands the
    // wider side). The aids keep the order they have upright: reset, step back, hint from left to right.
    static const std::vector<Placement> placements{
        {"lvlPlate", {0.0f, 1.0f}, {340.0f, -200.0f}},
        {"lvlText", {0.0f, 1.0f}, {340.0f, -200.0f}, {340.0f, 90.0f}},
        {"specialLevelProgressObj", {0.0f, 1.0f}, {340.0f, -200.0f}, {340.0f, 120.0f}},
        {"leaderBoardButton", {1.0f, 1.0f}, {-470.0f, -75.0f}},
        {"shareButton", {1.0f, 1.0f}, {-620.0f, -75.0f}},
        {"gift", {1.0f, 1.0f}, {-640.0f, -235.0f}},
        {"giftSlider", {1.0f, 1.0f}, {-330.0f, -235.0f}},
        {"nowGiftSchedule", {1.0f, 1.0f}, {-60.0f, -235.0f}},
        {"resetButton", {1.0f, 0.0f}, {-640.0f, 150.0f}},
        {"stepBackButton", {1.0f, 0.0f}, {-420.0f, 150.0f}},
        // Loaded a little after the panel shows (its widget is a template of its own).
        {"btnRoot/HintWidget/hintButton", {1.0f, 0.0f}, {-200.0f, 150.0f}},
        {"bottomTipText", {0.0f, 0.0f}, {330.0f, 420.0f}, {580.0f, 160.0f}},
        // The short notice stands in the bottom row left of the aids, as it stands above them upright; at its
        // upright height it would cut the middle of a short screen, where the board goes.
        {"noticeTip", {0.5f, 0.0f}, {0.0f, 150.0f}},
    };
    return placements;
}

// Looks at the tip's own active flag, not at its parents'. A tip without a RectTransform has no
// size to judge and passes, so that Collect can still find rects below it.
bool GamePlayHudLayout::ShownBesideTheBoard(engine::Node& tip)
{
    if (!tip.ActiveSelf() || tip.Name() == "addPillarButton") {
        return false;
    }
    // A dialog over the whole screen takes the board's taps on purpose while it is open.
    auto* rect = tip.GetComponent<engine::RectTransform>();
    return rect == nullptr || !CoversTheScreen(rect->WorldRect());
}

// Names are compared exactly: a node renamed in the scene drops out of this list and its rects
// start to push the board away.
bool GamePlayHudLayout::FollowsTheBoard(const std::string& name)
{
    return name == "btnRoot" || name == "openGiftObjectParent" || name == "guideObj1" || name == "guideObj2" ||
           name == "guideTipText1" || name == "guideTipText2" || name == "subscriptionTipObj";
}

void GamePlayHudLayout::Remember(engine::Node& hudRoot)
{
    _originals.clear();
    for (const Placement& placement : LandscapePlacements()) {
        engine::Node* node = hudRoot.Find(placement.name);
        auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
        // A placement whose node is not there yet is left out, so the list can be shorter than the
        // table. Apply takes that difference as the sign to look again.
        if (rect == nullptr) {
            continue;
        }
        _originals.push_back(
            {node->GetHandle(), rect->AnchorMin(), rect->AnchorMax(), rect->AnchoredPosition(), rect->SizeDelta()});
    }
    _root = hudRoot.GetHandle();
}

// Counts by the same test Remember uses, so the two numbers compare directly: with the hint button
// absent 11 of the 12 placements are recorded, and once it loads 12 are found.
bool GamePlayHudLayout::FindsAnotherPlacement(engine::Node& hudRoot) const
{
    std::size_t found = 0;
    for (const Placement& placement : LandscapePlacements()) {
        engine::Node* node = hudRoot.Find(placement.name);
        if (node != nullptr && node->GetComponent<engine::RectTransform>() != nullptr) {
            ++found;
        }
    }
    return found > _originals.size();
}

// Stretches the root over its parent, then shrinks and shifts it. With a safe area that starts 120
// pixels from the left, touches the right edge and a scale of 2, the width changes by -60 units
// and the position by +30: with a centred pivot the left edge moves in by 60 and the right one
// stays.
void GamePlayHudLayout::Inset(engine::Node& hudRoot) const
{
    auto* rect = hudRoot.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    // Screen and safe area are in pixels while the rect is in canvas units, hence the division by
    // the scale below.
    const float scale = canvas->ScaleFactor();
    const float left = _safe.x;
    const float bottom = _safe.y;
    const float right = std::max(0.0f, static_cast<float>(_width) - _safe.XMax());
    const float top = std::max(0.0f, static_cast<float>(_height) - _safe.YMax());
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta(glm::vec2(-(left + right), -(bottom + top)) / scale);
    rect->SetAnchoredPosition(glm::vec2((left - right) * 0.5f, (bottom - top) * 0.5f) / scale);
}

void GamePlayHudLayout::Apply(engine::Node& hudRoot)
{
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const engine::Rect safe = engine::Screen::SafeArea();
    if (_root.Get() != &hudRoot) {
        Remember(hudRoot);
        // The size test comes first, so the search through the panel stops once every placement
        // has been recorded.
        _arranged = false;
    } else if (_originals.size() < LandscapePlacements().size() && FindsAnotherPlacement(hudRoot)) {
        // A widget loaded since (the hint button) takes its place in the arrangement too.
        Remember(hudRoot);
        _arranged = false;
    }
    if (_arranged && width == _width && height == _height && safe == _safe) {
        return;
    }
    // These are stored before Inset runs, because Inset reads the members and not the local
    // values.
    _width = width;
    _height = height;
    _safe = safe;
    _arranged = true;
    Inset(hudRoot);
    // A square screen counts as portrait.
    _landscape = width > height;
    const std::vector<Placement>& placements = LandscapePlacements();
    for (const Original& original : _originals) {
        engine::Node* node = original.node.Get();
        auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const auto placement = std::find_if(placements.begin(), placements.end(),
                                            [node](const Placement& p) { return LastName(p.name) == node->Name(); });
        if (_landscape && placement != placements.end()) {
            rect->SetAnchorMin(placement->anchor);
            rect->SetAnchorMax(placement->anchor);
            rect->SetAnchoredPosition(placement->position);
            // Only x decides: shareButton gives no size and keeps its recorded one, while lvlText
            // becomes 340 by 90.
            rect->SetSizeDelta(placement->size.x > 0.0f ? placement->size : original.size);
        } else {
            rect->SetAnchorMin(original.anchorMin);
            rect->SetAnchorMax(original.anchorMax);
            rect->SetAnchoredPosition(original.position);
            rect->SetSizeDelta(original.size);
        }
    }
}

void GamePlayHudLayout::Obstacles(engine::Node& hudRoot, std::vector<engine::Rect>& out)
{
    out.clear();
    for (engine::Node* child : hudRoot.Children()) {
        const std::string& name = child->Name();
        const bool transient =
            std::find(TransientTips.begin(), TransientTips.end(), std::string_view(name)) != TransientTips.end();
        if (transient && !child->ActiveSelf()) {
            continue;
        }
        if (name == "btnRoot") {
            // Tips loaded under it (the go-to-shop tip) while they show; the add-pillar button follows the board.
            for (engine::Node* tip : child->Children()) {
                if (ShownBesideTheBoard(*tip)) {
                    Collect(*tip, out);
                }
            }
            // The hint button stands with the aids; its hands and message point into the board on purpose.
            if (engine::Node* hint = child->Find("HintWidget/hintButton");
                hint != nullptr && hint->ActiveInHierarchy()) {
                Collect(*hint, out);
            }
            continue;
        }
        // The pop-ups stand over the board on purpose (and the notice keeps clear of the columns by itself).
        if (FollowsTheBoard(name) || name == GamePlayHudView::ModalLayerName) {
            continue;
        }
        Collect(*child, out);
    }
}

} // namespace Game::UI::Hud
