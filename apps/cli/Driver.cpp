#include "Driver.hpp"

#include "game/domain/GameModel.hpp"

#include <engine/app/Application.hpp>
#include <engine/app/Settings.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/core/Screen.hpp>

#include <istream>
#include <ostream>
#include <sstream>

namespace gs::cli {

namespace {

std::string Dump(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Driver::Driver(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot))
{
    engine::Application::Reset();
    engine::Screen::Reset();
    for (const char* key : {"data-dir", "level"}) {
        _language.AddSetting(key, [this, key](const std::string& value) { return SetBeforeStart(key, value); });
    }
    _language.AddSetting("date", [this](const std::string& value) { return SetDate(value); });
}

Driver::~Driver() = default;

std::string Driver::Execute(std::string_view line)
{
    const nlohmann::json result = _language.Execute(line);
    if (result.is_null()) {
        _lastFailed = false;
        return {};
    }
    _lastFailed = !result.value("ok", false);
    return Dump(result);
}

int Driver::Run(std::istream& in, std::ostream& out)
{
    int status = 0;
    std::string line;
    while (!QuitRequested() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string result = Execute(line);
        if (result.empty()) {
            continue;
        }
        if (_lastFailed) {
            status = 1;
        }
        out << result << '\n' << std::flush;
    }
    return status;
}

bool Driver::Start(std::string& error)
{
    if (_runtime != nullptr) {
        return true;
    }
    app::RuntimeBackends backends;
    backends.clock = &_clock;
    backends.render = std::make_unique<engine::NullRenderBackend>();
    auto audio = std::make_unique<engine::NullAudioBackend>();
    // A long script would otherwise keep every audio call.
    audio->SetRecording(false);
    backends.audio = std::move(audio);
    if (_dataDir.empty()) {
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
    } else {
        engine::FilePrefsSettings settings;
        settings.folder = _dataDir;
        backends.prefs = std::make_unique<engine::FilePrefsBackend>(settings);
    }
    if (_saveListener) {
        backends.prefs = std::make_unique<NoticingPrefsBackend>(std::move(backends.prefs), _saveListener);
    }
    backends.contentRoot = _contentRoot;
    // Settings given before the start win over the service file the runtime reads.
    std::vector<std::pair<std::string, std::string>> overrides;
    for (const char* key : {"ads.behaviour", "ads.reward.behaviour", "ads.fullscreen.behaviour", "verify.result",
                            "ads.start", "ads.error_code", "ads.play_again", "verify.message"}) {
        if (std::optional<std::string> value = engine::Settings::Find(key)) {
            overrides.emplace_back(key, *value);
        }
    }
    _runtime = std::make_unique<app::Runtime>(std::move(backends));
    // Videos wait for the script's "ad" command, as they wait for the player on the desktop; the shipped
    // setting would finish every video on its own and leave that command nothing to act on.
    engine::Settings::Set("ads.behaviour", "interactive");
    for (auto& [key, value] : overrides) {
        engine::Settings::Set(key, value);
    }
    if (_startLevel > 0) {
        // A fresh player's record, at another level.
        _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey,
                                    Game::Domain::GameModel::Fresh(0, 0, _startLevel).ToRecord());
    }
    if (!_runtime->Start()) {
        _runtime.reset();
        error = "the game cannot start: its content catalog cannot be read";
        return false;
    }
    return true;
}

void Driver::Advance(int count)
{
    for (int i = 0; i < count && !QuitRequested(); ++i) {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
        if (engine::Application::IsQuitRequested()) {
            _language.RequestQuit();
        }
    }
}

nlohmann::json Driver::SetBeforeStart(const std::string& key, const std::string& value)
{
    if (_runtime != nullptr) {
        return app::CommandLanguage::Failed("set", key + " can only be set before the game starts");
    }
    if (key == "data-dir") {
        _dataDir = value;
        return app::CommandLanguage::Ok("set");
    }
    int level = 0;
    try {
        level = std::stoi(value);
    } catch (const std::exception&) {
        level = 0;
    }
    if (level <= 0) {
        return app::CommandLanguage::Failed("set", "level needs a whole number from 1, got \"" + value + "\"");
    }
    _startLevel = level;
    return app::CommandLanguage::Ok("set");
}

nlohmann::json Driver::SetDate(const std::string& value)
{
    // The local calendar date (noon) the game sees from now on; the clock keeps running from there.
    engine::DateTime date;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(value);
    if (!(in >> date.year >> dash1 >> date.month >> dash2 >> date.day) || dash1 != '-' || dash2 != '-' ||
        date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || !in.eof()) {
        return app::CommandLanguage::Failed("set", "date needs YYYY-MM-DD, got \"" + value + "\"");
    }
    date.hour = 12;
    _clock.SetLocalTime(date);
    return app::CommandLanguage::Ok("set");
}

} // namespace gs::cli
