/*
 * Maps a verdict kind to fixed text; the returned views refer to string literals, so they never
 * dangle.
 */
#include "game/solver/BoardVerdict.hpp"

namespace Game::Solving {

std::string_view ToString(BoardVerdict::Kind kind)
{
    switch (kind) {
    case BoardVerdict::Kind::Off:
        return "off";
    case BoardVerdict::Kind::Pending:
        return "pending";
    case BoardVerdict::Kind::Solvable:
        return "solvable";
    case BoardVerdict::Kind::DeadEnd:
        return "dead end";
    case BoardVerdict::Kind::Unknown:
        break;
    }
    // A value outside the enumerators also ends here.
    return "unknown";
}

} // namespace Game::Solving
