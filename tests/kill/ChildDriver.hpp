// The headless driver in a child process: commands go to its standard input, results come back a line each,
// and its save notices (standard error) are collected on the way. Can be killed at any moment.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace gs::kill {

class ChildDriver {
public:
    // Starts `program` with `args`; throws std::runtime_error when it cannot.
    ChildDriver(const std::string& program, const std::vector<std::string>& args);
    ~ChildDriver();
    ChildDriver(const ChildDriver&) = delete;
    ChildDriver& operator=(const ChildDriver&) = delete;

    // Writes one command and waits for its result line; throws std::runtime_error when the child dies or is silent.
    nlohmann::json Send(const std::string& line);
    // Writes one command and does not wait for it.
    void Post(const std::string& line);
    // Waits until a standard-error line from index `from` on contains `text`, at most `timeoutMs`; false when none
    // came.
    bool WaitForErrorLine(std::size_t from, std::string_view text, int timeoutMs);
    // SIGKILL, then reads whatever the child wrote before it died and reaps it.
    void Kill();
    // Closes its input and waits for it to exit; returns the exit status.
    int Finish();

    // Every standard-error line so far.
    const std::vector<std::string>& ErrorLines() const { return _errorLines; }

private:
    // Reads what is ready on either pipe; waits at most `timeoutMs`. False when both pipes are closed.
    bool Pump(int timeoutMs);
    void TakeLines(std::string& buffer, std::vector<std::string>& lines);

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    int _err = -1;
    std::string _outBuffer;
    std::string _errBuffer;
    std::vector<std::string> _outLines;
    std::vector<std::string> _errorLines;
    std::size_t _outTaken = 0;
};

} // namespace gs::kill
