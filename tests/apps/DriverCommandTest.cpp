/*
 * Checks the text commands that drive the game, first in the parser alone and then through the
 * headless driver. CommandParser turns a line into a name and arguments or into an error text, and
 * the driver runs the line and answers with one line of JSON. Settings come first: the game starts
 * with the first command that needs it, such as frames, and some settings are accepted just before
 * or just after that point. A refused line leaves the driver usable, so several tests send one
 * driver many bad lines in a row.
 */
#include "CommandParser.hpp"
#include "Driver.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using gs::app::Command;
using gs::app::CommandParser;

TEST(DriverCommandTest, ParsesEveryCommandAndRefusesMalformedLines)
{
    // A line has three possible outcomes: a command, an error, or neither. Blank lines and
    // comments give neither, so a missing command alone does not mean a malformed line.
    struct Case {
        const char* line;
        const char* name;  // nullptr: no command
        const char* error; // part of the error text, nullptr: no error
        std::size_t args;
    };
    const Case cases[] = {
        {"frames 10", "frames", nullptr, 1},
        {"  seconds 1.5  ", "seconds", nullptr, 1},
        {"tap 540 960", "tap", nullptr, 2},
        {"tap-column 2", "tap-column", nullptr, 1},
        {"click GamePlayHudView/_stepBackButton", "click", nullptr, 1},
        {"state", "state", nullptr, 0},
        {"ad complete", "ad", nullptr, 1},
        {"set verify.message two words", "set", nullptr, 2},
        {"quit", "quit", nullptr, 0},
        {"", nullptr, nullptr, 0},
        {"   ", nullptr, nullptr, 0},
        {"# a comment", nullptr, nullptr, 0},
        {"jump 3", nullptr, "unknown command \"jump\"", 0},
        {"frames", nullptr, "frames needs 1 argument, got 0", 0},
        {"frames -1", nullptr, "whole number", 0},
        {"frames 2.5", nullptr, "whole number", 0},
        {"frames 99999999999", nullptr, "whole number", 0},
        {"seconds nan", nullptr, "needs a number", 0},
        {"seconds 166666.6", "seconds", nullptr, 1},
        {"seconds 1e7", nullptr, "seconds needs a number of seconds from 0 to 166666, got \"1e7\"", 0},
        {"seconds -100", nullptr, "seconds needs a number of seconds from 0 to 166666", 0},
        {"seconds -0.001", nullptr, "from 0", 0},
        {"tap 10", nullptr, "tap needs 2 arguments", 0},
        {"tap x 10", nullptr, "needs a number", 0},
        {"tap-column one", nullptr, "whole number", 0},
        {"state now", nullptr, "state needs 0 arguments", 0},
        {"set seed", nullptr, "set needs 2 arguments", 0},
    };
    const CommandParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        std::optional<Command> command = parser.Parse(c.line, error);
        if (c.name != nullptr) {
            ASSERT_TRUE(command.has_value()) << error;
            EXPECT_EQ(command->name, c.name);
            EXPECT_EQ(command->args.size(), c.args);
        } else {
            EXPECT_FALSE(command.has_value());
        }
        if (c.error != nullptr) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(error.empty()) << error;
        }
    }
    std::string error;
    // The last argument of set takes the rest of the line with its spaces, which is why the table
    // counts two arguments here and not three.
    EXPECT_EQ(parser.Parse("set verify.message two words", error)->args[1], "two words");
}

