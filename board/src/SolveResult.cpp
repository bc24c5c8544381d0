/*
 * Gives the lower-case word for a solve status; a value outside the enumerators also reads as
 * "unknown".
 */
#include "board/SolveResult.hpp"

namespace solver {

std::string_view ToString(SolveStatus status)
{
    switch (status) {
    case SolveStatus::Solvable:
        return "solvable";
    case SolveStatus::Unsolvable:
        return "unsolvable";
    case SolveStatus::Unknown:
        break;
    }
    return "unknown";
}

} // namespace solver
