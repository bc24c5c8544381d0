/*
 * Keeps the saved entries and the copies set aside in memory, and can be set to refuse either,
 * which lets a caller exercise the failure paths.
 */
#include "engine/prefs/MemoryPrefsBackend.hpp"

#include <engine/base/EngineLog.hpp>

namespace engine {

bool MemoryPrefsBackend::Store(const PrefsEntries& entries)
{
    if (_failStores) {
        EngineLog::Error("PrefsStore: could not save the memory store: it is set to refuse saves");
        return false;
    }
    _stored = entries;
    ++_storeCount;
    return true;
}

std::optional<std::string> MemoryPrefsBackend::KeepAside(std::string_view name, std::string_view contents)
{
    if (_failKeepAside) {
        EngineLog::Error("PrefsStore: could not keep a copy of \"" + std::string(name) +
                         "\" beside the memory store: it is set to refuse copies");
        return std::nullopt;
    }
    // Numbered from the copies already held: with none, a value named "x" goes to "memory
    // store.x.corrupt-1".
    std::string place = "memory store." + std::string(name) + ".corrupt-" + std::to_string(_keptAside.size() + 1);
    _keptAside.emplace(place, std::string(contents));
    return place;
}

} // namespace engine
