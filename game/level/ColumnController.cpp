/*
 * Runs one column of the level: its stack of figures, the segments they stand on, the cap and the
 * two move markers. InitPlayerViews dresses and places the figures and builds the segments, and
 * AddPillar later adds one segment at a time. The figures are held twice, as scene objects in
 * PlayerViews from bottom to top and as a column of the solver's board found by Index. Move and
 * reveal decisions ask the board first and fall back to a column rebuilt from the scene when the
 * board cannot be used.
 */
#include "game/level/ColumnController.hpp"

#include "game/logger/Log.hpp"

#include <engine/core/Node.hpp>
#include <engine/core/World.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/MeshRenderer.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game::Level {

namespace {

// A skin carries one model per kind; a kind beyond its list is a configuration error, logged and skipped.
const Config::PrefabInfo* ModelOf(const PlayerView& view, const std::vector<Config::PrefabInfo>& displayModels)
{
    // The result points into `displayModels`, so it is good only while that list is unchanged. On
    // nullptr the callers leave the figure's model as it is and go on with the next steps.
    if (view.ID() < 0 || view.ID() >= static_cast<int>(displayModels.size())) {
        Log::Error("Figure kind " + std::to_string(view.ID()) + " has no model among " +
                   std::to_string(displayModels.size()));
        return nullptr;
    }
    return &displayModels[static_cast<std::size_t>(view.ID())];
}

} // namespace

void ColumnController::Awake()
{
    pillars.clear();
    if (auto* collider = GetComponent<engine::BoxCollider>()) {
        _boxCollider = engine::Handle<engine::BoxCollider>(collider);
        glm::vec3 center = collider->Center();
        glm::vec3 size = collider->Size();
        // Half of 1.6 around 0.8 makes the tap box reach from 0 to 1.6 above the column's origin;
        // width and depth stay as the template set them.
        center.y = 0.8f;
        size.y = 1.6f;
        collider->SetCenter(center);
        collider->SetSize(size);
    }
}

// With no models it returns before building, so the column then has no segments and no capacity.
void ColumnController::InitPlayerViews(const std::vector<Config::PrefabInfo>& displayModels)
{
    if (displayModels.empty()) {
        Log::Error("Prefabs is Valid");
        return;
    }
    PlayerView::SetModelHeight(0.36f);
    for (std::size_t i = 0; i < PlayerViews.size(); ++i) {
        PlayerView* view = PlayerViews[i];
        if (const Config::PrefabInfo* info = ModelOf(*view, displayModels)) {
            view->SetPrefab(info->PrefabName, *info, questionMat);
        }
        // Figures sit at 0.15, 0.51, 0.87 and 1.23 above the column. Keep this in step with
        // GetPlayerAllVacantPositionByIndex, which uses the same spacing and offset.
        view->GetNode().SetLocalPosition(glm::vec3(0.0f, 0.36f * static_cast<float>(i) + 0.15f, 0.0f));
    }
    // A spare column shows a single head segment that is not listed in `pillars`, so its capacity
    // is 0 until AddPillar is called. Other columns start with four listed segments.
    if (columnState == EColumnState::Spare) {
        ProcessPillar(1, true);
    } else {
        ProcessPillar(4, false);
    }
    // Comes after ProcessPillar because it paints the nodes that exist at the time of the call.
    SetPillerMat(columnState == EColumnState::Spare);
}

void ColumnController::SetPlayerViewsDisplay(const std::vector<Config::PrefabInfo>& displayModels)
{
    for (PlayerView* view : PlayerViews) {
        if (const Config::PrefabInfo* info = ModelOf(*view, displayModels)) {
            view->SetPrefab(info->PrefabName, *info, questionMat);
        }
        // Stands outside the model test, so a question figure gets its material even when the skin
        // has no model for its kind.
        if (view->Enum() == PlayerEnum::Question) {
            view->SetMaterial(questionMat);
        }
    }
}

// Falls back to 1 when there is no node or no renderer, so stacking still gets a usable height.
float ColumnController::RendererHeight(const engine::Node* node)
{
    const auto* renderer = node != nullptr ? node->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->Bounds().Size().y : 1.0f;
}

// Measures a hidden segment spawned for the purpose and then destroyed, and keeps the height until
// pillarModel gets another template. A failed spawn leaves the height at 1, and that is kept as
// well.
float ColumnController::SegmentHeight()
{
    if (pillarModel.Template.get() != _measuredTemplate) {
        _measuredTemplate = pillarModel.Template.get();
        _segmentHeight = 1.0f;
        if (engine::Node* probe = pillarModel.Spawn(GetNode().GetWorld(), nullptr)) {
            probe->SetActive(false);
            _segmentHeight = RendererHeight(probe);
            GetNode().GetWorld().Destroy(probe);
        }
    }
    return _segmentHeight;
}

engine::Node* ColumnController::CreateSegment(const SpawnableTemplate& segment, float height)
{
    engine::Node* node = segment.Spawn(GetNode().GetWorld(), pillarContainer.Get());
    if (node == nullptr) {
        return nullptr;
    }
    node->SetLocalScale(glm::vec3(1.0f));
    node->SetLocalPosition(glm::vec3(0.0f));
    node->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    node->SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
    return node;
}