TEST(DriverTest, AMalformedLineIsAnErrorNamingTheLineAndTheDriverGoesOn)
{
    gs::cli::Driver driver;
    std::istringstream script("set seed 5\n\nframes x\n# note\nbogus\nframes 2\nquit\nframes 1\n");
    std::ostringstream out;
    // The result is 1 although two lines fail, so it marks a failed script and does not count
    // errors. Reaching quit afterwards does not clear it.
    EXPECT_EQ(driver.Run(script, out), 1);
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> results;
    for (std::string line; std::getline(lines, line);) {
        results.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(results.size(), 5u) << "blank and comment lines give nothing; nothing runs after quit";
    EXPECT_TRUE(results[0]["ok"]);
    EXPECT_FALSE(results[1]["ok"]);
    EXPECT_EQ(results[1]["line"], 3);
    EXPECT_EQ(results[1]["text"], "frames x");
    EXPECT_EQ(results[2]["line"], 5);
    EXPECT_TRUE(results[3]["ok"]);
    // The refused "frames x" ran no frame, so the two frames asked for here are the first two.
    EXPECT_EQ(results[3]["frame"], 2);
    EXPECT_EQ(results[4]["command"], "quit");
}

TEST(DriverTest, AHugeLineIsEchoedOnlyInPart)
{
    gs::cli::Driver driver;
    const std::string huge(10'000'000, '7');
    for (const std::string& line : {"frames " + huge, "seconds " + huge, "bogus" + huge, "set seed " + huge,
                                    "set screen " + huge + "x1", "set special-layout " + huge}) {
        const std::string printed = driver.Execute(line);
        // Cut to 300 characters, so a failure does not print ten million digits.
        SCOPED_TRACE(printed.substr(0, 300));
        EXPECT_LT(printed.size(), 1500u) << "the line, its text and its error each echo a few hundred bytes";
        const nlohmann::json result = nlohmann::json::parse(printed);
        EXPECT_FALSE(result["ok"]);
        // The shortened echo ends with the full length of the line in bytes, so the reader can
        // tell how much was left out.
        EXPECT_NE(result["text"].get<std::string>().find("... (" + std::to_string(line.size()) + " bytes)"),
                  std::string::npos);
    }
    // A cut never splits a character: the echo stays valid UTF-8 (the JSON line above would not parse otherwise).
    EXPECT_EQ(gs::app::CommandParser::Echo(std::string(199, 'a') + "关关", 200),
              std::string(199, 'a') + "... (205 bytes)");
}

TEST(DriverTest, NumbersInSettingsAreWholeAndBounded)
{
    gs::cli::Driver driver;
    for (const char* line :
         {"set seed -1", "set seed 4294967296", "set seed 5x", "set screen 0x10", "set screen 16385x10",
          "set screen 10x2147483648", "set screen 10x20x", "set screen x10"}) {
        EXPECT_FALSE(nlohmann::json::parse(driver.Execute(line))["ok"]) << line;
    }
    // The seeds are the two ends of an unsigned 32-bit number, and 16384 is the largest screen
    // side taken; the list above goes one past each.
    for (const char* line : {"set seed 0", "set seed 4294967295", "set screen 16384x1", "set screen 1080x1920"}) {
        EXPECT_TRUE(nlohmann::json::parse(driver.Execute(line))["ok"]) << line;
    }
    // Starts the game, because special-layout is refused while there is no configuration.
    EXPECT_TRUE(nlohmann::json::parse(driver.Execute("frames 1"))["ok"]);
    // "1e3" would be 1000 and within range, but just plain digits count as a level number. 1000001
    // is one past the upper bound.
    for (const char* layout : {"0", "1e3", "1000001", "12abc"}) {
        const nlohmann::json result =
            nlohmann::json::parse(driver.Execute(std::string("set special-layout ") + layout));
        EXPECT_EQ(result["error"],
                  std::string("special-layout needs a level number from 1 to 1000000, got \"") + layout + "\"");
    }
}

TEST(DriverTest, BadSettingsAreRefusedAndTheDataDirOnlyBeforeStart)
{
    gs::cli::Driver driver;
    EXPECT_FALSE(nlohmann::json::parse(driver.Execute("set screen 10by20"))["ok"]);
    EXPECT_FALSE(nlohmann::json::parse(driver.Execute("set colour blue"))["ok"]);
    // Impossible days and days past what the clock holds are refused, never rolled over or overflowed.
    for (const char* date : {"2026-13-01", "2026-3", "2026-03-02x", "tomorrow", "2026-02-31", "2026-04-31",
                             "2027-02-29", "9999-12-31", "2262-04-12", "0-01-01", "1677-09-01"}) {
        const auto result = nlohmann::json::parse(driver.Execute(std::string("set date ") + date));
        EXPECT_FALSE(result["ok"]) << date;
    }
    // Leap days pass in 2028 and in 2000, a century year divisible by 400, while 2027 has none.
    // The first and last years lie just inside what signed 64-bit nanoseconds since 1970 can hold.
    for (const char* date : {"2026-03-02", "2028-02-29", "2000-02-29", "2262-04-09", "1677-09-24"}) {
        EXPECT_TRUE(nlohmann::json::parse(driver.Execute(std::string("set date ") + date))["ok"]) << date;
    }
    // Sets an ordinary day again, since the loop above left the clock's date in 1677 and the game
    // starts below.
    EXPECT_TRUE(nlohmann::json::parse(driver.Execute("set date 2026-03-02"))["ok"]);
    EXPECT_FALSE(nlohmann::json::parse(driver.Execute("set special-layout 3"))["ok"]) << "no configuration yet";
    EXPECT_EQ(driver.GetRuntime(), nullptr) << "set does not start the game";
    EXPECT_TRUE(nlohmann::json::parse(driver.Execute("frames 1"))["ok"]);
    const nlohmann::json late = nlohmann::json::parse(driver.Execute("set data-dir /tmp/gs-unused"));
    EXPECT_FALSE(late["ok"]);
    EXPECT_EQ(late["error"], "data-dir can only be set before the game starts");
}

} // namespace

namespace {

TEST(CommandLanguageTest, BothFrontsReadTheSameWordsAndAFrontMayAddItsOwn)
{
    gs::cli::Driver driver;
    // The count starts from zero and the command starts the game itself, so the lines below look
    // for their nodes in a running game.
    EXPECT_EQ(nlohmann::json::parse(driver.Execute("wait 3"))["frame"], 3) << "wait is frames by its desktop name";
    const nlohmann::json missing = nlohmann::json::parse(driver.Execute("show NoSuchView/button"));
    EXPECT_FALSE(missing["ok"]);
    EXPECT_EQ(missing["error"], "no node at NoSuchView/button");
    EXPECT_FALSE(nlohmann::json::parse(driver.Execute("mouse-click NoSuchView/button"))["ok"]);
    EXPECT_FALSE(nlohmann::json::parse(driver.Execute("shot a.png"))["ok"]) << "pictures are the desktop's own word";

    gs::app::CommandParser desktop;
    // Rest makes one argument of whatever follows the word, so a path with a space in it stays
    // whole. The word is added to this parser alone, and the driver above goes on refusing it.
    desktop.Add("shot", {gs::app::ArgKind::Rest});
    std::string error;
    const std::optional<gs::app::Command> shot = desktop.Parse("shot /tmp/a folder/b.png", error);
    ASSERT_TRUE(shot.has_value()) << error;
    EXPECT_EQ(shot->args.at(0), "/tmp/a folder/b.png");
}

} // namespace
