// The browser store: the whole store as one JSON string under one localStorage key, written on Save. Of two tabs of
// the game one saves: the page takes a Web Locks lock before the program starts, and the tab without it saves
// nothing. Where the browser has no such locks, a tab finding the store changed by another since it last read or
// wrote it stops saving. Either way that tab says so once (PrefsProblem::HeldByAnotherGame).
#pragma once

#ifdef __EMSCRIPTEN__

#include <engine/prefs/PrefsBackend.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebPrefsBackend : public PrefsBackend {
public:
    explicit WebPrefsBackend(std::string storageKey = "glimmerstack.prefs");

    PrefsEntries Load() override;
    bool Store(const PrefsEntries& entries) override;
    std::string Describe() const override { return "localStorage \"" + _key + "\""; }
    std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) override;

private:
    // Logs the reason and notes the problem, the first time.
    void RefuseSaving(std::string_view reason);

    std::string _key;
    // The stored text as this tab last read or wrote it; none when there was none.
    std::optional<std::string> _seen;
    // Another tab saved after this one loaded: for this run the store is newer than anything this tab holds.
    bool _behind = false;
    bool _refused = false;
};

} // namespace engine

#endif
