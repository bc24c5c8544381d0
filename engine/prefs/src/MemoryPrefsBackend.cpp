#include "engine/prefs/MemoryPrefsBackend.hpp"

#include <engine/app/EngineLog.hpp>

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

} // namespace engine
