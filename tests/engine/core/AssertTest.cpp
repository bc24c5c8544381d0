/*
 * Checks that a failed GS_ASSERT passes its condition text, message and line to the installed
 * handler, and that the default handler aborts. The fixture installs a recording handler and
 * restores the previous one afterwards. Builds without asserts take the other branches, where the
 * condition is not evaluated at all.
 */
#include <engine/base/Assert.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Failure {
    int count = 0;
    std::string condition;
    std::string message;
    int line = 0;
};
// Global because the recording handler is a plain function with no object to write to.
Failure g_failure;

void Record(const char* condition, const char* message, const char* /*file*/, int line)
{
    ++g_failure.count;
    g_failure.condition = condition;
    g_failure.message = message;
    g_failure.line = line;
}

class AssertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have recorded.
        g_failure = {};
        _previous = engine::SetAssertHandler(Record);
    }
    void TearDown() override { engine::SetAssertHandler(_previous); }

private:
    engine::AssertHandler _previous = nullptr;
};

TEST_F(AssertTest, AFailedInvariantReachesTheHandlerWithItsTextMessageAndLine)
{
    int evaluated = 0;
    GS_ASSERT(++evaluated == 1, "holds");
    // This must stay directly above the assert it describes: a line inserted between them would
    // make the expected number wrong.
    const int line = __LINE__ + 1;
    GS_ASSERT(evaluated == 2, "counted once");
#if GS_ASSERTS_ENABLED
    EXPECT_EQ(evaluated, 1) << "the condition is evaluated once";
    EXPECT_EQ(g_failure.count, 1);
    EXPECT_EQ(g_failure.condition, "evaluated == 2");
    EXPECT_EQ(g_failure.message, "counted once");
    EXPECT_EQ(g_failure.line, line);
#else
    EXPECT_EQ(evaluated, 0) << "a release build evaluates nothing";
    EXPECT_EQ(g_failure.count, 0);
    // Keeps the variable used in builds where nothing compares it.
    static_cast<void>(line);
#endif
}

TEST(AssertDeathTest, TheDefaultHandlerAbortsWithTheMessage)
{
#if GS_ASSERTS_ENABLED && !defined(__EMSCRIPTEN__)
    EXPECT_DEATH(GS_ASSERT(1 + 1 == 3, "arithmetic broke"), "assertion failed: arithmetic broke");
#else
    GTEST_SKIP() << "asserts are compiled out or death tests cannot run here";
#endif
}

} // namespace
