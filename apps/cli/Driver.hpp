// Runs the game headless from a script: one command a line in, one JSON result a line out.
#pragma once

#include "CommandHost.hpp"
#include "CommandLanguage.hpp"
#include "GamePause.hpp"
#include "NoticingPrefsBackend.hpp"
#include "Runtime.hpp"

#include <engine/time/ManualClock.hpp>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class NullAudioBackend;
}

namespace gs::cli {

// The shared command language with the settings only a fresh headless game takes (data-dir, level, date).
class Driver final : private app::CommandHost {
public:
    static constexpr double FrameSeconds = app::CommandLanguage::FrameSeconds;
    // Sounds and vibrations kept for a script that has not asked for them.
    static constexpr std::size_t MaxRecorded = 1000;

    // An empty content root means the engine's default content folder.
    explicit Driver(std::filesystem::path contentRoot = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One line; a blank line or a comment gives no result (an empty string).
    std::string Execute(std::string_view line);
    // Every line until quit or the end; returns 0, or 1 when some line failed.
    int Run(std::istream& in, std::ostream& out);

    bool QuitRequested() const { return _language.QuitRequested(); }
    // `listener` is called after every store of the preferences that reached its back end, `begin` as each store
    // starts; set before the game starts.
    void SetSaveListener(NoticingPrefsBackend::Listener listener, NoticingPrefsBackend::Listener begin = {})
    {
        _saveListener = std::move(listener);
        _saveBeginListener = std::move(begin);
    }
    // Null before the first command that needs the game.
    app::Runtime* GetRuntime() const { return _runtime.get(); }

private:
    app::Runtime* Running() override { return _runtime.get(); }
    // Builds and starts the game on first need; false (with `error`) when it cannot start.
    bool Start(std::string& error) override;
    void Advance(int count) override;
    nlohmann::json SetBeforeStart(const std::string& key, const std::string& value);
    nlohmann::json SetDate(const std::string& value);
    nlohmann::json SetHidden(const std::string& value);
    // Moves what the audio back end was told since the last call into the list `sounds` reports.
    void CollectSounds();

    std::filesystem::path _contentRoot;
    std::string _dataDir;
    NoticingPrefsBackend::Listener _saveListener;
    NoticingPrefsBackend::Listener _saveBeginListener;
    // 0: the store's own progress.
    int _startLevel = 0;
    engine::ManualClock _clock;
    std::unique_ptr<app::Runtime> _runtime;
    std::unique_ptr<app::GamePause> _pause;
    // Owned by the runtime.
    engine::NullAudioBackend* _audio = nullptr;
    // "play NAME", "play NAME loop" and "stop NAME" (a stop only when it silenced a sounding voice), oldest first.
    std::vector<std::string> _sounds;
    std::unordered_map<std::uint32_t, bool> _voiceSounding;
    std::vector<int> _vibrations;
    app::CommandLanguage _language{*this};
    bool _lastFailed = false;
};

} // namespace gs::cli
