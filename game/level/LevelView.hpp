// The board at the root of a level template: its columns in index order, the figure kinds, and the step history.
#pragma once

#include "game/config/PrefabInfo.hpp"
#include "game/level/BoardValidation.hpp"
#include "game/level/IPlayHud.hpp"
#include "game/level/IPlayState.hpp"
#include "game/level/LevelStep.hpp"
#include "game/utils/GameModelType.hpp"

#include <engine/core/Component.hpp>
#include <engine/task/Task.hpp>

#include <board/Board.hpp>

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Level {

class ColumnController;
class PlayerView;

class LevelView final : public engine::Component {
public:
    LevelView();

    // Serialised: the columns in index order; a spare column, if any, comes last.
    std::vector<ColumnController*> _columns;

    // Set by the play state while it runs (the in-level panel and the play state); either may be nullptr.
    IPlayHud* playHud = nullptr;
    IPlayState* gamePlayState = nullptr;

    const std::vector<ColumnController*>& Columns() const { return _columns; }
    // The puzzle as it stands: taken from the columns when they are laid out, then changed by the moves, step backs
    // and added segments that the columns show. A lifted figure stays on the column it came from.
    const solver::Board& Board() const { return _board; }
    // The board's steps of the current game mode (each mode keeps its own history, as the step stacks do).
    const std::vector<solver::Board::Step>& BoardSteps() const;
    // One kind per figure, column by column, bottom to top, as laid out by ProcessColumns.
    const std::vector<int>& AllItemID() const { return _allItemID; }
    // Stacks, most recent step last.
    const std::vector<LevelStep>& LevelSteps() const { return levelSteps; }
    const std::vector<LevelStep>& SpecialLevelSteps() const { return specialLevelSteps; }

    // Lays out every column with the selected skin's models and numbers the columns.
    void ProcessColumns(const std::vector<Config::PrefabInfo>& models) { ProcessColumns(&models); }
    // nullptr logs "Prefabs is Null" and leaves the board unlaid.
    void ProcessColumns(const std::vector<Config::PrefabInfo>* models);
    void UpdatePlayerViews(const std::vector<Config::PrefabInfo>& models);
    // Screen point of the first spare column, or (0, 0, 0).
    glm::vec3 GetAddPillarBtnScreenPoint() const;
    // Whether the add-pillar aid has a spare column to grow.
    bool HasSpareColumn() const;
    void ShowColumnMoveState(int index, int playerID);
    void HideColumnMoveState();
    // Grows the last column when it is the spare one; its segment count after growing, else 0.
    int AddColumnPillar();

    // The stack in use follows GameDataManager's game mode at every call.
    void PushLevelStep(const LevelStep& levelStep);
    bool HasLastStep() const;
    // Undoes the latest move; ignored with an empty history, within 0.2 s of the previous step back, while a
    // move is still sending its figures off or while an earlier step back is still taking its figures back.
    // True when the step back happens.
    bool DoStepBack();
    // True while a step back moves figures between the column lists (one frame per figure).
    bool IsReplaying() const;
    // The step stack of the current game mode.
    const std::vector<LevelStep>& CurrentSteps() const;

    // True in debug and sanitizer builds, where CheckBoard runs.
    static constexpr bool BoardChecks =
#ifdef NDEBUG
        false;
#else
        true;
#endif
    // Every broken bookkeeping rule of the board as it stands (BoardValidation); a lifted figure counts as the
    // top of the column it came from.
    std::vector<std::string> Validate(const PlayerView* lifted = nullptr,
                                      const ColumnController* liftedFrom = nullptr) const;
    // With BoardChecks, a board that breaks a rule fails loudly (BoardValidation::Fail), naming `where`.
    void CheckBoard(std::string_view where, const PlayerView* lifted = nullptr,
                    const ColumnController* liftedFrom = nullptr) const;
    // The level this board keeps in the store after each change (0: it keeps nothing, as the daily challenge), and
    // the digest of its start (LevelBoardStore).
    void KeepFor(int level, std::string startDigest)
    {
        _keptLevel = level;
        _startDigest = std::move(startDigest);
    }
    int KeptLevel() const
    {
        return _keptLevel;
    }
    const std::string& StartDigest() const
    {
        return _startDigest;
    }
    // Keeps the board in the store when it is kept for a level and the level mode is in play; a solved board drops
    // the kept one.
    void SaveBoard() const;
    // The board the level file lays out, before ProcessColumns: normal columns at four segments, spare ones at none.
    solver::Board StartBoard() const;
    // Before ProcessColumns: puts the figures on the columns as `saved` has them (kind and hidden look); ProcessColumns
    // then grows the spare column to its saved segments, so the board is laid out as it was. False, with nothing moved,
    // when `saved` does not fit this board (other columns, other figures).
    bool ArrangeAs(const solver::Board& saved);
    // After ProcessColumns on a board arranged by ArrangeAs: takes the step history, so
    // that a step back works as before. False when the result is not `saved` (the caller starts the level afresh).
    bool ResumeHistory(const solver::Board& saved);

    // Takes the board as the start again after a move that records no step (the tutorial's).
    void RestartValidation()
    {
        _validation.Rebase(*this);
    }

protected:
    void OnDestroy() override;

private:
    std::vector<LevelStep>& MutableSteps();
    LevelStep PopLevelStep();
    ColumnController* ColumnAt(int index) const;
    // Takes the board from the laid-out columns and hands it to them.
    void TakeBoard();
    // Puts the current game mode's history on the board.
    void FollowGameMode();
    engine::Task<void> ReplayStep(LevelStep step);

    std::vector<int> _allItemID;
    std::vector<LevelStep> levelSteps;
    std::vector<LevelStep> specialLevelSteps;
    // Game time of the last accepted step back; none yet, so a resumed level steps back from its first frame.
    double clickInvertalTime = -1.0e9;
    // Replay path buffers, one per replayed figure, filled anew on every replay.
    std::array<std::array<glm::vec3, 5>, 3> vector3s{};
    bool _replaying = false;
    BoardValidation _validation;
    solver::Board _board;
    // The history of the game mode not in play, and the mode whose history the board holds.
    std::vector<solver::Board::Step> _otherBoardSteps;
    // Segments per column of a board ArrangeAs put back, grown when the columns are laid out; empty otherwise.
    std::vector<int> _arrangedCapacities;
    GameModelType _boardMode = GameModelType::Level;
    int _keptLevel = 0;
    std::string _startDigest;
};

} // namespace Game::Level
