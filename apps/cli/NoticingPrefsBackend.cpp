/*
 * Wraps a preferences store so that callers can learn when each write begins and when it has
 * succeeded, while loading and describing pass straight through.
 */
#include "NoticingPrefsBackend.hpp"

#include <utility>

namespace gs::cli {

NoticingPrefsBackend::NoticingPrefsBackend(std::unique_ptr<engine::PrefsBackend> inner, Listener listener,
                                           Listener begin)
    : _inner(std::move(inner)), _listener(std::move(listener)), _begin(std::move(begin))
{
}

engine::PrefsEntries NoticingPrefsBackend::Load()
{
    return _inner->Load();
}

bool NoticingPrefsBackend::Store(const engine::PrefsEntries& entries)
{
    // An empty std::function throws when called, so both callbacks are tested and either may be
    // left out.
    if (_begin) {
        _begin(entries);
    }
    if (!_inner->Store(entries)) {
        return false;
    }
    if (_listener) {
        _listener(entries);
    }
    return true;
}

std::string NoticingPrefsBackend::Describe() const
{
    return _inner->Describe();
}

} // namespace gs::cli
