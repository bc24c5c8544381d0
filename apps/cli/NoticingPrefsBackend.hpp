// Passes every call to another store back end and tells listeners as each store begins and after each store that
// reached the disk.
#pragma once

#include <engine/prefs/PrefsBackend.hpp>

#include <functional>
#include <memory>

namespace gs::cli {

class NoticingPrefsBackend : public engine::PrefsBackend {
public:
    using Listener = std::function<void(const engine::PrefsEntries&)>;

    NoticingPrefsBackend(std::unique_ptr<engine::PrefsBackend> inner, Listener listener, Listener begin = {});

    engine::PrefsEntries Load() override;
    // `begin` runs before the inner store starts writing; the listener runs only after it succeeded, so its notice
    // means the entries are durable.
    bool Store(const engine::PrefsEntries& entries) override;
    std::string Describe() const override;
    std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) override
    {
        return _inner->KeepAside(name, contents);
    }
    std::vector<engine::PrefsProblem> TakeProblems() override { return _inner->TakeProblems(); }

private:
    std::unique_ptr<engine::PrefsBackend> _inner;
    Listener _listener;
    Listener _begin;
};

} // namespace gs::cli
