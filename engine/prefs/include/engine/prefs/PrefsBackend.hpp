// Where a preference store lives between runs: a file, browser storage or plain memory.
#pragma once

#include <engine/prefs/PrefsEntries.hpp>
#include <engine/prefs/PrefsProblem.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsBackend {
public:
    PrefsBackend() = default;
    PrefsBackend(const PrefsBackend&) = delete;
    PrefsBackend& operator=(const PrefsBackend&) = delete;
    virtual ~PrefsBackend() = default;

    // A missing store reads as empty; an unreadable one is logged, kept aside and also reads as empty. One the
    // game may not read, or that could not be kept aside, is logged and left as it is, and nothing is saved over it.
    virtual PrefsEntries Load() = 0;
    // Replaces the stored entries as one unit; on false the old store survives and an error line was written
    // (for a store another game holds or one left as it is, once at the start).
    virtual bool Store(const PrefsEntries& entries) = 0;
    // Names the place in log lines (a file path, a storage key).
    virtual std::string Describe() const = 0;
    // Keeps a copy of a damaged value beside the store ("<store>.<name>.corrupt-<stamp>") before the game
    // replaces it; returns where it went, or nothing (with an error line) when no copy could be made.
    virtual std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) = 0;

    // The problems noted since the last call, each kind once per back end (a save that keeps failing is one).
    virtual std::vector<PrefsProblem> TakeProblems();

protected:
    void NoteProblem(PrefsProblem problem);

private:
    std::vector<PrefsProblem> _pending;
    unsigned _noted = 0;
};

} // namespace engine
