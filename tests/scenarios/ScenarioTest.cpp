// Runs every driver script in scripts/ through the headless driver and checks its expectation lines:
//   expect /json/pointer VALUE   the previous command's result holds VALUE (JSON) there
//   expect-log TEXT              the previous "log" result holds a line with exactly TEXT
//   restart                      a new driver, as a new process would start (after quit, only this runs)
// "$DATA" in a line is a data folder of the script's own, the same for every driver of the script.
#include "Driver.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<std::string> Scripts()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GS_SCENARIO_DIR)) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioTest, MeetsItsExpectations)
{
    std::ifstream in(std::string(GS_SCENARIO_DIR) + "/" + GetParam() + ".txt");
    ASSERT_TRUE(in) << GetParam();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("gs_scenario_" + GetParam() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    auto driver = std::make_unique<gs::cli::Driver>();
    nlohmann::json last;
    std::string unexpectedFailure;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        for (std::size_t at = line.find("$DATA"); at != std::string::npos; at = line.find("$DATA")) {
            line.replace(at, 5, data.string());
        }
        SCOPED_TRACE(GetParam() + ".txt:" + std::to_string(number) + ": " + line);
        if (line == "restart") {
            driver.reset();
            driver = std::make_unique<gs::cli::Driver>();
            continue;
        }
        if (driver->QuitRequested()) {
            continue;
        }
        if (line.rfind("expect-log ", 0) == 0) {
            const std::string text = line.substr(11);
            bool found = false;
            for (const auto& entry : last.value("lines", nlohmann::json::array())) {
                found = found || entry.value("text", "") == text;
            }
            EXPECT_TRUE(found) << last.dump();
            continue;
        }
        if (line.rfind("expect /ok false", 0) == 0 || line.rfind("expect /error ", 0) == 0) {
            unexpectedFailure.clear();
        }
        if (line.rfind("expect ", 0) == 0) {
            const std::string rest = line.substr(7);
            const std::size_t blank = rest.find(' ');
            ASSERT_NE(blank, std::string::npos) << "expect needs a pointer and a value";
            const nlohmann::json::json_pointer pointer(rest.substr(0, blank));
            const nlohmann::json expected = nlohmann::json::parse(rest.substr(blank + 1));
            ASSERT_TRUE(last.contains(pointer)) << last.dump();
            EXPECT_EQ(last[pointer], expected) << last.dump();
            continue;
        }
        // A command that failed must be expected to fail by the lines right after it.
        EXPECT_TRUE(unexpectedFailure.empty()) << unexpectedFailure;
        unexpectedFailure.clear();
        const std::string result = driver->Execute(line);
        if (!result.empty()) {
            last = nlohmann::json::parse(result);
            if (last.value("ok", true) == false) {
                unexpectedFailure = "line " + std::to_string(number) + " failed: " + result;
            }
        }
    }
    EXPECT_TRUE(unexpectedFailure.empty()) << unexpectedFailure;
    driver.reset();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
