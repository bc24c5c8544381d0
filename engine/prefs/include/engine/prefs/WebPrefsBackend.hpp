// The browser store: the whole store as one JSON string under one localStorage key, written on Save.
#pragma once

#ifdef __EMSCRIPTEN__

#include <engine/prefs/PrefsBackend.hpp>

#include <string>

namespace engine {

class WebPrefsBackend : public PrefsBackend {
public:
    explicit WebPrefsBackend(std::string storageKey = "glimmerstack.prefs");

    PrefsEntries Load() override;
    bool Store(const PrefsEntries& entries) override;
    std::string Describe() const override { return "localStorage \"" + _key + "\""; }
    std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) override;

private:
    std::string _key;
};

} // namespace engine

#endif
