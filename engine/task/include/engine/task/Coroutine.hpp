// The one place coroutine support is included: std on g++/libstdc++, std::experimental on clang 14 + libc++ 14.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// Left unbalanced on purpose: clang 14 warns at every coroutine of the including file, not in this header.
#if defined(__clang__) && __has_warning("-Wdeprecated-experimental-coroutine")
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#error "no coroutine header on this toolchain"
#endif

// Handing over to the next coroutine from await_suspend needs a tail call, which WebAssembly lacks by default.
#ifndef ENGINE_CORO_SYMMETRIC_TRANSFER
#if defined(__EMSCRIPTEN__) && !defined(__wasm_tail_call__)
#define ENGINE_CORO_SYMMETRIC_TRANSFER 0
#else
#define ENGINE_CORO_SYMMETRIC_TRANSFER 1
#endif
#endif
