#include "board/Column.hpp"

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

bool Column::Accepts(int kind) const
{
    if (capacity <= 0 || Count() >= capacity) {
        return false;
    }
    return figures.empty() || figures.back().kind == kind;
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
        if (it->kind != kind) {
            break;
        }
        it->hidden = false;
    }
}

} // namespace solver
