/*
 * Drives the game without a window or a speaker, one command line at a time. Execute hands a line
 * to the shared command language, which calls back into Start when a command needs the game and
 * into Advance when frames must pass. Time comes from a manual clock that moves a fixed step per
 * frame, so a script runs as fast as the machine allows. The settings registered in the
 * constructor depend on that start: data-dir and level are taken only before it, hidden only after
 * it. Sounds and vibrations gather in bounded lists that their words hand over and empty.
 */
#include "Driver.hpp"

#include "game/GameConstants.hpp"
#include "game/domain/GameModel.hpp"

#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Application.hpp>
#include <engine/base/Settings.hpp>
#include <engine/base/Vibration.hpp>
#include <engine/core/Screen.hpp>
#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/NullRenderBackend.hpp>

#include <istream>
#include <ostream>
#include <sstream>

namespace gs::cli {

namespace {

// An indent of -1 gives the compact form, so a result stays on one output line. The replace
// handler swaps invalid UTF-8 for a substitute character instead of throwing, which matters
// because error results quote the script's own text.
std::string Dump(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Driver::Driver(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot))
{
    // This state lives outside the driver, so it is reset for a driver created after another in
    // the same process.
    engine::Application::Reset();
    engine::Screen::Reset();
    // The key is captured as a pointer to a string literal, which outlives the loop and the
    // driver.
    for (const char* key : {"data-dir", "level"}) {
        _language.AddSetting(key, [this, key](const std::string& value) { return SetBeforeStart(key, value); });
    }
    _language.AddSetting("date", [this](const std::string& value) { return SetDate(value); });
    _language.AddSetting("hidden", [this](const std::string& value) { return SetHidden(value); });
    _language.AddSetting("developer", [](const std::string& value) {
        // Developer mode: the settings panel's tools and the four-finger HUD toggle (read when they open).
        if (value != "on" && value != "off") {
            return app::CommandLanguage::Failed("set", "developer needs on or off, got \"" + value + "\"");
        }
        // This is accepted before and after the start: Start fills in its default only when no
        // value is present.
        engine::Settings::Set(std::string(Game::GameConstants::DeveloperSetting), value);
        return app::CommandLanguage::Ok("set");
    });
    _language.AddWord("sounds", {}, [this](const app::Command& c) {
        // Fetches what the back end was told since the last frame's collection, so the answer is
        // complete up to this command.
        CollectSounds();
        nlohmann::json result = app::CommandLanguage::Ok(c.name);
        result["sounds"] = std::move(_sounds);
        result["suspended"] = _audio != nullptr && _audio->Suspended();
        // A moved-from vector has no promised contents, so it is cleared to begin the next record
        // empty.
        _sounds.clear();
        return result;
    });
    _language.AddWord("vibrations", {}, [this](const app::Command& c) {
        nlohmann::json result = app::CommandLanguage::Ok(c.name);
        result["vibrations"] = std::move(_vibrations);
        _vibrations.clear();
        return result;
    });
}

Driver::~Driver()
{
    // The output callback captures this driver, so it must be gone before the driver is. It is
    // installed only together with a runtime.
    if (_runtime != nullptr) {
        engine::Vibration::SetOutput({});
    }
    // The pause refers to the runtime and _audio points at an object the runtime owns, so both go
    // before it.
    _pause.reset();
    _audio = nullptr;
    _runtime.reset();
}

std::string Driver::Execute(std::string_view line)
{
    const nlohmann::json result = _language.Execute(line);
    // A null result stands for a line with nothing to run: it prints nothing and does not count as
    // a failure.
    if (result.is_null()) {
        _lastFailed = false;
        return {};
    }
    // A result that lacks "ok" counts as failed.
    _lastFailed = !result.value("ok", false);
    return Dump(result);
}

// A failed line sets the status to 1 for good, but the lines after it still run. Quit is tested
// before reading, so nothing beyond the quitting line is taken from the input.
int Driver::Run(std::istream& in, std::ostream& out)
{
    int status = 0;
    std::string line;
    while (!QuitRequested() && std::getline(in, line)) {
        // Lines ending in CR LF keep the CR after getline, and it would become part of the last
        // argument.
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
        // Flushed per line so that a program talking through a pipe gets each answer before it
        // sends the next command.
        out << result << '\n' << std::flush;
    }
    return status;
}

// Later calls return at once. A failed start takes everything down again, so _runtime is null and
// the next call builds from the beginning.
bool Driver::Start(std::string& error)
{
    if (_runtime != nullptr) {
        return true;
    }
    app::RuntimeBackends backends;
    backends.clock = &_clock;
    backends.render = std::make_unique<engine::NullRenderBackend>();
    auto audio = std::make_unique<engine::NullAudioBackend>();
    // Read and cleared after every frame (CollectSounds), so a long script keeps only what `sounds` has not taken.
    _audio = audio.get();
    // The raw pointer had to be taken first, as the unique_ptr is empty after this move.
    backends.audio = std::move(audio);
    // Without a data-dir, progress lives in memory and ends with the runtime.
    if (_dataDir.empty()) {
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
    } else {
        engine::FilePrefsSettings settings;
        settings.folder = _dataDir;
        backends.prefs = std::make_unique<engine::FilePrefsBackend>(settings);
    }
    // The wrapper goes around whichever store was chosen above; a begin listener without a save
    // listener does not install it.
    if (_saveListener) {
        backends.prefs =
            std::make_unique<NoticingPrefsBackend>(std::move(backends.prefs), _saveListener, _saveBeginListener);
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
    _pause = std::make_unique<app::GamePause>(*_runtime);
    engine::Vibration::SetOutput([this](int milliseconds) {
        // A script that never asks keeps a bounded record.
        if (_vibrations.size() < MaxRecorded) {
            _vibrations.push_back(milliseconds);
        }
    });
    // Videos wait for the script's "ad" command, as they wait for the player on the desktop; the shipped
    // setting would finish every video on its own and leave that command nothing to act on.
    engine::Settings::Set("ads.behaviour", "interactive");
    // Scripts reach the developer tools unless they say "set developer off".
    if (!engine::Settings::Has(Game::GameConstants::DeveloperSetting)) {
        engine::Settings::Set(std::string(Game::GameConstants::DeveloperSetting), "on");
    }
    // Put back last, so an explicit ads.behaviour also wins over the "interactive" set above.
    for (auto& [key, value] : overrides) {
        engine::Settings::Set(key, value);
    }
    // Written after the runtime opens its preferences and before the game starts. It replaces a
    // record already present, so a level set by the script beats the progress in data-dir.
    if (_startLevel > 0) {
        // A fresh player's record, at another level.
        _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey,
                                    Game::Domain::GameModel::Fresh(0, 0, _startLevel).ToRecord());
    }
    if (!_runtime->Start()) {
        engine::Vibration::SetOutput({});
        _pause.reset();
        _audio = nullptr;
        _runtime.reset();
        error = "the game cannot start: its content catalog cannot be read";
        return false;
    }
    return true;
}

// Needs a successful Start. The clock moves before the frame runs, so each frame sees its own new
// time, and a quit ends the loop early whatever count remains.
void Driver::Advance(int count)
{
    for (int i = 0; i < count && !QuitRequested(); ++i) {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
        CollectSounds();
        // Passes the game's own quit on to the language, which is what this loop and Run test.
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
    // stoi throws both for text without a number and for one too large for an int. Either becomes
    // 0 and shares the refusal of zero and negative levels.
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
    // Reading the day must reach the end of the text, so "2024-02-03x" is refused here.
    // "2024-02-30" passes this coarse check and is caught by the calendar check below.
    if (!(in >> date.year >> dash1 >> date.month >> dash2 >> date.day) || dash1 != '-' || dash2 != '-' ||
        date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || !in.eof()) {
        return app::CommandLanguage::Failed("set", "date needs YYYY-MM-DD, got \"" + value + "\"");
    }
    if (!engine::DateTime::IsHoldableDate(date.year, date.month, date.day)) {
        return app::CommandLanguage::Failed("set", "date \"" + value +
                                                       "\" is not a day the clock can hold (a real calendar day "
                                                       "from 1677-09-24 to 2262-04-09)");
    }
    date.hour = 12;
    _clock.SetLocalTime(date);
    return app::CommandLanguage::Ok("set");
}

nlohmann::json Driver::SetHidden(const std::string& value)
{
    // The window minimised or the phone locked (on), and back (off).
    if (_runtime == nullptr) {
        return app::CommandLanguage::Failed("set", "hidden can only be set once the game has started");
    }
    if (value != "on" && value != "off") {
        return app::CommandLanguage::Failed("set", "hidden needs on or off, got \"" + value + "\"");
    }
    if (value == "on") {
        _pause->Pause();
    } else {
        _pause->Resume();
    }
    return app::CommandLanguage::Ok("set");
}

namespace {

// "BGM" for the clip at ".../Audio/WAV/BGM.wav".
std::string SoundName(const std::string& clip)
{
    const std::size_t slash = clip.find_last_of('/');
    std::string name = slash == std::string::npos ? clip : clip.substr(slash + 1);
    // Only the last extension is cut: "a.b.wav" gives "a.b", and a name without a dot is kept
    // whole.
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// Replays the recorded calls in order, keeping one sounding flag per voice across calls, so that a
// stop can be matched with a play from an earlier frame.
void Driver::CollectSounds()
{
    if (_audio == nullptr) {
        return;
    }
    for (const engine::AudioCall& call : _audio->Calls()) {
        // A voice not seen before gets an entry that starts as false.
        bool& sounding = _voiceSounding[call.voice];
        switch (call.kind) {
        case engine::AudioCallKind::Play:
            // The limit affects only the list. The flag below is still updated, so stops are
            // judged correctly once the list has been emptied.
            if (_sounds.size() < MaxRecorded) {
                _sounds.push_back("play " + SoundName(call.clip) + (call.loop ? " loop" : ""));
            }
            sounding = true;
            break;
        case engine::AudioCallKind::Stop:
            // Play, stop, stop on one voice lists a single stop, because the first one lowered the
            // flag.
            if (sounding && _sounds.size() < MaxRecorded) {
                _sounds.push_back("stop " + SoundName(call.clip));
            }
            sounding = false;
            break;
        case engine::AudioCallKind::SetBuffer:
        case engine::AudioCallKind::DestroyVoice:
            sounding = false;
            break;
        default:
            break;
        }
    }
    // Without this the next collection would list the same calls again.
    _audio->ClearCalls();
    // A one-shot sound that has played to its end is silent already: stopping it later is not heard.
    for (auto it = _voiceSounding.begin(); it != _voiceSounding.end();) {
        const engine::NullAudioBackend::VoiceState* voice = _audio->Voice(it->first);
        if (voice == nullptr) {
            // erase returns the following entry, hence the continue that skips the increment.
            it = _voiceSounding.erase(it);
            continue;
        }
        // The flag can only fall here; raising it is left to a Play call.
        it->second = it->second && voice->playing;
        ++it;
    }
}

} // namespace gs::cli
