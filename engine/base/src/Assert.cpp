#include "engine/base/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void AbortWithMessage(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

// Process-wide: a failed invariant is reported the same way in every run.
AssertHandler g_handler = AbortWithMessage;

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    const AssertHandler previous = g_handler;
    g_handler = handler != nullptr ? handler : AbortWithMessage;
    return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line)
{
    g_handler(condition, message, file, line);
}

} // namespace engine
