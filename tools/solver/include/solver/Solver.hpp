// Shortest-solution search: A* over canonical packed states with an admissible, consistent bound.
#pragma once

#include "solver/Board.hpp"
#include "solver/SolveResult.hpp"

#include <cstdint>
#include <vector>

namespace solver {

class Solver {
public:
    static constexpr int MaxColumns = 24;
    static constexpr std::uint64_t DefaultBudget = 1'000'000;

    // budget: most distinct states kept before giving up with Unknown. Buffers are kept between calls,
    // so one Solver proving many levels stops allocating once warm.
    SolveResult Solve(const Board& board, std::uint64_t budget = DefaultBudget);

private:
    struct Node {
        std::uint32_t parent;
        std::uint16_t g;
        std::uint8_t h;
        std::uint8_t from : 5; // positions in the parent's canonical order
        std::uint8_t closed : 1;
        std::uint8_t to;
    };

    std::uint32_t Find(const std::uint64_t* words, std::uint64_t hash) const;
    void Insert(std::uint32_t index, std::uint64_t hash);
    void Grow();
    void Push(std::uint32_t index);
    std::uint64_t HashOf(const std::uint64_t* words) const;

    int _wordsPerState = 0;
    std::vector<std::uint64_t> _states;
    std::vector<Node> _nodes;
    std::vector<std::uint32_t> _table;
    std::vector<std::vector<std::uint32_t>> _buckets;
    std::size_t _lowestBucket = 0;
};

// One-shot form for callers that prove a single board.
SolveResult Solve(const Board& board, std::uint64_t budget = Solver::DefaultBudget);

} // namespace solver
