/*
 * Checks that open modals shield what lies beneath them. The open modal roots are found by node
 * name, tap targets are gathered from the buttons outside those roots and from the board's
 * columns, and a raycast at each target must hit a graphic inside one of the roots. Subtree
 * membership is decided by walking parent links, both for choosing targets and for judging hits.
 * The text-returning checks give the first problem found, or an empty string. Nothing is cached,
 * so each call describes the scene at that moment.
 */
#include "ModalAudit.hpp"

#include "GameReport.hpp"

#include "game/core/inject/TypeName.hpp"
#include "game/ui/HudManager.hpp"
#include "game/ui/hud/gameplay/NoWayForwardFlow.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Graphic.hpp>
#include <engine/ui/RectTransform.hpp>

#include <algorithm>
#include <set>
#include <string_view>
#include <typeindex>

namespace gs::soak {

namespace {

// Panels over the level, the level's pop-ups and the video player, by the name of their root node.
constexpr std::string_view ModalNames[] = {
    "ShopHudView",
    "PlayersHudView",
    "MenuHudView",
    "SettingsHudView",
    "TraditionalSettingsHudView",
    "NotEnoughCashHudView",
    "LeaderBoardHudView",
    "AuthorizationHudView",
    "LevelCompleteHudView",
    "SpecialLevelOpenTip",
    "SpecialLevelTip",
    Game::UI::Hud::NoWayForwardFlow::BlockerName,
    "AdOverlay",
};

// Half-open on both axes: at a width of 1080, x = 1079.5 is inside and x = 1080 is outside.
bool OnScreen(glm::vec2 point)
{
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(engine::Screen::Width()) &&
           point.y < static_cast<float>(engine::Screen::Height());
}

} // namespace

std::string ModalAudit::PathOf(const engine::Node& node)
{
    std::string path = node.Name();
    for (const engine::Node* at = node.Parent(); at != nullptr; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    return path;
}

// The walk starts at the node itself, so a root counts as within itself. With an empty root list
// the answer is false.
bool ModalAudit::Within(const engine::Node& node, const std::vector<engine::Node*>& roots)
{
    for (const engine::Node* at = &node; at != nullptr; at = at->Parent()) {
        if (std::find(roots.begin(), roots.end(), at) != roots.end()) {
            return true;
        }
    }
    return false;
}

bool ModalAudit::Reachable(const engine::Button& button)
{
    const engine::EventSystem* events = engine::EventSystem::Current();
    auto* rect = button.GetNode().GetComponent<engine::RectTransform>();
    if (events == nullptr || rect == nullptr) {
        return false;
    }
    const engine::Rect area = rect->WorldRect();
    const engine::Graphic* hit = events->Raycast({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    engine::Node* own = &button.GetNode();
    // The hit may be a child graphic of the button, so the ancestors of the hit are searched for
    // the button's node. A graphic from elsewhere lying on top makes this false.
    return hit != nullptr && Within(hit->GetNode(), {own});
}

// The result follows the order of ModalNames, not the order in which the modals were opened or
// drawn.
std::vector<engine::Node*> ModalAudit::OpenModals(const engine::World& world)
{
    std::vector<engine::Node*> open;
    for (std::string_view name : ModalNames) {
        engine::Node* node = world.FindNode(name, true);
        if (node != nullptr && node->ActiveInHierarchy()) {
            open.push_back(node);
        }
    }
    return open;
}

std::vector<ModalAudit::Target> ModalAudit::TargetsOutside(const engine::World& world,
                                                           const std::vector<engine::Node*>& modals)
{
    std::vector<Target> targets;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        engine::Node& node = button->GetNode();
        auto* rect = node.GetComponent<engine::RectTransform>();
        // Buttons inside an open modal are left out because they are meant to take taps.
        if (rect == nullptr || !button->interactable || !button->IsActiveAndEnabled() || !node.ActiveInHierarchy() ||
            Within(node, modals)) {
            continue;
        }
        const engine::Rect area = rect->WorldRect();
        // For x = 100 and width = 80 the centre is at 140.
        const glm::vec2 centre(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        if (OnScreen(centre)) {
            targets.push_back({PathOf(node), centre});
        }
    }
    const std::vector<glm::vec2> columns = app::GameReport::ColumnScreenPoints();
    // Names use the position in the full list, so skipping an off-screen column doesn't renumber
    // the later ones. Columns aren't filtered by the modals.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (OnScreen(columns[i])) {
            targets.push_back({"column " + std::to_string(i), columns[i]});
        }
    }
    return targets;
}

std::string ModalAudit::TapThrough(const engine::World& world)
{
    const engine::EventSystem* events = engine::EventSystem::Current();
    const std::vector<engine::Node*> modals = OpenModals(world);
    // Without this exit an empty modal list would make every target look like a leak, since no hit
    // lies within zero roots.
    if (events == nullptr || modals.empty()) {
        return {};
    }
    for (const Target& target : TargetsOutside(world, modals)) {
        const engine::Graphic* hit = events->Raycast(target.point);
        // A ray that hits nothing is reported as well: the modal must catch the tap itself, not
        // merely leave it without effect.
        if (hit == nullptr || !Within(hit->GetNode(), modals)) {
            return "a tap on " + target.name + " (" + std::to_string(static_cast<int>(target.point.x)) + "," +
                   std::to_string(static_cast<int>(target.point.y)) + ") reaches " +
                   (hit == nullptr ? std::string("nothing") : PathOf(hit->GetNode())) + " with " +
                   modals.back()->Name() + " open";
        }
    }
    return {};
}

std::string ModalAudit::PanelOpenTwice(const Game::Managers::HudManager& huds)
{
    std::set<std::type_index> seen;
    // Records the view type as it tests it, so it must run once per mediator; a second call for
    // the same one would report a duplicate. Null mediators are skipped.
    auto twice = [&seen](const Game::Managers::HudManager::BaseMediator* mediator) {
        return mediator != nullptr && !seen.insert(mediator->ViewType()).second;
    };
    if (twice(huds.OpenedHud())) {
        return Injection::TypeName(huds.OpenedHud()->ViewType()) + " is open twice";
    }
    // The set already holds the main panel's type, so an additional panel of that same type is
    // caught here.
    for (const auto& mediator : huds.AdditionalHuds()) {
        if (twice(mediator.get())) {
            return Injection::TypeName(mediator->ViewType()) + " is open twice";
        }
    }
    return {};
}

} // namespace gs::soak
