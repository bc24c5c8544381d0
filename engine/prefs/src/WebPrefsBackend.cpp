#ifdef __EMSCRIPTEN__

#include "engine/prefs/WebPrefsBackend.hpp"

#include "PrefsCodec.hpp"

#include <engine/base/EngineLog.hpp>

#include <emscripten.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

// Storage can be missing or refuse access (private modes throw on touch); every call guards it.
// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off

// Bytes of the UTF-8 form of the stored value, -1 when absent, -2 when storage is unavailable.
EM_JS(int, gs_prefs_stored_bytes, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
        return -2;
    }
});

// Copies the value into buffer (size includes the terminator); returns its byte length as gs_prefs_stored_bytes.
EM_JS(int, gs_prefs_read, (const char* key, char* buffer, int size), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        if (value === null) {
            return -1;
        }
        stringToUTF8(value, buffer, size);
        return lengthBytesUTF8(value);
    } catch (e) {
        return -2;
    }
});

// 1 when written, 2 when the storage is full (over its quota), 0 when it refused otherwise (blocked, missing).
EM_JS(int, gs_prefs_write, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" ||
                         e.code === 22 || e.code === 1014);
        return full ? 2 : 0;
    }
});

// Copies from's raw value under to unless to exists, then removes from; 1 on success.
EM_JS(int, gs_prefs_move_aside, (const char* from, const char* to), {
    try {
        var source = UTF8ToString(from);
        var target = UTF8ToString(to);
        var value = localStorage.getItem(source);
        if (value === null || localStorage.getItem(target) !== null) {
            return 0;
        }
        localStorage.setItem(target, value);
        localStorage.removeItem(source);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, gs_prefs_has, (const char* key), {
    try {
        return localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});

// Whether this tab holds the game, as the page decided with a Web Locks lock before the program started: 1 it
// holds it, 0 another tab does, -1 the browser has no such locks (or no page decided).
EM_JS(int, gs_prefs_game_lock, (), {
    var held = typeof Module !== 'undefined' ? Module['gameLock'] : undefined;
    return held === 1 || held === 0 ? held : -1;
});

// clang-format on

// The stored text, or false when absent or unreadable (then reason is set).
bool ReadStored(const std::string& key, std::string& text, bool& absent, std::string& reason)
{
    absent = false;
    int bytes = gs_prefs_stored_bytes(key.c_str());
    // Another tab may change the value between the calls; grow the buffer until it fits.
    for (int attempt = 0; attempt < 4 && bytes >= 0; ++attempt) {
        std::vector<char> buffer(static_cast<std::size_t>(bytes) + 1);
        const int got = gs_prefs_read(key.c_str(), buffer.data(), static_cast<int>(buffer.size()));
        if (got >= 0 && got <= bytes) {
            text.assign(buffer.data(), static_cast<std::size_t>(got));
            return true;
        }
        bytes = got;
    }
    if (bytes == -1) {
        absent = true;
    } else {
        reason = bytes == -2 ? "browser storage is unavailable" : "the stored value kept changing while read";
    }
    return false;
}

} // namespace

namespace engine {

WebPrefsBackend::WebPrefsBackend(std::string storageKey) : _key(std::move(storageKey))
{
}

PrefsEntries WebPrefsBackend::Load()
{
    PrefsEntries entries;
    std::string text;
    bool absent = false;
    std::string reason;
    if (gs_prefs_game_lock() == 0) {
        RefuseSaving("another tab holds the game");
    }
    if (!ReadStored(_key, text, absent, reason)) {
        if (!absent) {
            EngineLog::Error("PrefsStore: " + Describe() + " cannot be read: " + reason + "; starting empty");
        }
        _seen.reset();
        return entries;
    }
    _seen = text;
    if (PrefsCodec::Decode(text, entries, reason)) {
        return entries;
    }
    const std::string base = _key + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; gs_prefs_has(aside.c_str()); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (gs_prefs_move_aside(_key.c_str(), aside.c_str())) {
        _seen.reset();
        NoteProblem(PrefsProblem::RestoredFromDamaged);
        EngineLog::Error("PrefsStore: " + Describe() + " cannot be parsed: " + reason + "; moved it aside to \"" +
                         aside + "\" and starting empty");
    } else {
        EngineLog::Error("PrefsStore: " + Describe() + " cannot be parsed: " + reason +
                         "; could not move it aside; starting empty");
    }
    return {};
}

std::optional<std::string> WebPrefsBackend::KeepAside(std::string_view name, std::string_view contents)
{
    const std::string base =
        _key + "." + std::string(name) + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; gs_prefs_has(aside.c_str()); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (const int written = gs_prefs_write(aside.c_str(), std::string(contents).c_str()); written != 1) {
        NoteProblem(written == 2 ? PrefsProblem::StorageFull : PrefsProblem::SaveFailed);
        EngineLog::Error("PrefsStore: could not keep a copy of \"" + std::string(name) + "\" beside " + Describe() +
                         ": browser storage refused the write (full or unavailable)");
        return std::nullopt;
    }
    return "localStorage \"" + aside + "\"";
}

bool WebPrefsBackend::Store(const PrefsEntries& entries)
{
    if (_behind) {
        return false;
    }
    const int lock = gs_prefs_game_lock();
    if (lock == 0) {
        RefuseSaving("another tab holds the game");
        return false;
    }
    // Whichever way the tabs were settled, a store another tab wrote since this one last read or wrote it is
    // newer than what this tab holds: writing over it would take the player's progress back.
    std::string stored;
    bool absent = false;
    std::string reason;
    const bool read = ReadStored(_key, stored, absent, reason);
    if ((read && stored != _seen) || (absent && _seen.has_value())) {
        _behind = true;
        RefuseSaving("another tab saved the game after this one loaded it");
        return false;
    }
    const std::string text = PrefsCodec::Encode(entries);
    if (const int written = gs_prefs_write(_key.c_str(), text.c_str()); written != 1) {
        NoteProblem(written == 2 ? PrefsProblem::StorageFull : PrefsProblem::SaveFailed);
        EngineLog::Error("PrefsStore: could not save " + Describe() + ": browser storage refused the write (" +
                         (written == 2 ? "full" : "unavailable") + ")");
        return false;
    }
    _seen = text;
    return true;
}

void WebPrefsBackend::RefuseSaving(std::string_view reason)
{
    if (_refused) {
        return;
    }
    _refused = true;
    EngineLog::Error("PrefsStore: " + std::string(reason) + "; this tab saves nothing to " + Describe() +
                     " so that the other tab's progress survives");
    NoteProblem(PrefsProblem::HeldByAnotherGame);
}

} // namespace engine

#endif
