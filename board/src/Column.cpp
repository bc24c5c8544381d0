/*
 * Answers from a column's figures, the last one on top, which can be lifted, which may land and
 * which hidden ones come into view.
 */
#include "board/Column.hpp"

#include <cstddef>

namespace solver {

int Column::TopRun() const
{
    if (figures.empty() || figures.back().hidden) {
        return 0;
    }
    const int kind = figures.back().kind;
    int run = 0;
    for (auto it = figures.rbegin(); it != figures.rend() && it->kind == kind && !it->hidden; ++it) {
        ++run;
    }
    return run;
}

bool Column::Accepts(int kind, int lifted) const
{
    // The lifted figures count as gone, so the one below them decides.
    const int count = Count() > lifted ? Count() - lifted : 0;
    if (capacity <= 0 || count >= capacity) {
        return false;
    }
    return count == 0 || figures[static_cast<std::size_t>(count - 1)].kind == kind;
}

void Column::RevealFromTop()
{
    if (figures.empty()) {
        return;
    }
    const int kind = figures.back().kind;
    for (auto it = figures.rbegin(); it != figures.rend(); ++it) {
        if (!it->hidden) {
            continue;
        }
        // With hidden A, hidden B, hidden A and visible A (top last), only the third is revealed.
        if (it->kind != kind) {
            break;
        }
        it->hidden = false;
    }
}

} // namespace solver
