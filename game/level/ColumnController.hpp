// One column of the board: its pillar segments, its figures bottom to top, and the questions the moves ask of it.
#pragma once

#include "game/config/PrefabInfo.hpp"
#include "game/level/EColumnState.hpp"
#include "game/level/PlayerView.hpp"
#include "game/level/SpawnableTemplate.hpp"

#include <engine/core/Component.hpp>
#include <engine/core/Handle.hpp>
#include <engine/physics/BoxCollider.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/ParticleEffect.hpp>

#include <board/Board.hpp>

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Game::Level {

class ColumnController final : public engine::Component {
public:
    // Serialised fields, set in the level template.
    engine::Handle<engine::ParticleEffect> _particles;
    SpawnableTemplate pillarModel;
    SpawnableTemplate pillarHeadModel;
    engine::NodeHandle plantformModel;
    engine::NodeHandle pillarContainer;
    engine::NodeHandle pillarCapModel;
    std::shared_ptr<engine::Material> pillarClarityMat;
    std::shared_ptr<engine::Material> pillarDefalutMat;
    std::shared_ptr<engine::Material> questionMat;
    engine::NodeHandle _wrongTran;
    engine::NodeHandle _yesTran;
    EColumnState columnState = EColumnState::Normal;

    // Set by the board.
    int Index = 0;

    static constexpr int _playersCountMax = 4;
    static constexpr float _playerAboveColumnPosition = 2.0f;

    // Created segments; the count is the capacity.
    std::vector<engine::NodeHandle> pillars;
    engine::Handle<engine::BoxCollider> _boxCollider;
    // Figures of the same level template, index 0 at the bottom.
    std::vector<PlayerView*> PlayerViews;
    // Head of a spare column, outside `pillars` until the first AddPillar.
    engine::NodeHandle pillarHeadObj;

    engine::ParticleEffect* Particles() const { return _particles.Get(); }

    void InitPlayerViews(const std::vector<Config::PrefabInfo>& displayModels);
    void SetPlayerViewsDisplay(const std::vector<Config::PrefabInfo>& displayModels);
    void ProcessPillar(int pillarNum, bool isSparePillar);
    void SetPillerMat(bool isUseClarity);
    // The segment count after adding one.
    int AddPillar();

    PlayerView* GetLastItem() const;
    // The top run, top first; the column's own list, refilled by the next call.
    const std::vector<PlayerView*>& GetTopSameItems();
    int GetPlayerViewCount() const { return static_cast<int>(PlayerViews.size()); }
    // Negative for a spare column without segments that still holds figures.
    int HasEmptyPos() const { return static_cast<int>(pillars.size()) - GetPlayerViewCount(); }
    // Against the fixed maximum, not the segment count.
    bool IsFull() const { return GetPlayerViewCount() > _playersCountMax - 1; }
    // The board's move rule on this column (Column::Accepts); a figure lifted off this column counts as gone.
    bool CanMove(const PlayerView& playerView) const;
    // The board this column belongs to, set by the level when it lays out its columns; nullptr before.
    solver::Board* BoardOf() const { return _board; }
    void AttachBoard(solver::Board* board) { _board = board; }
    // The column as the scene shows it: segments (at most four), real kinds and hidden flags, bottom first.
    solver::Column ShownColumn() const;
    glm::vec3 GetPlayerAllVacantPositionByIndex(int index) const;
    glm::vec3 GetPlayerAboveColumnPosition() const;

    bool ChechIfSameIdItemsAreInColumn(int totalSameIdItemsCount) const;
    void ColumnIsComplete();
    void ResetPillerCap();

    void ShowIsCanMove(int playerID);
    // Puts a shown move marker back over the column after the camera moved (a new screen shape).
    void RefreshMoveStatePosition();
    void HideMoveState();
    // Reveals the question figures that the last move uncovered.
    void CheckPlayerViewState();

protected:
    void Awake() override;

private:
    // Full height of the node's renderer bounds, 1 without a renderer.
    static float RendererHeight(const engine::Node* node);
    float SegmentHeight();
    engine::Node* CreateSegment(const SpawnableTemplate& segment, float height);
    // Reveals the question figures that `held` shows revealed; one that cannot be revealed yet stays hidden there.
    void RevealAsHeld(solver::Column& held);

    std::vector<PlayerView*> _players;
    solver::Board* _board = nullptr;
    // Measured once per body template: measuring spawns a throwaway copy.
    const engine::NodeTemplate* _measuredTemplate = nullptr;
    float _segmentHeight = 1.0f;
};

} // namespace Game::Level