void ColumnController::ProcessPillar(int pillarNum, bool isSparePillar)
{
    pillars.clear();
    const float a = RendererHeight(plantformModel.Get());
    const float b = SegmentHeight();
    for (int i = 0; i < pillarNum; ++i) {
        const SpawnableTemplate& segment = i == pillarNum - 1 ? pillarHeadModel : pillarModel;
        engine::Node* node = CreateSegment(segment, a + b * static_cast<float>(i));
        if (node == nullptr) {
            continue;
        }
        if (isSparePillar) {
            pillarHeadObj = node->GetHandle();
        } else {
            pillars.push_back(node->GetHandle());
        }
    }
}

// The head has its own handle because a spare column does not list it in `pillars`; once it is
// listed it is simply painted twice.
void ColumnController::SetPillerMat(bool isUseClarity)
{
    const std::shared_ptr<engine::Material>& material = isUseClarity ? pillarClarityMat : pillarDefalutMat;
    auto apply = [&material](engine::Node* node) {
        if (auto* renderer = node != nullptr ? node->GetComponent<engine::MeshRenderer>() : nullptr) {
            renderer->SetMaterial(material);
        }
    };
    for (const engine::NodeHandle& pillar : pillars) {
        apply(pillar.Get());
    }
    apply(plantformModel.Get());
    apply(pillarHeadObj.Get());
}

// Makes room at the bottom: the listed segments go up by one height and the new one is put on the
// platform, so the head stays on top. The first call on a spare column only lists the head already
// shown, taking its capacity from 0 to 1; the second adds a real segment. Returns the new number
// of segments.
int ColumnController::AddPillar()
{
    const std::size_t before = pillars.size();
    const float a = RendererHeight(plantformModel.Get());
    const float b = SegmentHeight();
    for (const engine::NodeHandle& pillar : pillars) {
        if (engine::Node* node = pillar.Get()) {
            node->SetPosition(node->Position() + glm::vec3(0.0f, b, 0.0f));
        }
    }
    if (!pillars.empty()) {
        if (engine::Node* node = CreateSegment(pillarModel, a)) {
            // The new segment is the lowest in the scene but the last in the list, so from here on
            // list order is not height order.
            pillars.push_back(node->GetHandle());
        }
    } else {
        if (!pillarHeadObj.IsValid()) {
            if (engine::Node* node = CreateSegment(pillarHeadModel, a)) {
                pillarHeadObj = node->GetHandle();
            }
        }
        if (pillarHeadObj.IsValid()) {
            pillars.push_back(pillarHeadObj);
        }
    }
    SetPillerMat(false);
    // The board gains a segment only when the scene did, as a failed spawn leaves `pillars`
    // unchanged; otherwise the two capacities would drift apart.
    if (_board != nullptr && pillars.size() > before) {
        _board->AddSegment(Index);
    }
    return static_cast<int>(pillars.size());
}

PlayerView* ColumnController::GetLastItem() const
{
    return PlayerViews.empty() ? nullptr : PlayerViews.back();
}

// Lists the run of one kind from the top down and stops at a question figure, so a question figure
// on top gives an empty list. The result is the member _players, which the next call overwrites.
const std::vector<PlayerView*>& ColumnController::GetTopSameItems()
{
    _players.clear();
    if (PlayerViews.empty()) {
        return _players;
    }
    const int kind = PlayerViews.back()->ID();
    for (auto it = PlayerViews.rbegin(); it != PlayerViews.rend(); ++it) {
        if ((*it)->ID() != kind || (*it)->Enum() == PlayerEnum::Question) {
            break;
        }
        _players.push_back(*it);
    }
    return _players;
}

bool ColumnController::CanMove(const PlayerView& playerView) const
{
    if (_board == nullptr || Index < 0 || Index >= static_cast<int>(_board->columns.size())) {
        return ShownColumn().Accepts(playerView.ID());
    }
    // The board keeps a lifted figure on the column it came from; the scene shows it hovering above.
    const solver::Column& column = _board->columns[static_cast<std::size_t>(Index)];
    // With three figures on the board's column and two in the scene, one is lifted, and Accepts is
    // told so. A scene that holds more than the board counts as none lifted.
    const int lifted = column.Count() - GetPlayerViewCount();
    return column.Accepts(playerView.ID(), lifted > 0 ? lifted : 0);
}

// Rebuilds a solver column from what the scene shows. It is a copy, so changes to it do not reach
// the board. Figures keep their bottom to top order, which RevealAsHeld relies on.
solver::Column ColumnController::ShownColumn() const
{
    solver::Column column;
    column.spare = columnState == EColumnState::Spare;
    column.capacity = std::min(static_cast<int>(pillars.size()), solver::Column::MaxFigures);
    column.figures.reserve(PlayerViews.size());
    for (const PlayerView* view : PlayerViews) {
        column.figures.push_back({static_cast<std::uint8_t>(view->ID()), view->Enum() == PlayerEnum::Question});
    }
    return column;
}

