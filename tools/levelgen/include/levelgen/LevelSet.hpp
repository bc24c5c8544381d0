// The shipped level set: the hand-made first levels as they are, the rest dealt from a seed along the curve, and
// the challenge layouts. Every level is proven by the solver; boards that are unsolvable, unknown within the
// budget, or a duplicate of an earlier board are rejected, and so is a numbered level that would score below the
// level ten before it.
#pragma once

#include "levelgen/Difficulty.hpp"

#include <board/Board.hpp>
#include <board/SolveResult.hpp>
#include <board/Solver.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace levelgen {

struct BuiltLevel {
    int id = 0;
    std::string file;  // relative to the content folder
    bool kept = false; // hand-made, read from its file
    solver::Board board;
    solver::SolveResult result;
    Difficulty difficulty;

    std::string Address() const { return "Level" + std::to_string(id); }
    int Kinds() const;
};

struct Rejections {
    int undealt = 0; // the deal completed a column or had no room for its hidden figures
    int duplicate = 0;
    int unsolvable = 0;
    int unknown = 0;
    int belowFloor = 0; // scored below the level ten before
};

class LevelSet {
public:
    struct Options {
        std::uint64_t seed = 2026;
        int count = 200;
        int keep = 10;     // Level1..LevelN stay as their files hold them
        int attempts = 24; // boards dealt per level before the best one is chosen
        std::uint64_t budget = solver::Solver::DefaultBudget;
        std::string contentDir = "content";
    };

    std::vector<BuiltLevel> numbered;
    std::vector<BuiltLevel> specials;
    Rejections rejected;

    // Throws std::runtime_error naming the level when a kept file cannot be read or proven, or when no board
    // for a level passes.
    static LevelSet Build(const Options& options);
    // Content-relative path -> text: the dealt levels' files and the catalog with every level's entry.
    std::map<std::string, std::string> Files(const std::string& contentDir) const;
    // Level files in the level folders that the set no longer ships.
    std::vector<std::string> Stale(const std::string& contentDir) const;
    // Writes Files() and removes Stale().
    void Write(const std::string& contentDir) const;
    // Files that Write would change or remove; empty when the content matches the set.
    std::vector<std::string> Differences(const std::string& contentDir) const;
    // CSV, one line per level: id, file, kinds, columns, empty columns, spare, hidden, moves, branching, score, states.
    std::string Report() const;
};

} // namespace levelgen
