// The levelcheck command: proves level files and reports one line per level plus a summary.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace solver {

class LevelCheck {
public:
    static constexpr int ExitUsage = 2;

    // args exclude the program name. Returns 0 only when every level is well formed and solvable within budget.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* Usage();
};

} // namespace solver
