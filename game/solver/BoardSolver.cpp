#include "game/solver/BoardSolver.hpp"

#include "game/logger/Log.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <engine/base/EngineContext.hpp>

namespace Game::Solving {

namespace {

// Kept in the run's engine context: every run starts without one and nothing of it carries into the next.
struct BoardSolverSlot {
    std::unique_ptr<BoardSolver> instance;
};

std::unique_ptr<BoardSolver>& Slot()
{
    return engine::EngineContext::Current().Get<BoardSolverSlot>().instance;
}

} // namespace

BoardSolver& BoardSolver::Instance()
{
    std::unique_ptr<BoardSolver>& slot = Slot();
    if (!slot) {
        slot.reset(new BoardSolver());
    }
    return *slot;
}

void BoardSolver::ResetForTests()
{
    Slot().reset();
}

void BoardSolver::Configure(const Settings& settings)
{
    _settings = settings;
    _settings.stateBudget = std::max<std::uint64_t>(_settings.stateBudget, 1);
    _settings.sliceMicros = std::clamp(_settings.sliceMicros, 1, 1000);
    // Made when a level starts, not in a frame of play: room for boards of up to 16 columns (the largest shipped
    // board has 15); a larger board grows the buffers on its first search.
    _solver.Reserve(_settings.stateBudget, 16);
}

std::uint64_t BoardSolver::KeyOf(const solver::Board& board, bool spareCanGrow)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](std::uint64_t value) {
        h ^= value;
        h *= 0x100000001B3ull;
    };
    mix(spareCanGrow ? 1 : 2);
    for (const solver::Column& column : board.columns) {
        mix(0x100 + static_cast<std::uint64_t>(column.capacity) * 2 + (column.spare ? 1 : 0));
        for (const solver::Figure& figure : column.figures) {
            mix(static_cast<std::uint64_t>(figure.kind) * 2 + (figure.hidden ? 1 : 0));
        }
    }
    return h == 0 ? 1 : h;
}

int BoardSolver::SpareSegments(const solver::Board& board)
{
    for (const solver::Column& column : board.columns) {
        if (column.spare) {
            return column.capacity;
        }
    }
    return -1;
}

void BoardSolver::RememberNoticed(std::uint64_t boardKey)
{
    _noticed[_nextNoticed] = boardKey;
    _nextNoticed = (_nextNoticed + 1) % _noticed.size();
}

bool BoardSolver::WasNoticed(std::uint64_t boardKey) const
{
    return boardKey != 0 && std::find(_noticed.begin(), _noticed.end(), boardKey) != _noticed.end();
}

void BoardSolver::Stop()
{
    _searching = false;
    _verdict = BoardVerdict{};
}

void BoardSolver::Tick(const Frame& frame)
{
    if (frame.board == nullptr || !frame.enabled) {
        if (_verdict.kind != BoardVerdict::Kind::Off || _searching) {
            Stop();
        }
        return;
    }
    if (frame.busy) {
        // The next settled frame starts over, whatever the board then is.
        _searching = false;
        _verdict = BoardVerdict{};
        _verdict.kind = BoardVerdict::Kind::Pending;
        return;
    }
    // The frame's share counts from here: reading the board and starting a search are part of it.
    const solver::Solver::Clock::time_point begin = solver::Solver::Clock::now();
    const solver::Board& board = *frame.board;
    const int segments = SpareSegments(board);
    const bool spareCanGrow = segments >= 0 && segments < solver::Column::MaxFigures;
    const std::uint64_t key = KeyOf(board, spareCanGrow);
    if (key != _verdict.boardKey) {
        // Copies reuse the buffers of earlier boards, each column's with room for a full column from the first copy
        // on: nothing is allocated in a frame of play, even when a column fills up for the first time in a run.
        for (solver::Board* into : {&_current, &_search}) {
            into->columns.resize(board.columns.size());
            for (std::size_t c = 0; c < board.columns.size(); ++c) {
                into->columns[c].figures.reserve(solver::Column::MaxFigures);
                into->columns[c] = board.columns[c];
            }
        }
        for (solver::Column& column : _search.columns) {
            if (column.spare && spareCanGrow) {
                column.capacity = solver::Column::MaxFigures;
            }
        }
        Restart(key, spareCanGrow);
    }
    if (_searching) {
        RunSlice(begin);
    }
}

