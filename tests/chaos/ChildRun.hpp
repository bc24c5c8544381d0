// This test program started again as a child on one list of chaos actions, with a watchdog for hangs.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace gs::chaos {

struct ChildOutcome {
    enum class Kind { Passed, Fault, Sanitizer, Crash, Hang };
    Kind kind = Kind::Passed;
    std::string message;
    // The index of the action that broke a rule, or how many actions had begun when it died.
    std::size_t at = 0;
    std::string commands; // every driver command the child sent
    std::string figures;  // its counts as JSON, when it finished
};

const char* ToString(ChildOutcome::Kind kind);

// Runs `program` with `args` and the environment variable GS_CHAOS_CHILD=folder; the child writes its files in
// `folder`. A child that sends no command for `silence` is killed as hung.
ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, std::chrono::seconds silence);

} // namespace gs::chaos