// A world position whose height ignores the column's own y, so it fits columns that stand at
// height 0. Index 2 gives 0.87 with a model height of 0.36.
glm::vec3 ColumnController::GetPlayerAllVacantPositionByIndex(int index) const
{
    const glm::vec3 column = GetNode().Position();
    return {column.x, PlayerView::ModelHeight() * static_cast<float>(index) + 0.15f, column.z};
}

glm::vec3 ColumnController::GetPlayerAboveColumnPosition() const
{
    const glm::vec3 column = GetNode().Position();
    return {column.x, _playerAboveColumnPosition, column.z};
}

// An empty column passes. Otherwise it must hold one kind and all of its figures: three A figures
// fail when the total is four. Question figures are compared by their real kind.
bool ColumnController::ChechIfSameIdItemsAreInColumn(int totalSameIdItemsCount) const
{
    if (PlayerViews.empty()) {
        return true;
    }
    const int kind = PlayerViews.front()->ID();
    for (const PlayerView* view : PlayerViews) {
        if (view->ID() != kind) {
            return false;
        }
    }
    return GetPlayerViewCount() == totalSameIdItemsCount;
}

void ColumnController::ColumnIsComplete()
{
    if (engine::Node* cap = pillarCapModel.Get()) {
        cap->SetActive(true);
        cap->SetLocalPosition(glm::vec3(0.0f, 1.58f, 0.0f));
    }
}

void ColumnController::ResetPillerCap()
{
    if (engine::Node* cap = pillarCapModel.Get()) {
        cap->SetActive(false);
    }
}

// Puts both markers at the same screen point, 20 above the spot over the column, and turns on
// exactly one. The choice uses the scene's top figure and IsFull, not the board that CanMove asks.
void ColumnController::ShowIsCanMove(int playerID)
{
    engine::Node* yes = _yesTran.Get();
    engine::Node* wrong = _wrongTran.Get();
    if (yes == nullptr || wrong == nullptr) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        throw std::logic_error("ColumnController.ShowIsCanMove: no main camera");
    }
    glm::vec3 screen = camera->WorldToScreenPoint(GetPlayerAboveColumnPosition());
    screen.y += 20.0f;
    const PlayerView* top = GetLastItem();
    const bool isTarget = (top == nullptr || top->ID() == playerID) && !IsFull();
    yes->SetPosition(screen);
    wrong->SetPosition(screen);
    yes->SetActive(isTarget);
    wrong->SetActive(!isTarget);
}

// Moves markers that are already showing, without judging the move again. Unlike ShowIsCanMove it
// returns quietly when there is no main camera.
void ColumnController::RefreshMoveStatePosition()
{
    engine::Node* yes = _yesTran.Get();
    engine::Node* wrong = _wrongTran.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (yes == nullptr || wrong == nullptr || camera == nullptr || (!yes->ActiveSelf() && !wrong->ActiveSelf())) {
        return;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(GetPlayerAboveColumnPosition());
    screen.y += 20.0f;
    yes->SetPosition(screen);
    wrong->SetPosition(screen);
}

void ColumnController::HideMoveState()
{
    engine::Node* yes = _yesTran.Get();
    engine::Node* wrong = _wrongTran.Get();
    if (yes == nullptr || wrong == nullptr) {
        return;
    }
    yes->SetActive(false);
    wrong->SetActive(false);
}

// Lets the solver's rule decide what is uncovered and then copies the outcome to the scene, so
// both follow one rule.
void ColumnController::CheckPlayerViewState()
{
    if (PlayerViews.empty()) {
        return;
    }
    solver::Column* held = nullptr;
    if (_board != nullptr && Index >= 0 && Index < static_cast<int>(_board->columns.size())) {
        held = &_board->columns[static_cast<std::size_t>(Index)];
        held->RevealFromTop();
    }
    // RevealAsHeld pairs figures by index, so the counts have to agree. While a figure is lifted,
    // the board's column can hold one more than the scene.
    if (held == nullptr || held->Count() != GetPlayerViewCount()) {
        // Without its board (or out of step with it) the column walks its own figures the same way.
        solver::Column shown = ShownColumn();
        shown.RevealFromTop();
        RevealAsHeld(shown);
        return;
    }
    RevealAsHeld(*held);
}

void ColumnController::RevealAsHeld(solver::Column& held)
{
    for (std::size_t i = 0; i < PlayerViews.size() && i < held.figures.size(); ++i) {
        PlayerView* view = PlayerViews[i];
        // Only a question figure that the held column now shows is changed; the scene never hides
        // a figure again here.
        if (held.figures[i].hidden || view->Enum() != PlayerEnum::Question) {
            continue;
        }
        view->ResetMaterial();
        // A figure whose model has not arrived stays a question one; the board shows what the player sees.
        held.figures[i].hidden = view->Enum() == PlayerEnum::Question;
    }
}

} // namespace Game::Level
