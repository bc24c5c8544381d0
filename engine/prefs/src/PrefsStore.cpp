/*
 * Holds the preferences in memory: the constructor loads them once from the back end, getters and
 * setters work on that set alone, and Save hands the whole set back. A change without a later Save
 * therefore reaches no storage. An entry has the type it was last set with, and a getter for
 * another type returns its default. Once StopSaving has run, Save returns false without calling
 * the back end, while reading and setting go on as before. Problems noted here and in the back end
 * leave together through TakeProblems.
 */
#include "engine/prefs/PrefsStore.hpp"

#include <engine/base/EngineContext.hpp>
#include <engine/base/RequireService.hpp>

#include <engine/base/Utf8.hpp>

#include <engine/base/EngineLog.hpp>

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {
namespace {

// Null both for a missing key and for a value of another type, so GetInt on a key holding a float
// gives the default. The pointer is good until the entry is changed or erased.
template <typename T> const T* Find(const PrefsEntries& entries, std::string_view key)
{
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

// Replaces the value whatever its type was: SetString on a key that held an int leaves a string.
void Put(PrefsEntries& entries, std::string_view key, PrefsValue value)
{
    const auto found = entries.find(key);
    if (found == entries.end()) {
        entries.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

} // namespace

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : _backend(std::move(backend))
{
    if (!_backend) {
        throw std::invalid_argument("PrefsStore needs a back end");
    }
    _entries = _backend->Load();
    DropOversizedStrings();
}

// Takes out strings above the limit after a load, but only once a copy is kept elsewhere. Exactly
// MaxLoadedStringBytes is still allowed.
void PrefsStore::DropOversizedStrings()
{
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        const auto* text = std::get_if<std::string>(&entry->second);
        if (text == nullptr || text->size() <= MaxLoadedStringBytes) {
            ++entry;
            continue;
        }
        // For the log only; KeepAside gets the key as it is stored.
        const std::string key = PrintableUtf8(entry->first);
        const std::string size = std::to_string(text->size());
        if (const auto place = _backend->KeepAside(entry->first, *text)) {
            EngineLog::Warning("PrefsStore: the value of \"" + key + "\" in " + _backend->Describe() + " is " + size +
                               " bytes (at most " + std::to_string(MaxLoadedStringBytes) + " are read); kept it at " +
                               *place + " and dropped it");
            // The player hears of it: the dropped value may have been their progress.
            NoteProblem(PrefsProblem::RestoredFromDamaged);
            // erase returns the next entry, so this branch must not advance again.
            entry = _entries.erase(entry);
        } else {
            // With no copy made, the entry stays and saving stops, so the stored original is not
            // overwritten.
            StopSaving("the value of \"" + key + "\" is " + size + " bytes and could not be kept aside");
            ++entry;
        }
    }
}

PrefsStore::~PrefsStore()
{
    EngineContext::Withdraw(this);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto* value = Find<std::int32_t>(_entries, key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto* value = Find<float>(_entries, key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto* value = Find<std::string>(_entries, key);
    return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value)
{
    if (AcceptKey(key, "SetInt")) {
        Put(_entries, key, value);
    }
}

void PrefsStore::SetFloat(std::string_view key, float value)
{
    if (AcceptKey(key, "SetFloat")) {
        Put(_entries, key, value);
    }
}

// Both key and value must be valid UTF-8, because the codec writes them as JSON text. A refused
// call leaves the old value in place.
void PrefsStore::SetString(std::string_view key, std::string_view value)
{
    if (!AcceptKey(key, "SetString")) {
        return;
    }
    if (!IsValidUtf8(value)) {
        EngineLog::Error("PrefsStore: SetString of key \"" + std::string(key) + "\" refused: the value \"" +
                         PrintableUtf8(value) + "\" is not valid UTF-8");
        return;
    }
    Put(_entries, key, std::string(value));
}

bool PrefsStore::HasKey(std::string_view key) const
{
    return _entries.find(key) != _entries.end();
}

void PrefsStore::DeleteKey(std::string_view key)
{
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        _entries.erase(found);
    }
}

void PrefsStore::DeleteAll()
{
    _entries.clear();
}

// Gives the back end a copy of the value as text, with numbers converted; the entry itself stays.
// None means that the key is missing or that no copy was made.
std::optional<std::string> PrefsStore::KeepAside(std::string_view key)
{
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return std::nullopt;
    }
    const std::string text = std::visit(
        [](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return std::to_string(value);
            }
        },
        found->second);
    return _backend->KeepAside(key, text);
}

bool PrefsStore::Save()
{
    return !_savingStopped && _backend->Store(_entries);
}

// Only the first reason is logged; later calls change nothing.
void PrefsStore::StopSaving(std::string_view reason)
{
    if (_savingStopped) {
        return;
    }
    _savingStopped = true;
    EngineLog::Error("PrefsStore: " + std::string(reason) + "; this game saves nothing to " + _backend->Describe() +
                     " so that what it holds survives");
    NoteProblem(PrefsProblem::SaveFailed);
}

// Tells whether the current value of a key is new to the caller, and remembers it. For a key
// holding 5, the first call is true and the next false; after a change to 6 it is true once more.
// A missing key gives true each time and is not remembered.
bool PrefsStore::FirstSightOf(std::string_view key)
{
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return true;
    }
    const auto seen = _seen.find(key);
    if (seen == _seen.end()) {
        _seen.emplace(std::string(key), found->second);
        return true;
    }
    if (seen->second == found->second) {
        return false;
    }
    seen->second = found->second;
    return true;
}

// Keeps its own record beside the back end's, so a kind noted by both, such as SaveFailed, is
// queued once.
void PrefsStore::NoteProblem(PrefsProblem problem)
{
    const unsigned bit = 1u << static_cast<unsigned>(problem);
    if ((_noted & bit) == 0) {
        _noted |= bit;
        _pending.push_back(problem);
    }
}

// The back end's problems pass through NoteProblem, which drops kinds already reported by this
// store.
std::vector<PrefsProblem> PrefsStore::TakeProblems()
{
    for (const PrefsProblem problem : _backend->TakeProblems()) {
        NoteProblem(problem);
    }
    return std::exchange(_pending, {});
}

// The setter's name is used only in the log, to show which call was refused.
bool PrefsStore::AcceptKey(std::string_view key, std::string_view setter) const
{
    if (IsValidUtf8(key)) {
        return true;
    }
    EngineLog::Error("PrefsStore: " + std::string(setter) + " refused: the key \"" + PrintableUtf8(key) +
                     "\" is not valid UTF-8");
    return false;
}

PrefsStore& PrefsStore::Current()
{
    return Require();
}

PrefsStore& PrefsStore::Require()
{
    return RequireService(EngineContext::Current().Service<PrefsStore>(), "PrefsStore", "preference store");
}

bool PrefsStore::HasCurrent()
{
    return EngineContext::Current().Service<PrefsStore>() != nullptr;
}

} // namespace engine
