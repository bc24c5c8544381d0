// What the game knows about the board on screen: whether it can still be solved, in how many moves, and the next move.
#pragma once

#include <board/Move.hpp>

#include <cstdint>
#include <string_view>

namespace Game::Solving {

struct BoardVerdict {
    enum class Kind : std::uint8_t {
        Off,      // no level is played, or the tutorial runs
        Pending,  // the search runs over the next frames
        Solvable, // `moves` moves from here at best
        DeadEnd,  // proven: no sequence of moves solves this board
        Unknown,  // the state budget ran out; nothing is proven
    };

    Kind kind = Kind::Off;
    int moves = 0;
    // First move of a shortest solution, in column indices; valid when Solvable and moves > 0.
    solver::Move next{};
    // The next move goes onto the spare column, which needs more segments first for it to carry the whole run.
    bool nextNeedsPillar = false;
    // Not a single move is allowed on the board as it stands (known at once, without a search).
    bool noLegalMove = false;
    // The spare column can still grow (counted in the verdict).
    bool spareCanGrow = false;
    // Identifies the board the verdict is about; a new board gives a new key.
    std::uint64_t boardKey = 0;
    // Search cost of this verdict: frames with solver work and the work's total time.
    int frames = 0;
    double workMs = 0.0;
    std::uint64_t states = 0;

    bool Stuck() const { return kind == Kind::DeadEnd || noLegalMove; }
};

// "off", "pending", "solvable", "dead end", "unknown".
std::string_view ToString(BoardVerdict::Kind kind);

} // namespace Game::Solving
