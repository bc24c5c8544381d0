// Scripts of the command language both fronts read, one command a line, and the numbers the driver then reads from
// them.
#include "FuzzInput.hpp"

#include "CommandParser.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view script = gs::fuzz::AsText(data, size);
    // Shared by all inputs of the run, so it is built once.
    static const gs::app::CommandParser parser;
    std::string error;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        // A last line without a newline has end equal to npos, and end + 1 would wrap to 0, giving
        // the same text again forever; the empty view ends the loop instead.
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);

        const auto command = parser.Parse(line, error);
        if (!command) {
            // Only blank lines and lines whose first visible character is '#' may be refused
            // silently. The comparison below works both ways: silence needs an empty error, and
            // any other refusal needs a text.
            const std::size_t first = line.find_first_not_of(" \t\r\v\f");
            const bool silent = first == std::string_view::npos || line[first] == '#';
            if (error.empty() != silent) {
                gs::fuzz::Fail(silent ? "a blank or comment line gives an error" : "a refused line gives no reason");
            }
            continue;
        }
        // The same string serves every line, so this also catches a reason left over from an
        // earlier refused line.
        if (!error.empty()) {
            gs::fuzz::Fail("an accepted line also gives an error");
        }
        // The converted numbers are dropped; the calls are here to run the conversion on arbitrary
        // arguments, including a missing first one.
        if (command->name == "frames" || command->name == "wait" || command->name == "tap-column") {
            command->IntArg(0);
        } else if (command->name == "seconds" || command->name == "tap") {
            for (std::size_t i = 0; i < command->args.size(); ++i) {
                command->NumberArg(i);
            }
        }
    }
    return 0;
}
