// The script words both fronts read: one line split into a word and its arguments, checked against the word table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gs::app {

// Count: a whole number 0..10^7; Int: a whole number; Number: a finite number; Word: one word;
// Rest: the rest of the line, blanks included (last only).
enum class ArgKind { Count, Number, Int, Word, Rest };

struct Command {
    std::string name;
    std::vector<std::string> args;

    int IntArg(std::size_t i) const;
    double NumberArg(std::size_t i) const;
};

class CommandParser {
public:
    // Knows the words every front understands.
    CommandParser();

    // A front's own word, or its own form of a shared one (replaces the signature of the same name).
    void Add(std::string name, std::vector<ArgKind> args);
    bool Knows(std::string_view name) const;

    // Nothing for a blank line or a "#" comment. A malformed line sets `error` and yields nothing.
    std::optional<Command> Parse(std::string_view line, std::string& error) const;

private:
    struct Signature {
        std::string name;
        std::vector<ArgKind> args;
    };
    std::vector<Signature> _signatures;
};

} // namespace gs::app
