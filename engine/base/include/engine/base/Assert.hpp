// GS_ASSERT(condition, "message"): an invariant check with a message, on in debug and sanitizer builds (no NDEBUG,
// or GS_ENABLE_ASSERTS defined) and compiled out of release builds. A failure goes to a replaceable handler.
#pragma once

namespace engine {

// Gets the failed condition's text, the message and the place. The default writes them to stderr and aborts.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Returns the handler it replaces; nullptr puts the default back.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* condition, const char* message, const char* file, int line);

} // namespace engine

#if !defined(NDEBUG) || defined(GS_ENABLE_ASSERTS)
#define GS_ASSERTS_ENABLED 1
#define GS_ASSERT(condition, message)                                                                                  \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define GS_ASSERTS_ENABLED 0
// Unevaluated, so a condition's names still count as used.
#define GS_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
