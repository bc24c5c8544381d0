// The board of the level being played, kept in the preference store under "LevelBoard" beside the player's record,
// so that a restart, a reload or a killed run opens the level where it was left, step history and all.
#pragma once

#include <board/Board.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Game::Level {

class LevelView;

class LevelBoardStore {
public:
    static constexpr std::string_view Key = "LevelBoard";

    // What is kept: the level, a digest of the board the level file lays out, the aids used on it, the board.
    struct Saved {
        int level = 0;
        std::string digest;
        int stepBacks = 0;
        int addedPillars = 0;
        solver::Board board;
    };

    // The digest of a laid-out start board: columns, segments, kinds and hidden figures.
    static std::string Digest(const solver::Board& start);

    static std::string Write(const Saved& saved);
    // Nothing, with the reason in `why`, for a text this class does not write or whose step history does not take
    // back on its board.
    static std::optional<Saved> Read(std::string_view text, std::string* why);

    // Keeps the level view's board (when it plays a level that resumes) and flushes the store.
    static void Save(const LevelView& view);
    // Drops the kept board (a reset, a finished level) and flushes the store; nothing when none is kept.
    static void Forget();

    // The kept board of `level` whose start has `digest`, or nothing. A kept board that is damaged, of another level
    // or of a changed level file is dropped with one warning line.
    static std::optional<Saved> Take(int level, std::string_view digest);
};

} // namespace Game::Level
