/*
 * Plays the game from the keyboard by turning keys into the button clicks and column taps a finger
 * would make. Step handles the frame's keys through Answer, then Show redraws the labels and the
 * focus ring from the state they left. A column is addressed by its place, its rank by Index among
 * the active columns; MeasureColumns and Columns build that order alike, so a label, the ring and
 * a key mean the same column. Before a press, a raycast checks that the target is on top at its
 * screen point. Buttons and columns have separate focuses, and the ring prefers the button's.
 */
#include "game/ui/KeyboardPlay.hpp"

#include "game/core/inject/Context.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/TouchManager.hpp"
#include "game/states/GamePlayState.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/states/IGameScreen.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace Game::UI {

namespace {

constexpr int InterfaceLayer = 5;
// Above every panel, pop-up and the notice strip (20000), below the video player (30000).
constexpr int OverlaySortingOrder = 25000;
constexpr glm::vec4 RingColour{1.0f, 0.86f, 0.3f, 0.95f};
// Faint: the labels help without drawing the eye from the board.
constexpr glm::vec4 LabelColour{1.0f, 1.0f, 1.0f, 0.6f};

// Anchors and pivot all sit at the parent's bottom-left corner, so the position and size given to
// Place are plain offsets and lengths from that corner.
engine::Node* AddRect(engine::World& world, const std::string& name, engine::Node* parent)
{
    engine::Node* node = world.CreateNode(name, parent);
    node->SetLayer(InterfaceLayer);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    return node;
}

void Place(engine::Node& node, const engine::Rect& area)
{
    auto* rect = node.GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({area.x, area.y});
    rect->SetSizeDelta({area.width, area.height});
}

// H, R and Z are the hint, reset and step back.
constexpr std::string_view Labels = "1234567890ABCDEFGIJKLMNOPQSTUVWXY";

// True for the root itself as well as anything below it, so a hit on a button's own image and one
// on its caption both count.
bool Under(const engine::Node* node, const engine::Node& root)
{
    for (; node != nullptr; node = node->Parent()) {
        if (node == &root) {
            return true;
        }
    }
    return false;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// How well a button's name says it closes its panel: 0 not at all, higher first.
int CloseRank(const engine::Button& button)
{
    const std::string name = Lower(button.GetNode().Name());
    if (name.find("close") != std::string::npos) {
        return 3;
    }
    if (name == "backbtn") {
        return 2;
    }
    // A panel's backdrop that closes it on a tap.
    if (name == "panel") {
        return 1;
    }
    return 0;
}

} // namespace

// There are 33 labels: place 0 gives "1", place 9 gives "0", place 10 gives "A" and place 17 gives
// "I", since H is skipped. A place outside the range gives an empty string, which Show takes as no
// label.
std::string KeyboardPlay::ColumnLabel(int place)
{
    if (place < 0 || place >= static_cast<int>(Labels.size())) {
        return {};
    }
    return std::string(1, Labels[static_cast<std::size_t>(place)]);
}

// The inverse of ColumnLabel, using the same string, so a column answers to the character drawn
// under it. Keys whose name is longer than one character, and characters missing from Labels, give
// no place.
std::optional<int> KeyboardPlay::ColumnOfKey(engine::Key key)
{
    const std::string_view name = engine::KeyName(key);
    if (name.size() != 1) {
        return std::nullopt;
    }
    const std::size_t at = Labels.find(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(at);
}

engine::Button* KeyboardPlay::FocusedButton() const
{
    return _buttonFocus.Get();
}

void KeyboardPlay::Step(Injection::Context& context)
{
    const engine::Input* input = engine::Input::Current();
    if (input == nullptr) {
        return;
    }
    // Keys are answered before the overlay is drawn, so a focus moved in this frame is ringed in
    // this frame.
    for (const engine::KeyEvent& key : input->FrameKeys()) {
        Answer(context, key);
    }
    Show(context, input->KeyboardInUse());
}

// Rebuilds _shown with each active column's bounding box in screen pixels and whether a tap would
// reach it. The list is left empty when there is no level or main camera.
void KeyboardPlay::MeasureColumns(Injection::Context& context)
{
    _shown.clear();
    const Level::LevelView* level = context.Get<Level::LevelView>();
    engine::Camera* camera = engine::Camera::Main();
    if (level == nullptr || camera == nullptr) {
        return;
    }
    for (Level::ColumnController* column : level->Columns()) {
        if (column == nullptr || !column->GetNode().ActiveInHierarchy()) {
            continue;
        }
        // Without a box collider both stay zero, so the column's area shrinks to the single point
        // of its node's origin.
        glm::vec3 centre{0.0f};
        glm::vec3 half{0.0f};
        if (const auto* box = column->GetComponent<engine::BoxCollider>()) {
            centre = box->Center();
            half = box->Size() * 0.5f;
        }
        const glm::mat4 toWorld = column->GetNode().LocalToWorld();
        glm::vec2 low{std::numeric_limits<float>::max()};
        glm::vec2 high{std::numeric_limits<float>::lowest()};
        // The three low bits of the counter choose the sign on each axis: corner 5, binary 101, is
        // +x, -y, +z. All eight corners are projected because the camera's angle decides which of
        // them are outermost on the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local =
                centre + glm::vec3((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                                   (corner & 4) != 0 ? half.z : -half.z);
            const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
            low = glm::min(low, glm::vec2(screen));
            high = glm::max(high, glm::vec2(screen));
        }
        // The point tested is the node's position, not the middle of the box, because TapColumn
        // tests that same point; a label is therefore hidden where its key would be refused.
        const bool open = ReachesBoard(context, glm::vec2(camera->WorldToScreenPoint(column->GetNode().Position())));
        _shown.push_back({column, {low.x, low.y, high.x - low.x, high.y - low.y}, open});
    }
    // Same filter and same order as Columns. Change one without the other and a label would name a
    // different column from the one its key taps.
    std::stable_sort(_shown.begin(), _shown.end(), [](const ColumnOnScreen& a, const ColumnOnScreen& b) {
        return a.column->Index < b.column->Index;
    });
}

// Builds the overlay on first need and again whenever the handle finds the old one gone. Gives
// nullptr when there is no current world.
engine::Node* KeyboardPlay::Overlay()
{
    if (engine::Node* overlay = _overlay.Get()) {
        return overlay;
    }
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    // The label handles belonged to the overlay that is gone; emptying the list makes Show create
    // new ones under the new root.
    _labels.clear();
    engine::Node* root = world->CreateNode(OverlayName);
    root->SetLayer(InterfaceLayer);
    root->AddComponent<engine::RectTransform>();
    // No scaler: one canvas unit is one screen pixel, origin bottom-left, as the column boxes are measured.
    root->AddComponent<engine::Canvas>()->sortingOrder = OverlaySortingOrder;
    engine::Node* ring = AddRect(*world, RingName, root);
    // Four edges, so what the ring surrounds stays in sight.
    for (const char* edge : {"Bottom", "Top", "Left", "Right"}) {
        auto* image = AddRect(*world, edge, ring)->AddComponent<engine::Image>();
        image->color = RingColour;
        // The overlay sorts above the panels, so a graphic here that took raycasts would be hit
        // first and make the button or column beneath it look covered.
        image->raycastTarget = false;
    }
    ring->SetActive(false);
    _overlay = engine::Handle<engine::Node>(root);
    _ring = engine::Handle<engine::Node>(ring);
    return root;
}

// Takes the box to surround in screen pixels, or nullptr to hide the ring.
void KeyboardPlay::PlaceRing(const engine::Rect* around)
{
    engine::Node* ring = _ring.Get();
    if (ring == nullptr) {
        return;
    }
    ring->SetActive(around != nullptr);
    if (around == nullptr) {
        return;
    }
    // The line grows with the shorter screen side: 1080 pixels give 1080 / 180 = 6, and small
    // screens keep at least 2.
    const float line = std::max(
        2.0f, std::round(static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())) / 180.0f));
    // The ring reaches two line widths out on every side, one for the edge and one as a gap. With
    // a line of 6, a box at x 100 and 50 wide gets a ring at x 88, 74 wide.
    const engine::Rect outer{around->x - line * 2.0f, around->y - line * 2.0f, around->width + line * 4.0f,
                             around->height + line * 4.0f};
    Place(*ring, outer);
    const std::vector<engine::Node*>& edges = ring->Children();
    if (edges.size() < 4) {
        return;
    }
    // The indices follow the order in which Overlay creates the edges: bottom, top, left, right.
    // Their positions are relative to the ring's own corner.
    Place(*edges[0], {0.0f, 0.0f, outer.width, line});
    Place(*edges[1], {0.0f, outer.height - line, outer.width, line});
    Place(*edges[2], {0.0f, 0.0f, line, outer.height});
    Place(*edges[3], {outer.width - line, 0.0f, line, outer.height});
}

