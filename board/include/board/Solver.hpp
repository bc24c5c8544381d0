// Shortest-solution search: A* over canonical packed states with an admissible, consistent bound.
// It runs either in one call (Solve) or in slices (Start, then Run until it is done), so a frame loop
// can spend a fixed share of each frame on it.
#pragma once

#include "board/Board.hpp"
#include "board/SolveResult.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace solver {

class Solver {
public:
    static constexpr int MaxColumns = 24;
    static constexpr std::uint64_t DefaultBudget = 1'000'000;
    // Moves in a found solution at most; a longer one is reported as unknown.
    static constexpr int MaxMoves = 255;
    // Slices read the clock before the first and then once per this many expanded states.
    static constexpr int ClockStride = 8;

    using Clock = std::chrono::steady_clock;

    // budget: most distinct states kept before giving up with Unknown. Buffers are kept between calls,
    // so one Solver proving many levels stops allocating once warm.
    SolveResult Solve(const Board& board, std::uint64_t budget = DefaultBudget);

    // Makes room for searches of up to `budget` states on boards of up to `columns` columns, so that Start and
    // Run allocate nothing afterwards (the game calls it once, at start-up).
    void Reserve(std::uint64_t budget, int columns = MaxColumns);
    // Begins a search; a board that is solved, or that no column can ever sort, is decided at once.
    // Throws std::invalid_argument on a board outside the packed form (too many columns, figures or kinds).
    void Start(const Board& board, std::uint64_t budget);
    // Expands states until the search ends, `maxExpansions` states are expanded or the clock passes
    // `deadline`; true when the search has ended (then Result holds the answer).
    bool Run(std::uint64_t maxExpansions, Clock::time_point deadline = Clock::time_point::max());
    bool Done() const { return _done; }
    // Valid once Done; the moves use the level's column indices.
    const SolveResult& Result() const { return _result; }
    // Bytes held by the search buffers.
    std::size_t ReservedBytes() const;

private:
    struct Node {
        std::uint32_t parent;
        std::uint16_t g;
        std::uint8_t h;
        std::uint8_t from : 5; // positions in the parent's canonical order
        std::uint8_t closed : 1;
        std::uint8_t to;
    };
    // One entry of an open-list bucket; buckets are singly linked lists in one pooled array.
    struct Entry {
        std::uint32_t node;
        std::uint32_t next;
    };
    // Positions group the columns by capacity; columns of one group are interchangeable.
    struct Layout {
        int count = 0;
        int groups = 0;
        std::array<int, MaxColumns> order{}; // position -> level index before canonical sorting
        std::array<int, MaxColumns> capacity{};
        std::array<int, MaxColumns> group{};
        std::array<int, MaxColumns + 1> groupStart{};
        std::array<int, KindCount> kindTotal{};
    };

    // A state made by expanding another, before it is looked up.
    struct Child {
        std::uint64_t hash;
        std::uint8_t from;
        std::uint8_t to;
        std::uint8_t h;
    };

    std::uint32_t Find(const std::uint64_t* words, std::uint64_t hash) const;
    void Insert(std::uint32_t index, std::uint64_t hash);
    void Grow();
    void ReserveChildren();
    bool Push(std::uint32_t index);
    std::uint32_t PopLowest();
    std::uint64_t HashOf(const std::uint64_t* words) const;
    void Finish(SolveStatus status);
    void BuildPath(std::uint32_t goal);

    Layout _layout;
    std::uint64_t _budget = 0;
    int _wordsPerState = 0;
    std::vector<std::uint64_t> _states;
    std::vector<Node> _nodes;
    // Open addressing: generation << 32 | state index; an entry of another generation is empty.
    std::vector<std::uint64_t> _table;
    std::uint32_t _tableGeneration = 0;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _heads; // bucket key -> first entry
    std::vector<Child> _children;      // of the state being expanded
    std::vector<std::uint64_t> _childWords;
    std::uint32_t _freeEntry = 0;
    std::size_t _lowestBucket = 0;
    bool _done = true;
    SolveResult _result;
    Board _start;
    Board _replay;
    std::vector<std::pair<int, int>> _path;
};

// One-shot form for callers that prove a single board.
SolveResult Solve(const Board& board, std::uint64_t budget = Solver::DefaultBudget);

} // namespace solver
