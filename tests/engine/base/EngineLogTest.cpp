/*
 * Checks that log lines reach listeners with their level and text, and that a listener may remove
 * itself while a line is being delivered.
 */
#include "LogCapture.hpp"

#include <engine/base/EngineLog.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using engine::EngineLog;
using engine::LogLevel;

TEST(EngineLog, KeepsTheFourLevelsApart)
{
    gs::test::LogCapture capture;
    EngineLog::Info("a");
    EngineLog::Warning("b");
    EngineLog::Error("c");
    // An exception's line carries its type name in front of its message.
    EngineLog::Exception(std::runtime_error("d"));
    const std::vector<gs::test::CapturedLine> expected = {
        {LogLevel::Info, "a"},
        {LogLevel::Warning, "b"},
        {LogLevel::Error, "c"},
        {LogLevel::Exception, "std::runtime_error: d"},
    };
    EXPECT_EQ(capture.Lines(), expected);
}

TEST(EngineLog, ListenerRemovingItselfDuringALineIsSafe)
{
    gs::test::LogCapture capture;
    int calls = 0;
    // Declared before the lambda, which reads it by reference only once a line arrives, after the
    // assignment.
    int id = 0;
    id = EngineLog::AddListener([&](LogLevel, std::string_view) {
        ++calls;
        EngineLog::RemoveListener(id);
    });
    EngineLog::Info("one");
    EngineLog::Info("two");
    EXPECT_EQ(calls, 1);
    // The other listener still hears both lines.
    EXPECT_EQ(capture.Texts().size(), 2u);
}