void KeyboardPlay::Show(Injection::Context& context, bool inUse)
{
    auto* states = context.Get<States::GameStateManager>();
    const bool playing = states != nullptr && dynamic_cast<States::GamePlayState*>(states->Current()) != nullptr;
    // While the keyboard has not been used there is nothing to hide, so no overlay is built just
    // to be switched off.
    if (!inUse && _overlay.Get() == nullptr) {
        return;
    }
    engine::Node* overlay = Overlay();
    if (overlay == nullptr) {
        return;
    }
    overlay->SetActive(inUse);
    if (!inUse) {
        return;
    }
    if (playing) {
        MeasureColumns(context);
    } else {
        // Outside play the emptied list hides every label and leaves no column for the ring.
        _shown.clear();
    }
    engine::World* world = engine::World::Current();
    // A shorter side of 1080 gives 1080 / 26 = 41.5, rounded to 42; the size never drops below 14.
    const int fontSize =
        std::max(14, static_cast<int>(std::lround(std::min(engine::Screen::Width(), engine::Screen::Height()) / 26.0)));
    // Runs to the longer of the two lists, so labels are added when columns are, and labels left
    // over from a larger board are reached and hidden.
    for (std::size_t place = 0; place < std::max(_shown.size(), _labels.size()); ++place) {
        if (place >= _labels.size()) {
            engine::Node* node = AddRect(*world, LabelPrefix + std::to_string(place), overlay);
            auto* text = node->AddComponent<engine::Text>();
            // The text depends on the place alone, so it is set once and the label can be reused
            // for whichever column holds that place.
            text->SetText(ColumnLabel(static_cast<int>(place)));
            text->alignment = engine::TextAnchor::MiddleCenter;
            text->color = LabelColour;
            text->raycastTarget = false;
            _labels.emplace_back(node);
        }
        engine::Node* node = _labels[place].Get();
        if (node == nullptr) {
            continue;
        }
        const bool shown = place < _shown.size() && _shown[place].open && !ColumnLabel(static_cast<int>(place)).empty();
        node->SetActive(shown);
        if (!shown) {
            continue;
        }
        const engine::Rect& area = _shown[place].area;
        // With font size 42 the label is 58.8 high and 117.6 wide, centred on the column; its top
        // lies a tenth of its height below the column's box.
        const float height = static_cast<float>(fontSize) * 1.4f;
        node->GetComponent<engine::Text>()->fontSize = fontSize;
        // Just under the column's foot.
        Place(*node, {area.x + area.width * 0.5f - height, area.y - height * 1.1f, height * 2.0f, height});
    }
    if (engine::Button* button = _buttonFocus.Get()) {
        auto* rect = button->GetNode().GetComponent<engine::RectTransform>();
        const engine::Rect area = rect != nullptr ? rect->WorldRect() : engine::Rect{};
        // A focused button is ringed even while a column focus is kept; the column's ring returns
        // once the button focus is cleared.
        PlaceRing(&area);
    } else if (_columnFocus && *_columnFocus < static_cast<int>(_shown.size()) &&
               _shown[static_cast<std::size_t>(*_columnFocus)].open) {
        PlaceRing(&_shown[static_cast<std::size_t>(*_columnFocus)].area);
    } else {
        PlaceRing(nullptr);
    }
}

