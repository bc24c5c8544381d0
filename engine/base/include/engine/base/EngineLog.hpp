// The engine's one log sink: every line of the engine and the game passes here with its level.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error, Exception };

// "info", "warning", "error", "exception".
std::string_view ToString(LogLevel level);

class EngineLog {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // An exception line carries the exception's type and message, then its trace when one is known.
    static void Exception(const std::exception& error, std::string_view trace = {});
    static void Exception(std::exception_ptr error, std::string_view trace = {});
    // For an exception a callback threw and the engine swallowed so that the frame goes on: the exception line,
    // then, in debug and sanitizer builds, the assert handler, so a fault in a callback stops where it happened.
    static void CallbackException(std::exception_ptr error);

    // Listeners are called in the order they were added; the id removes one. A run starts with the listeners
    // added before it; removing one takes it out of the run and of every context around it.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Echo to standard error ("[warning] text"); on by default, the headless driver and tests turn it off.
    static void SetEcho(bool on);
    static bool Echo();
};

} // namespace engine
