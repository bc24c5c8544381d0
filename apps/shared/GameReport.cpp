/*
 * Turns the live game into JSON records and screen coordinates. State reads the managers, the open
 * panels and the board in turn, then lets AddVerdict add the solver's verdict, the hint and the
 * notice to the same object. Board chooses the board by game mode for both the state record and
 * the column lookups, so they speak of the same one. The point and rectangle lookups go from a
 * control to the screen, while OverControl goes from a screen point back to a control. Nothing is
 * stored between calls, so an answer holds only for the moment it was asked.
 */
#include "GameReport.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/level/TouchManager.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/solver/BoardSolver.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameStateManager.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/PlayerNoticeView.hpp"
#include "game/ui/hud/gameplay/GamePlayHudMediator.hpp"
#include "game/ui/hud/gameplay/GamePlayHudView.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/physics/Physics.hpp>
#include <engine/render/Camera.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/Toggle.hpp>

#include <algorithm>

namespace gs::app {

namespace {

// The panel's view class without its namespaces.
std::string ShortTypeName(const std::type_index& type)
{
    std::string name = Injection::TypeName(type);
    // The last "::" marks the end of the namespaces, and adding 2 skips both colons: "A::B::Panel"
    // gives "Panel". A name without "::" is returned whole.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Collects the columns below the board and orders them by Index, since the order of the node tree
// need not match it. The stable sort keeps columns with equal indices in the order they were
// found, so repeated calls on an unchanged board agree.
std::vector<Game::Level::ColumnController*> SortedColumns(engine::Node& board, bool includeInactive)
{
    std::vector<Game::Level::ColumnController*> found =
        board.GetComponentsInChildren<Game::Level::ColumnController>(includeInactive);
    std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->Index < b->Index; });
    return found;
}

} // namespace

// Any model type other than Level selects the special board. Callers must check the result for
// null, as they do here, because the chosen object may not exist yet.
engine::Node* GameReport::Board()
{
    GameDataManager& data = GameDataManager::Instance();
    return data.GameModelType() == ::GameModelType::Level ? data.LevelObj.Get() : data.SpecialLevelObj.Get();
}

