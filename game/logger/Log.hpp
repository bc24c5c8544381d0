// The game's four log levels on the engine log; information lines can be switched off.
#pragma once

#include <exception>
#include <string_view>

namespace Game {

class Log {
public:
    static bool IsLogsEnabled();
    static void SetIsLogsEnabled(bool enabled);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view error);
    static void Exception(const std::exception& exception);
    static void Exception(std::exception_ptr exception);
};

} // namespace Game
