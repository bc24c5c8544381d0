// One line of a driver script, split into a command name and its arguments, checked against the known commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gs::cli {

struct DriverCommand {
    std::string name;
    std::vector<std::string> args;

    // Nothing for a blank line or a "#" comment. A malformed line sets `error` and yields nothing.
    static std::optional<DriverCommand> Parse(std::string_view line, std::string& error);

    int IntArg(std::size_t i) const;
    double NumberArg(std::size_t i) const;
};

} // namespace gs::cli
