/*
 * Forwards messages to the engine log; a single flag, on at start, holds back Info alone, while
 * warnings, errors and exceptions pass regardless.
 */
#include "game/logger/Log.hpp"

#include <engine/base/EngineLog.hpp>

namespace Game {
namespace {
bool logsEnabled = true;
}

bool Log::IsLogsEnabled()
{
    return logsEnabled;
}

void Log::SetIsLogsEnabled(bool enabled)
{
    logsEnabled = enabled;
}

void Log::Info(std::string_view message)
{
    // The caller has already built the message, so switching logs off saves only the output.
    if (logsEnabled) {
        engine::EngineLog::Info(message);
    }
}

void Log::Warning(std::string_view message)
{
    engine::EngineLog::Warning(message);
}

void Log::Error(std::string_view error)
{
    engine::EngineLog::Error(error);
}

void Log::Exception(const std::exception& exception)
{
    engine::EngineLog::Exception(exception);
}

void Log::Exception(std::exception_ptr exception)
{
    engine::EngineLog::Exception(exception);
}

} // namespace Game