// Carries out one key. Fixed commands come first, and only a key the switch does not know is tried
// as a column label.
void KeyboardPlay::Answer(Injection::Context& context, const engine::KeyEvent& key)
{
    using engine::Key;
    // A focused button that went away (its panel closed) lets the keys go back to the board.
    if (engine::Button* focused = _buttonFocus.Get(); focused != nullptr && !Reachable(*focused)) {
        _buttonFocus = {};
    }
    // Ctrl with another key belongs to the window or the browser.
    if (key.ctrl && key.key != Key::Z) {
        return;
    }
    switch (key.key) {
    case Key::Z:
    case Key::Backspace:
        PressPath("GamePlayHudView/stepBackButton");
        return;
    case Key::H:
        PressPath("HintWidget/hintButton");
        return;
    case Key::R:
        PressPath("GamePlayHudView/resetButton");
        return;
    case Key::Escape:
        Escape();
        return;
    case Key::Tab:
        MoveButtonFocus(key.shift ? -1 : 1);
        return;
    case Key::Left:
    case Key::Up:
        MoveColumnFocus(context, -1);
        return;
    case Key::Right:
    case Key::Down:
        MoveColumnFocus(context, 1);
        return;
    case Key::Enter:
    case Key::Space:
        // One press does one thing, tried in order: the focused button, then for Enter alone the
        // start or level-complete button, then the focused column. Space skips the middle step.
        if (Press(_buttonFocus.Get())) {
            return;
        }
        if (key.key == Key::Enter &&
            (PressPath("StartGameHudView/startBtn") || PressPath("LevelCompleteHudView/closeBtn"))) {
            return;
        }
        if (_columnFocus) {
            TapColumn(context, *_columnFocus);
        }
        return;
    default:
        break;
    }
    if (const std::optional<int> place = ColumnOfKey(key.key)) {
        // The focus follows only a tap that was accepted, so a key for a covered or absent column
        // leaves the ring where it was.
        if (TapColumn(context, *place)) {
            _columnFocus = *place;
        }
    }
}

