// A test that plays a headless game through the driver's command language: Send checks that each word is taken.
#pragma once

#include "Driver.hpp"

#include <engine/core/Screen.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace gs::test {

class DriverFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        _driver.reset();
        engine::Screen::Reset();
    }

    nlohmann::json Send(const std::string& line)
    {
        nlohmann::json result = nlohmann::json::parse(_driver->Execute(line));
        EXPECT_TRUE(result.value("ok", false)) << line << ": " << result.dump();
        return result;
    }

    std::unique_ptr<gs::cli::Driver> _driver;
};

} // namespace gs::test
