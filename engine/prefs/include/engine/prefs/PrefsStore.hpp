// The key-value preference store the game reads and writes; changes reach storage only through Save.
#pragma once

#include <engine/core/Object.hpp>
#include <engine/prefs/PrefsBackend.hpp>
#include <engine/prefs/PrefsEntries.hpp>
#include <engine/prefs/PrefsProblem.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsStore : public Object {
public:
    // A loaded string longer than this is copied aside and dropped: no key the game knows comes near it, and
    // every save would write it again.
    static constexpr std::size_t MaxLoadedStringBytes = 64 * 1024;

    // Loads the back end's entries at once.
    explicit PrefsStore(std::unique_ptr<PrefsBackend> backend);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key has one type: a getter of another type than the key holds returns its default, and a
    // setter of another type replaces both value and type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Keys and strings must be valid UTF-8; anything else is refused with an error line.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to the back end; false (with an error line) keeps the in-memory values.
    bool Save();
    // From now on Save writes nothing and returns false: what is stored must survive this run (a damaged value
    // that could not be copied aside). Logs the reason once and notes SaveFailed.
    void StopSaving(std::string_view reason);
    bool SavingStopped() const { return _savingStopped; }

    // Keeps a copy of the key's current value beside the store (PrefsBackend::KeepAside); nothing when it has none.
    std::optional<std::string> KeepAside(std::string_view key);

    // True the first time this run it is asked about the key's current value (and for an absent key): a reader
    // that finds a fault in a stored value reports it, and keeps it aside, once however often it reads it.
    bool FirstSightOf(std::string_view key);

    // Notes a problem the player should hear about (the game's own, like a damaged record it kept aside).
    void NoteProblem(PrefsProblem problem);
    // The problems the store, its back end and the game noted since the last call; each kind once per run.
    std::vector<PrefsProblem> TakeProblems();

    const PrefsEntries& Entries() const { return _entries; }
    PrefsBackend& Backend() { return *_backend; }

    // The store the run installs in the current engine context (EngineContext::Install); Current throws
    // std::logic_error when none is installed.
    static PrefsStore& Current();
    // The same: the running store, or a std::logic_error naming what is missing.
    static PrefsStore& Require();
    static bool HasCurrent();

private:
    bool AcceptKey(std::string_view key, std::string_view setter) const;
    void DropOversizedStrings();

    std::unique_ptr<PrefsBackend> _backend;
    PrefsEntries _entries;
    bool _savingStopped = false;
    // The value of each key when FirstSightOf last saw it.
    std::map<std::string, PrefsValue, std::less<>> _seen;
    std::vector<PrefsProblem> _pending;
    unsigned _noted = 0;
};

} // namespace engine
