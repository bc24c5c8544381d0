/*
 * Splits a script line on white space, finds the first word in a table of signatures and checks
 * the number and range of the arguments. The arguments stay text in the Command; an action
 * converts them later with IntArg or NumberArg, which do no checking and rely on Parse having done
 * it. Add changes the table, so a front's words pass through the same checks as the shared ones.
 */
#include "CommandParser.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace gs::app {

namespace {

// True only if the whole text is a number that fits: "", "+5", "5x" and an overflowing value fail,
// while "-5" passes. Callers apply their own range.
bool ParseInt(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // On empty text strtod stops where it began, which is also the end, so emptiness needs its own
    // test. isfinite turns away "inf", "nan" and overflows such as "1e999".
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

} // namespace

std::string CommandParser::Echo(std::string_view text, std::size_t length)
{
    if (text.size() <= length) {
        return std::string(text);
    }
    // If a three-byte character fills bytes 199 to 201 and the length is 200, byte 200 is a
    // continuation byte and the cut moves back to 199. The note about the full size is added on
    // top of `length`.
    std::size_t cut = length;
    // Back to the first byte of a UTF-8 sequence, so the echo stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// On false, `value` may already hold a number that was out of range, so use it only after true.
bool CommandParser::ReadWhole(std::string_view text, long long low, long long high, long long& value)
{
    return ParseInt(std::string(text), value) && value >= low && value <= high;
}

CommandParser::CommandParser()
    : _signatures{
          {"frames", {ArgKind::Count}},
          {"wait", {ArgKind::Count}},
          {"seconds", {ArgKind::Seconds}},
          {"tap", {ArgKind::Number, ArgKind::Number}},
          {"tap-column", {ArgKind::Int}},
          {"click", {ArgKind::Word}},
          {"mouse-click", {ArgKind::Word}},
          {"show", {ArgKind::Word}},
          {"node", {ArgKind::Word}},
          {"state", {}},
          {"prefs", {}},
          {"log", {}},
          {"ad", {ArgKind::Word}},
          {"set", {ArgKind::Word, ArgKind::Rest}},
          {"quit", {}},
      }
{
}

// Replaces in place, keeping one signature per name; a second one would make Parse and Knows
// depend on the order of the table.
void CommandParser::Add(std::string name, std::vector<ArgKind> args)
{
    for (Signature& signature : _signatures) {
        if (signature.name == name) {
            signature.args = std::move(args);
            return;
        }
    }
    _signatures.push_back({std::move(name), std::move(args)});
}

bool CommandParser::Knows(std::string_view name) const
{
    for (const Signature& signature : _signatures) {
        if (signature.name == name) {
            return true;
        }
    }
    return false;
}

std::optional<Command> CommandParser::Parse(std::string_view line, std::string& error) const
{
    // Cleared first because an empty error with no command is how the caller recognises a blank
    // line or a comment. A '#' counts only at the start of the first word; later in the line it is
    // an ordinary argument.
    error.clear();
    std::istringstream words{std::string(line)};
    Command command;
    if (!(words >> command.name) || command.name[0] == '#') {
        return std::nullopt;
    }
    std::string word;
    while (words >> word) {
        command.args.push_back(word);
    }
    const Signature* signature = nullptr;
    for (const Signature& candidate : _signatures) {
        if (command.name == candidate.name) {
            signature = &candidate;
        }
    }
    if (signature == nullptr) {
        error = "unknown command \"" + Echo(command.name) + "\"";
        return std::nullopt;
    }
    const bool rest = !signature->args.empty() && signature->args.back() == ArgKind::Rest;
    if (rest) {
        // The last argument takes the rest of the line, blanks included.
        const std::size_t fixed = signature->args.size() - 1;
        if (command.args.size() <= fixed) {
            error = command.name + " needs " + std::to_string(signature->args.size()) + " arguments";
            return std::nullopt;
        }
        std::string joined = command.args[fixed];
        for (std::size_t i = fixed + 1; i < command.args.size(); ++i) {
            joined += " " + command.args[i];
        }
        // After this the arguments match the signature in number, as they do past the exact count
        // check below, so the loop can index both with `i`.
        command.args.resize(fixed + 1);
        command.args[fixed] = joined;
    } else if (command.args.size() != signature->args.size()) {
        error = command.name + " needs " + std::to_string(signature->args.size()) + " argument" +
                (signature->args.size() == 1 ? "" : "s") + ", got " + std::to_string(command.args.size());
        return std::nullopt;
    }
    for (std::size_t i = 0; i < signature->args.size(); ++i) {
        const std::string& arg = command.args[i];
        long long integer = 0;
        double number = 0.0;
        switch (signature->args[i]) {
        case ArgKind::Count:
            if (!ParseInt(arg, integer) || integer < 0 || integer > MaxFrames) {
                error = command.name + " needs a whole number from 0 to " + std::to_string(MaxFrames) + ", got \"" +
                        Echo(arg) + "\"";
                return std::nullopt;
            }
            break;
        case ArgKind::Seconds:
            // The same cap as a count of frames, and no negative time.
            if (!ParseNumber(arg, number) || number < 0.0 || std::lround(number * FramesPerSecond) > MaxFrames) {
                error = command.name + " needs a number of seconds from 0 to " +
                        std::to_string(MaxFrames / FramesPerSecond) + ", got \"" + Echo(arg) + "\"";
                return std::nullopt;
            }
            break;
        case ArgKind::Int:
            // The bound keeps the value well inside an int for IntArg's cast.
            if (!ParseInt(arg, integer) || integer < -1'000'000 || integer > 1'000'000) {
                error = command.name + " needs a whole number, got \"" + Echo(arg) + "\"";
                return std::nullopt;
            }
            break;
        case ArgKind::Number:
            if (!ParseNumber(arg, number) || std::fabs(number) > 1e7) {
                error = command.name + " needs a number, got \"" + Echo(arg) + "\"";
                return std::nullopt;
            }
            break;
        case ArgKind::Word:
        case ArgKind::Rest:
            break;
        }
    }
    return command;
}

// Meant for arguments Parse accepted as Count or Int; other text would give 0 or its leading
// digits. A missing index throws std::out_of_range.
int Command::IntArg(std::size_t i) const
{
    return static_cast<int>(std::strtoll(args.at(i).c_str(), nullptr, 10));
}

double Command::NumberArg(std::size_t i) const
{
    return std::strtod(args.at(i).c_str(), nullptr);
}

} // namespace gs::app
