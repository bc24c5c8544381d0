// A back end without a file, for tests of code that uses the store; it can be told to refuse saves.
#pragma once

#include <engine/prefs/PrefsBackend.hpp>

#include <map>
#include <utility>

namespace engine {

class MemoryPrefsBackend : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(PrefsEntries stored) : _stored(std::move(stored)) {}

    PrefsEntries Load() override { return _stored; }
    bool Store(const PrefsEntries& entries) override;
    std::string Describe() const override { return "memory store"; }
    std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) override;

    // What the last successful Store left, i.e. what a restart would read.
    const PrefsEntries& Stored() const { return _stored; }
    int StoreCount() const { return _storeCount; }
    // The copies KeepAside made, by the place it reported.
    const std::map<std::string, std::string>& KeptAside() const { return _keptAside; }
    void SetFailStores(bool fail) { _failStores = fail; }
    // KeepAside then makes no copy, as on a full disk.
    void SetFailKeepAside(bool fail) { _failKeepAside = fail; }

private:
    PrefsEntries _stored;
    std::map<std::string, std::string> _keptAside;
    int _storeCount = 0;
    bool _failStores = false;
    bool _failKeepAside = false;
};

} // namespace engine