// Tells whether a tap at the button's centre would land on it. A button covered at its middle
// counts as unreachable even if its edges show.
bool KeyboardPlay::Reachable(const engine::Button& button)
{
    const engine::Node& node = button.GetNode();
    if (!node.ActiveInHierarchy() || !button.IsActiveAndEnabled() || !button.interactable) {
        return false;
    }
    const engine::EventSystem* events = engine::EventSystem::Current();
    auto* rect = node.GetComponent<engine::RectTransform>();
    if (events == nullptr || rect == nullptr) {
        return false;
    }
    const engine::Rect area = rect->WorldRect();
    const engine::Graphic* hit = events->Raycast({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    return hit != nullptr && Under(&hit->GetNode(), node);
}

std::vector<engine::Button*> KeyboardPlay::ReachableButtons()
{
    std::vector<engine::Button*> buttons;
    if (const engine::World* world = engine::World::Current()) {
        for (engine::Button* button : world->FindObjectsOfType<engine::Button>()) {
            if (Reachable(*button)) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

// Accepts nullptr, so callers can pass an empty focus or a failed lookup straight in. The result
// is true only when the click was taken, which is what lets Answer fall through to its next
// choice.
bool KeyboardPlay::Press(engine::Button* button)
{
    engine::EventSystem* events = engine::EventSystem::Current();
    return button != nullptr && events != nullptr && Reachable(*button) && events->Click(&button->GetNode());
}

bool KeyboardPlay::PressPath(const char* path)
{
    return Press(engine::EventSystem::FindButton(path));
}

// Reads the level afresh rather than using _shown, which is refreshed only while the overlay is
// shown, after the frame's keys.
std::vector<Level::ColumnController*> KeyboardPlay::Columns(Injection::Context& context)
{
    std::vector<Level::ColumnController*> columns;
    if (const Level::LevelView* level = context.Get<Level::LevelView>()) {
        for (Level::ColumnController* column : level->Columns()) {
            if (column != nullptr && column->GetNode().ActiveInHierarchy()) {
                columns.push_back(column);
            }
        }
    }
    std::stable_sort(
        columns.begin(), columns.end(),
        [](const Level::ColumnController* a, const Level::ColumnController* b) { return a->Index < b->Index; });
    return columns;
}

// Returns false, with nothing tapped, when the game is not in play, no main camera exists, the
// place is out of range or something covers the column.
bool KeyboardPlay::TapColumn(Injection::Context& context, int place)
{
    auto* states = context.Get<States::GameStateManager>();
    auto* play = states != nullptr ? dynamic_cast<States::GamePlayState*>(states->Current()) : nullptr;
    const std::vector<Level::ColumnController*> columns = Columns(context);
    engine::Camera* camera = engine::Camera::Main();
    if (play == nullptr || camera == nullptr || place < 0 || place >= static_cast<int>(columns.size())) {
        return false;
    }
    // Only where a finger on the column would reach the board: a panel or the tutorial's shield on top wins.
    Level::ColumnController* column = columns[static_cast<std::size_t>(place)];
    if (!ReachesBoard(context, glm::vec2(camera->WorldToScreenPoint(column->GetNode().Position())))) {
        return false;
    }
    play->TapColumn(column);
    return true;
}

// True when the topmost graphic at the point belongs to the touch manager's node and that
// component is enabled. No screen, event system or hit at all counts as not reaching.
bool KeyboardPlay::ReachesBoard(Injection::Context& context, const glm::vec2& screenPoint)
{
    auto* screen = context.Get<States::IGameScreen>();
    const Level::TouchManager* touch = screen != nullptr ? screen->Touch() : nullptr;
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Graphic* hit = events != nullptr ? events->Raycast(screenPoint) : nullptr;
    return touch != nullptr && touch->IsActiveAndEnabled() && hit != nullptr &&
           Under(&hit->GetNode(), touch->GetNode());
}

void KeyboardPlay::MoveColumnFocus(Injection::Context& context, int step)
{
    const int count = static_cast<int>(Columns(context).size());
    if (count == 0) {
        _columnFocus.reset();
        return;
    }
    // Arrows go back to the board.
    _buttonFocus = {};
    // The remembered place may exceed a board that has since lost columns, so it is cut to the
    // last one. With no focus yet the start lies just outside the row, so the first step right
    // lands on 0 and the first step left on count - 1.
    const int from = _columnFocus ? std::min(*_columnFocus, count - 1) : (step > 0 ? -1 : count);
    // The remainder of a negative number is negative in C++, hence the added count: with 5
    // columns, 0 stepped by -1 gives (-1 + 5) % 5 = 4, and 4 stepped by 1 gives 0.
    _columnFocus = ((from + step) % count + count) % count;
}

// Walks the reachable buttons in the order the world lists them, wrapping at both ends as
// MoveColumnFocus does. The column focus is kept.
void KeyboardPlay::MoveButtonFocus(int step)
{
    const std::vector<engine::Button*> buttons = ReachableButtons();
    if (buttons.empty()) {
        _buttonFocus = {};
        return;
    }
    // A focus that is empty or no longer reachable is not found, and the walk then starts from an
    // end of the list.
    const auto at = std::find(buttons.begin(), buttons.end(), _buttonFocus.Get());
    const int count = static_cast<int>(buttons.size());
    const int from = at != buttons.end() ? static_cast<int>(at - buttons.begin()) : (step > 0 ? -1 : count);
    _buttonFocus =
        engine::Handle<engine::Button>(buttons[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

bool KeyboardPlay::Escape()
{
    engine::Button* best = nullptr;
    int bestRank = 0;
    for (engine::Button* button : ReachableButtons()) {
        // Strictly greater, so among buttons of equal rank the first one listed wins, and rank 0
        // is never chosen.
        if (const int rank = CloseRank(*button); rank > bestRank) {
            best = button;
            bestRank = rank;
        }
    }
    if (best != nullptr) {
        _buttonFocus = {};
        return Press(best);
    }
    // Nothing reachable offers to close a panel, so Escape presses the in-level menu button
    // instead, if that can be reached.
    return PressPath("GamePlayHudView/menuButton");
}

} // namespace Game::UI
