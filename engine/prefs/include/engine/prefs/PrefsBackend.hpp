// Where a preference store lives between runs: a file, browser storage or plain memory.
#pragma once

#include <engine/prefs/PrefsEntries.hpp>

#include <string>

namespace engine {

class PrefsBackend {
public:
    PrefsBackend() = default;
    PrefsBackend(const PrefsBackend&) = delete;
    PrefsBackend& operator=(const PrefsBackend&) = delete;
    virtual ~PrefsBackend() = default;

    // A missing store reads as empty; an unreadable one is logged, kept aside and also reads as empty.
    virtual PrefsEntries Load() = 0;
    // Replaces the stored entries as one unit; on false an error line was written and the old store survives.
    virtual bool Store(const PrefsEntries& entries) = 0;
    // Names the place in log lines (a file path, a storage key).
    virtual std::string Describe() const = 0;
};

} // namespace engine