// Builds the record in stages. The keys from "level" to "panels" are added only when the game has
// a context, so a reader should look at "started" before using them. "columns", "lifted" and
// "undoDepth" are present either way, as an empty array or null when there is nothing to tell.
nlohmann::json GameReport::State(engine::World& world)
{
    nlohmann::json result = nlohmann::json::object();
    Game::GameStartBehaviour* startUp = world.FindObjectOfType<Game::GameStartBehaviour>(true);
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    result["started"] = context != nullptr;
    // The flow needs the launch object, its state manager and a current state; if one of them is
    // absent the key is still written, as null.
    if (Game::GameLanch* launch = Game::GameLanch::Instance();
        launch != nullptr && launch->StateManager() && launch->StateManager()->Current() != nullptr) {
        result["flow"] = launch->StateManager()->Current()->TypeName();
    } else {
        result["flow"] = nullptr;
    }
    GameDataManager& data = GameDataManager::Instance();
    result["mode"] = data.GameModelType() == ::GameModelType::Level ? "level" : "special";
    if (context != nullptr) {
        auto* manager = context->Get<Game::Managers::GameManager>();
        const Game::Domain::GameModel& model = *manager->Model;
        result["level"] = model.Level;
        result["trulyLevel"] = model.TrulyLevel;
        result["cash"] = model.Cash;
        result["stepBackCount"] = model.stepBackCount;
        result["addPillarCount"] = model.addPillarCount;
        result["specialLevelIndex"] = model.SpecialLevelIndex;
        result["challengeTotalCount"] = model.ChallengeTotalCount;
        result["challengeTimeLeft"] = data.CurSpecialLevelTime;
        // The opened panel, if there is one, goes first and the additional ones follow in their
        // own order. With none open, the first entry is already an additional panel.
        nlohmann::json panels = nlohmann::json::array();
        auto* huds = context->Get<Game::Managers::HudManager>();
        if (huds->OpenedHud() != nullptr) {
            panels.push_back(ShortTypeName(huds->OpenedHud()->ViewType()));
        }
        result["challengeClock"] = nullptr;
        for (const auto& mediator : huds->AdditionalHuds()) {
            panels.push_back(ShortTypeName(mediator->ViewType()));
            // The cast gives null for panels of other types, so the clock stays null unless the
            // gameplay panel is among the additional ones and the mode is special. In level mode
            // the same panel adds its name but no clock.
            if (auto* hud = dynamic_cast<Game::UI::Hud::GamePlayHudMediator*>(mediator.get());
                hud != nullptr && data.GameModelType() == ::GameModelType::SpecialLevel) {
                result["challengeClock"] = {{"left", hud->Challenge().countDownTime},
                                            {"total", hud->Challenge().totalTime},
                                            {"running", hud->Challenge().isStarting}};
            }
        }
        result["panels"] = std::move(panels);
    }
    // The video on screen and the reward it names (null when it names none).
    // The line in the notice strip, as the player reads it.
    result["playerNotice"] = nullptr;
    // The search also finds an inactive strip, so both its own showing state and the activity of
    // its node and parents are tested before its line is reported.
    if (const auto* strip = world.FindObjectOfType<Game::UI::PlayerNoticeView>(true);
        strip != nullptr && strip->IsShowing() && strip->GetNode().ActiveInHierarchy()) {
        result["playerNotice"] = strip->Line();
    }
    result["video"] = nullptr;
    if (const engine::AdSdk* ads = engine::AdSdk::Current()) {
        if (const engine::VideoAd* ad = ads->OnScreenAd()) {
            const std::string& reward = ad->Slot().rewardName;
            // Every kind other than RewardVideo is reported as "fullscreen".
            result["video"] = {{"kind", ad->Kind() == engine::AdKind::RewardVideo ? "reward" : "fullscreen"},
                               {"reward", reward.empty() ? nlohmann::json(nullptr) : nlohmann::json(reward)}};
        }
    }
    engine::Node* board = Board();
    nlohmann::json columns = nlohmann::json::array();
    if (board != nullptr) {
        // Inactive columns are included here but left out of ColumnScreenPoints, so the two lists
        // can differ in length. Match them by the "index" value, not by position.
        for (Game::Level::ColumnController* column : SortedColumns(*board, true)) {
            nlohmann::json figures = nlohmann::json::array();
            for (Game::Level::PlayerView* figure : column->PlayerViews) {
                // Empty places are skipped, so "figures" has no gaps and may be shorter than
                // PlayerViews.
                if (figure == nullptr) {
                    continue;
                }
                figures.push_back(
                    {{"kind", figure->ID()},
                     {"role", figure->Enum() == Game::Level::PlayerEnum::Question ? "question" : "normal"}});
            }
            // The move-target marker over the column: "yes", "wrong" or none.
            nlohmann::json marker;
            // The marker starts as JSON null and stays so when neither node is active in the
            // hierarchy. If both are active, "yes" wins because it is tested first.
            if (engine::Node* yes = column->_yesTran.Get(); yes != nullptr && yes->ActiveInHierarchy()) {
                marker = "yes";
            } else if (engine::Node* wrong = column->_wrongTran.Get(); wrong != nullptr && wrong->ActiveInHierarchy()) {
                marker = "wrong";
            }
            columns.push_back({{"index", column->Index},
                               {"spare", column->columnState == Game::Level::EColumnState::Spare},
                               {"segments", column->pillars.size()},
                               {"figures", std::move(figures)},
                               {"marker", std::move(marker)}});
        }
    }
    result["columns"] = std::move(columns);
    result["lifted"] = nullptr;
    result["undoDepth"] = nullptr;
    if (context != nullptr) {
        auto* manager = context->Get<Game::Managers::GameManager>();
        if (manager->Player != nullptr && manager->Player->View != nullptr) {
            // The column the figure was lifted from may be unset; "from" is then null while "kind"
            // is still given.
            Game::Level::ColumnController* from = manager->PreColumn.Get();
            result["lifted"] = {{"kind", manager->Player->View->ID()},
                                {"from", from != nullptr ? nlohmann::json(from->Index) : nlohmann::json()}};
        }
        auto* levelView = board != nullptr ? board->GetComponent<Game::Level::LevelView>() : nullptr;
        if (levelView != nullptr) {
            // The two modes keep separate step lists, so the depth must come from the one that
            // belongs to the current mode.
            result["undoDepth"] = data.GameModelType() == ::GameModelType::Level
                                      ? levelView->LevelSteps().size()
                                      : levelView->SpecialLevelSteps().size();
        }
    }
    AddVerdict(world, result);
    return result;
}