void BoardSolver::Restart(std::uint64_t key, bool spareCanGrow)
{
    _verdict = BoardVerdict{};
    _verdict.kind = BoardVerdict::Kind::Pending;
    _verdict.boardKey = key;
    _verdict.spareCanGrow = spareCanGrow;
    bool anyMove = false;
    const int n = static_cast<int>(_current.columns.size());
    for (int from = 0; from < n && !anyMove; ++from) {
        for (int to = 0; to < n && !anyMove; ++to) {
            anyMove = _current.Carry({from, to}) > 0;
        }
    }
    _verdict.noLegalMove = !anyMove && !_current.IsSolved();
    try {
        _solver.Reserve(_settings.stateBudget, n);
        // First the board as it stands; the grown spare column only when that cannot be solved (a far larger
        // search, and a solution that spends the player's add-pillar aid).
        _grownPhase = false;
        _solver.Start(_current, _settings.stateBudget);
        _searching = true;
    } catch (const std::exception& error) {
        Log::Error(std::string("The board cannot be searched: ") + error.what());
        _searching = false;
        _verdict.kind = BoardVerdict::Kind::Unknown;
    }
}

void BoardSolver::RunSlice(solver::Solver::Clock::time_point begin)
{
    using Clock = solver::Solver::Clock;
    // The clock is read every few states (a few microseconds of work apart), so the slice ends a little before its
    // share runs out.
    const Clock::time_point deadline = begin + std::chrono::microseconds(_settings.sliceMicros * 95 / 100);
    bool done = false;
    try {
        done = _solver.Run(_settings.stateBudget * 2, deadline);
    } catch (const std::exception& error) {
        Log::Error(std::string("The board search failed: ") + error.what());
        _searching = false;
        _verdict.kind = BoardVerdict::Kind::Unknown;
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    _longestSliceMs = std::max(_longestSliceMs, ms);
    ++_verdict.frames;
    _verdict.workMs += ms;
    if (done) {
        Conclude();
    }
}

void BoardSolver::Conclude()
{
    const solver::SolveResult& result = _solver.Result();
    _verdict.states += result.statesExplored;
    if (!_grownPhase && _verdict.spareCanGrow && result.status == solver::SolveStatus::Unsolvable) {
        _grownPhase = true;
        try {
            _solver.Start(_search, _settings.stateBudget);
        } catch (const std::exception& error) {
            Log::Error(std::string("The board cannot be searched: ") + error.what());
            _searching = false;
            _verdict.kind = BoardVerdict::Kind::Unknown;
            return;
        }
        if (_solver.Done()) {
            Conclude();
        }
        return;
    }
    _searching = false;
    switch (result.status) {
    case solver::SolveStatus::Solvable:
        _verdict.kind = BoardVerdict::Kind::Solvable;
        _verdict.moves = result.Length();
        if (!result.moves.empty()) {
            _verdict.next = result.moves.front();
            // The search counts the spare column grown: where it is not yet, the move carries less (or nothing).
            _verdict.nextNeedsPillar = _current.Carry(_verdict.next) < _search.Carry(_verdict.next);
        }
        break;
    case solver::SolveStatus::Unsolvable:
        _verdict.kind = BoardVerdict::Kind::DeadEnd;
        break;
    case solver::SolveStatus::Unknown:
        _verdict.kind = BoardVerdict::Kind::Unknown;
        break;
    }
}

} // namespace Game::Solving
