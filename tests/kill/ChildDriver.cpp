/*
 * Runs another program as a child process and talks to it over pipes, one line per request and one
 * JSON line per reply. Post writes to the child's stdin; Pump reads what stdout and stderr offer
 * and splits it into two line lists, from which Send takes replies and which WaitForErrorLine
 * searches. Kill and Finish both drain the pipes before reaping the child, so its last output is
 * kept. A closed descriptor and a reaped child are both marked by -1.
 */
#include "ChildDriver.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gs::kill {

namespace {

constexpr int SilenceLimitMs = 60'000;

std::runtime_error Errno(const std::string& what)
{
    return std::runtime_error(what + ": " + std::strerror(errno));
}

void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

ChildDriver::ChildDriver(const std::string& program, const std::vector<std::string>& args)
{
    int in[2];
    int out[2];
    int err[2];
    // Close-on-exec keeps the raw pipe ends out of the started program; the dup2 copies on 0, 1
    // and 2 do not inherit the flag and stay open.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        throw Errno("pipe");
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    _pid = ::fork();
    if (_pid < 0) {
        throw Errno("fork");
    }
    if (_pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    _in = in[1];
    _out = out[0];
    _err = err[0];
    // A child that died must not take this process with it on the next write.
    ::signal(SIGPIPE, SIG_IGN);
}

ChildDriver::~ChildDriver()
{
    if (_pid > 0) {
        Kill();
    }
    CloseFd(_in);
    CloseFd(_out);
    CloseFd(_err);
}

void ChildDriver::Post(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(_in, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Errno("writing \"" + line + "\" to the driver");
        }
        done += static_cast<std::size_t>(written);
    }
}

bool ChildDriver::WaitForErrorLine(std::size_t from, std::string_view text, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (std::size_t i = from; i < _errorLines.size(); ++i) {
            if (_errorLines[i].find(text) != std::string::npos) {
                return true;
            }
        }
        // Lines seen so far are not searched again, and the wait below is recomputed from the
        // fixed deadline, so steady unrelated output cannot extend it.
        from = _errorLines.size();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return false;
        }
        try {
            if (!Pump(static_cast<int>(left))) {
                return false;
            }
        } catch (const std::runtime_error&) {
            return false; // silent all that time
        }
    }
}

// Takes the oldest stdout line not yet taken, so a line answering an earlier Post would be
// returned here first.
nlohmann::json ChildDriver::Send(const std::string& line)
{
    Post(line);
    while (_outTaken == _outLines.size()) {
        if (!Pump(SilenceLimitMs) && _outTaken == _outLines.size()) {
            throw std::runtime_error("the driver ended without answering \"" + line + "\"");
        }
    }
    return nlohmann::json::parse(_outLines[_outTaken++]);
}

// Does one round of poll and at most one read per pipe. Returns false once both pipes are closed
// and true otherwise, even after an interrupted poll; throws when nothing arrives in time.
bool ChildDriver::Pump(int timeoutMs)
{
    pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    if (_out < 0 && _err < 0) {
        return false;
    }
    const int ready = ::poll(fds, 2, timeoutMs);
    if (ready < 0) {
        if (errno == EINTR) {
            return true;
        }
        throw Errno("poll");
    }
    if (ready == 0) {
        throw std::runtime_error("the driver said nothing for " + std::to_string(timeoutMs / 1000) + " s");
    }
    char chunk[16 * 1024];
    int* owners[2] = {&_out, &_err};
    std::string* buffers[2] = {&_outBuffer, &_errBuffer};
    std::vector<std::string>* lines[2] = {&_outLines, &_errorLines};
    for (int i = 0; i < 2; ++i) {
        // A hang-up can come with unread data, so the pipe is still read then and closed only when
        // read returns 0 or fails.
        if (*owners[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        const ssize_t got = ::read(*owners[i], chunk, sizeof chunk);
        if (got > 0) {
            buffers[i]->append(chunk, static_cast<std::size_t>(got));
            TakeLines(*buffers[i], *lines[i]);
        } else if (got == 0 || errno != EINTR) {
            CloseFd(*owners[i]);
        }
    }
    return _out >= 0 || _err >= 0;
}

// An unfinished line stays in the buffer for the next read: "a\nb\nc" yields a and b and keeps c.
void ChildDriver::TakeLines(std::string& buffer, std::vector<std::string>& lines)
{
    for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
        lines.push_back(buffer.substr(0, end));
        buffer.erase(0, end + 1);
    }
}

void ChildDriver::Kill()
{
    if (_pid <= 0) {
        return;
    }
    ::kill(_pid, SIGKILL);
    CloseFd(_in);
    // Everything the child wrote before it died is still in the pipes.
    while (Pump(SilenceLimitMs)) {
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
}

int ChildDriver::Finish()
{
    CloseFd(_in);
    while (Pump(SilenceLimitMs)) {
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    // A child ended by a signal gives 128 plus the signal number, so SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace gs::kill