// Adds its keys to the record State has built. The verdict is written whatever is on screen, while
// the hint and the notice need a showing gameplay view.
void GameReport::AddVerdict(engine::World& world, nlohmann::json& result)
{
    using Kind = Game::Solving::BoardVerdict::Kind;
    const Game::Solving::BoardVerdict& verdict = Game::Solving::BoardSolver::Instance().Verdict();
    nlohmann::json summary = {{"status", Game::Solving::ToString(verdict.kind)}};
    // The count is given for a solvable board only. Other kinds keep the key with null, which a
    // reader can tell apart from a count of 0.
    summary["moves"] = verdict.kind == Kind::Solvable ? nlohmann::json(verdict.moves) : nlohmann::json();
    summary["noLegalMove"] = verdict.noLegalMove;
    summary["frames"] = verdict.frames;
    summary["states"] = verdict.states;
    result["verdict"] = std::move(summary);
    // These three keys are set to null before the early return, so they exist even when no
    // gameplay view is showing.
    result["hint"] = nullptr;
    result["hintCount"] = nullptr;
    result["notice"] = nullptr;
    auto* view = world.FindObjectOfType<Game::UI::Hud::GamePlayHudView>(true);
    if (view == nullptr || !view->IsShowing()) {
        return;
    }
    const Game::UI::Hud::HintFlow& hint = view->HintAid();
    result["hintCount"] = hint.Count();
    if (hint.Current() != Game::UI::Hud::HintFlow::Shown::None) {
        nlohmann::json shown = {{"kind", Game::UI::Hud::HintFlow::ToString(hint.Current())}};
        // Only these two kinds carry a pair of columns; for the others the record holds "kind"
        // alone, and "from" and "to" are absent rather than null.
        if (hint.Current() == Game::UI::Hud::HintFlow::Shown::Move ||
            hint.Current() == Game::UI::Hud::HintFlow::Shown::AddPillar) {
            shown["from"] = hint.ShownMove().from;
            shown["to"] = hint.ShownMove().to;
        }
        result["hint"] = std::move(shown);
    }
    const Game::UI::Hud::NoWayForwardFlow& notice = view->NoWayForward();
    if (notice.IsOpen()) {
        const auto& offers = notice.CurrentOffers();
        const engine::Rect& panel = notice.PanelRect();
        const engine::Rect& columns = notice.BoardRect();
        result["notice"] = {{"stepBack", offers.stepBack},
                            {"addPillar", offers.addPillar},
                            {"reset", offers.reset},
                            {"rect", {panel.x, panel.y, panel.width, panel.height}},
                            {"board", {columns.x, columns.y, columns.width, columns.height}}};
    }
}

// Looks up the board, the column and the camera in that order, and `error` names the first one
// that is lacking. On success `error` is left untouched, so a caller should test the returned
// optional and not the string.
std::optional<glm::vec2> GameReport::ColumnScreenPoint(int index, std::string& error)
{
    engine::Node* board = Board();
    if (board == nullptr) {
        error = "no board is on screen";
        return std::nullopt;
    }
    Game::Level::ColumnController* target = nullptr;
    // The loop does not stop at a match: should two columns share an index, the last one found is
    // used.
    for (auto* column : board->GetComponentsInChildren<Game::Level::ColumnController>()) {
        if (column->Index == index) {
            target = column;
        }
    }
    if (target == nullptr) {
        error = "the board has no column " + std::to_string(index);
        return std::nullopt;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        error = "no main camera";
        return std::nullopt;
    }
    // The projected point is the column node's own position, not the middle of its drawn shape;
    // the depth in z is dropped.
    const glm::vec3 screen = camera->WorldToScreenPoint(target->GetNode().Position());
    return glm::vec2(screen.x, screen.y);
}

// Gives an empty list when the board or the main camera is absent, with no error text to tell the
// two apart. Inactive columns are left out, so a position in the list is not necessarily a
// column's Index.
std::vector<glm::vec2> GameReport::ColumnScreenPoints()
{
    std::vector<glm::vec2> points;
    engine::Node* board = Board();
    engine::Camera* camera = engine::Camera::Main();
    if (board == nullptr || camera == nullptr) {
        return points;
    }
    for (Game::Level::ColumnController* column : SortedColumns(*board, false)) {
        const glm::vec3 screen = camera->WorldToScreenPoint(column->GetNode().Position());
        points.emplace_back(screen.x, screen.y);
    }
    return points;
}

