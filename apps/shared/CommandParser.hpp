// The script words both fronts read: one line split into a word and its arguments, checked against the word table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gs::app {

// Count: a whole number of frames 0..MaxFrames; Seconds: a finite number of seconds, as many frames at most;
// Int: a whole number; Number: a finite number; Word: one word; Rest: the rest of the line, blanks included (last
// only).
enum class ArgKind { Count, Seconds, Number, Int, Word, Rest };

struct Command {
    std::string name;
    std::vector<std::string> args;

    int IntArg(std::size_t i) const;
    double NumberArg(std::size_t i) const;
};

class CommandParser {
public:
    // The most frames one word may let pass, however it counts them.
    static constexpr long long MaxFrames = 10'000'000;
    static constexpr int FramesPerSecond = 60;
    // An error echoes at most this many bytes of what it was given.
    static constexpr std::size_t EchoLength = 200;

    // text, cut to at most `length` bytes on a character boundary with "..." and the full length after a cut.
    static std::string Echo(std::string_view text, std::size_t length = EchoLength);
    // A whole number written in full (no sign for a count, nothing after the digits) from low to high.
    static bool ReadWhole(std::string_view text, long long low, long long high, long long& value);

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
