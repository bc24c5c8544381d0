/*
 * Forks and executes a program, then judges how it ended from its exit status and the files it
 * left in its folder. RunChild clears old results, builds the argument and environment arrays,
 * starts the child and polls it, taking a change in the size of commands.txt as the sign of life.
 * Once the child is reaped, its fault, figures, progress and output files become one ChildOutcome.
 * The folder is the only channel for these results, so runs going on at once need separate
 * folders.
 */
#include "ChildRun.hpp"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gs::chaos {

namespace {

// A file that cannot be opened reads as an empty string, which RunChild takes to mean that the
// child never wrote it.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uintmax_t SizeOf(const std::filesystem::path& path)
{
    // The error_code overload does not throw, so polling before the child has created the file
    // just gives 0.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

const char* ToString(ChildOutcome::Kind kind)
{
    switch (kind) {
    case ChildOutcome::Kind::Passed:
        return "passed";
    case ChildOutcome::Kind::Fault:
        return "fault";
    case ChildOutcome::Kind::Sanitizer:
        return "sanitizer report";
    case ChildOutcome::Kind::Crash:
        return "crash";
    case ChildOutcome::Kind::Hang:
        return "hang";
    }
    return "?";
}

ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, std::chrono::seconds silence)
{
    const std::filesystem::path commands = folder / "commands.txt";
    const std::filesystem::path output = folder / "output.txt";
    // A folder may be used for run after run, as in shrinking; a fault.txt left from the last run
    // would be taken for this child's own.
    std::filesystem::remove(commands);
    std::filesystem::remove(folder / "fault.txt");
    std::filesystem::remove(folder / "figures.json");

    // Everything the child needs is built before the fork: with other runs' threads about, only async-signal-safe
    // calls may come between fork and exec.
    std::vector<std::string> environment{"GS_CHAOS_CHILD=" + folder.string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // An inherited GS_CHAOS_CHILD is dropped, so the child sees only the folder set above.
        if (std::string_view(*entry).rfind("GS_CHAOS_CHILD=", 0) != 0) {
            environment.emplace_back(*entry);
        }
    }
    // These pointers lead into the strings of environment, which must not change or go away before
    // execve.
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const std::string outputPath = output.string();

    const pid_t pid = ::fork();
    if (pid < 0) {
        return {ChildOutcome::Kind::Crash, "fork failed", 0, {}, {}};
    }
    if (pid == 0) {
        const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }

    int status = 0;
    std::uintmax_t lastSize = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    bool hung = false;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (const std::uintmax_t size = SizeOf(commands); size != lastSize) {
            lastSize = size;
            lastProgress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress > silence) {
            // Killing alone would leave a zombie, so the blocking waitpid that follows reaps it.
            hung = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
    }

    ChildOutcome outcome;
    outcome.commands = ReadAll(commands);
    outcome.figures = ReadAll(folder / "figures.json");
    const std::string fault = ReadAll(folder / "fault.txt");
    const std::string text = ReadAll(output);
    // The child writes one line as each action begins, so three lines mean it died in the action
    // with index 2.
    std::size_t started = 0;
    for (char c : ReadAll(folder / "progress.txt")) {
        started += c == '\n' ? 1 : 0;
    }
    outcome.at = started > 0 ? started - 1 : 0;
    const auto reportAt = [&text](const char* marker) { return text.find(marker); };
    // The order matters: a killed hang also looks like a crash by signal, and a broken rule also
    // exits with a non-zero status. The sanitizer text is looked for before the exit status, so a
    // report that did not stop the child still counts.
    if (hung) {
        outcome.kind = ChildOutcome::Kind::Hang;
        outcome.message = "no command for " + std::to_string(silence.count()) + " s";
    } else if (!fault.empty()) {
        outcome.kind = ChildOutcome::Kind::Fault;
        const std::size_t newline = fault.find('\n');
        // The first line of fault.txt is the exact index and replaces the one counted from the
        // progress lines.
        outcome.at = static_cast<std::size_t>(std::stoul(fault.substr(0, newline)));
        outcome.message = fault.substr(newline + 1);
    } else if (std::size_t at = std::min({reportAt("Sanitizer"), reportAt("runtime error:")});
               at != std::string::npos) {
        outcome.kind = ChildOutcome::Kind::Sanitizer;
        outcome.message = text.substr(at > 200 ? at - 200 : 0, 3000);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || outcome.figures.empty()) {
        outcome.kind = ChildOutcome::Kind::Crash;
        outcome.message = (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                               : "exit status " + std::to_string(WEXITSTATUS(status))) +
                          "; output ends: " + text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    }
    return outcome;
}

} // namespace gs::chaos