// Asks the event system for a button first and searches the current world for a toggle only when
// that finds none. Whether the control is interactable is not tested, so a rectangle does not
// promise that a press will have an effect.
std::optional<engine::Rect> GameReport::ButtonScreenRect(std::string_view path)
{
    engine::Node* node = nullptr;
    if (engine::Button* button = engine::EventSystem::FindButton(path)) {
        node = &button->GetNode();
    } else if (engine::World* world = engine::World::Current()) {
        // A toggle is pressed where it shows, like a button.
        const std::size_t slash = path.find('/');
        // The path is split at its first slash: "Canvas/Panel/Sound" looks up the node "Canvas"
        // and then "Panel/Sound" below it. Without a slash, substr takes the whole path and the
        // node found is itself the candidate.
        node = world->FindNode(path.substr(0, slash));
        if (node != nullptr && slash != std::string_view::npos) {
            node = node->Find(path.substr(slash + 1));
        }
        // A node that exists but carries no toggle is refused, so a path to a plain panel or label
        // yields nothing.
        if (node != nullptr && node->GetComponent<engine::Toggle>() == nullptr) {
            node = nullptr;
        }
    }
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return std::nullopt;
    }
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->WorldRect();
}

std::optional<glm::vec2> GameReport::ButtonScreenPoint(std::string_view path)
{
    const std::optional<engine::Rect> area = ButtonScreenRect(path);
    if (!area) {
        return std::nullopt;
    }
    // Half the size is added to the corner: x 100 with width 40 gives 120.
    return glm::vec2(area->x + area->width * 0.5f, area->y + area->height * 0.5f);
}

namespace {

std::string NodePath(const engine::Node& node)
{
    // Recurses to the root first, so names come out from the top down, as in "Canvas/Panel/Title".
    return node.Parent() != nullptr ? NodePath(*node.Parent()) + "/" + node.Name() : node.Name();
}

// Walks the tree depth first, adding a node's text before those of its children. An inactive node
// ends the walk for its whole subtree. Testing ActiveSelf is enough, because ShownTexts has
// already checked that the starting canvas is active in the hierarchy.
void AddTexts(engine::Node& node, float height, nlohmann::json& out)
{
    if (!node.ActiveSelf()) {
        return;
    }
    auto* text = node.GetComponent<engine::Text>();
    auto* rect = node.GetComponent<engine::RectTransform>();
    // A text that is disabled, fully transparent or empty is left out, but the walk still goes on
    // to its children.
    if (text != nullptr && rect != nullptr && text->Enabled() && text->color.a > 0.0f && !text->GetText().empty()) {
        const engine::Rect world = rect->WorldRect();
        // The rectangle's y is turned from a bottom-left to a top-left origin by way of its upper
        // edge: on a screen 720 high, an upper edge at 650 becomes 70. Width and height stay as
        // they are.
        out.push_back({{"path", NodePath(node)},
                       {"text", text->GetText()},
                       {"color", {text->color.r, text->color.g, text->color.b, text->color.a}},
                       {"rect", {world.x, height - world.YMax(), world.width, world.height}}});
    }
    for (engine::Node* child : node.Children()) {
        AddTexts(*child, height, out);
    }
}

} // namespace

nlohmann::json GameReport::ShownTexts(engine::World&)
{
    nlohmann::json texts = nlohmann::json::array();
    const float height = static_cast<float>(engine::Screen::Height());
    for (engine::Canvas* canvas : engine::Canvas::LiveCanvases()) {
        // Only root canvases start a walk. A nested canvas is reached as a child of its root, and
        // starting from it too would list its texts twice.
        if (canvas->Enabled() && canvas->GetNode().ActiveInHierarchy() && canvas->IsRootCanvas()) {
            AddTexts(canvas->GetNode(), height, texts);
        }
    }
    return texts;
}

} // namespace gs::app

namespace gs::app {

// Takes the graphic hit at the point and climbs its parents, so a hit on a button's label still
// finds the button. The nearest button or play area decides the answer; a button that is off gives
// false without looking further up.
bool GameReport::OverControl(const glm::vec2& screenPoint)
{
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Graphic* hit = events != nullptr ? events->Raycast(screenPoint) : nullptr;
    if (hit == nullptr) {
        return false;
    }
    for (const engine::Node* node = &hit->GetNode(); node != nullptr; node = node->Parent()) {
        if (const auto* button = node->GetComponent<engine::Button>()) {
            return button->IsActiveAndEnabled() && button->interactable;
        }
        // The play area takes the click: a column under it is what it reaches.
        if (const auto* touch = node->GetComponent<Game::Level::TouchManager>()) {
            engine::Camera* camera = engine::Camera::Main();
            if (!touch->IsActiveAndEnabled() || camera == nullptr) {
                return false;
            }
            // The play area covers more than the columns, so a second ray, cast from the camera
            // into the physics world, tells whether a column lies under the point. A hit on
            // anything else, or on nothing, gives false.
            const auto ray = engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f)));
            return ray && ray->node != nullptr && ray->node->GetComponent<Game::Level::ColumnController>() != nullptr;
        }
    }
    return false;
}

} // namespace gs::app
