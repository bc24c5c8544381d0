#include "Driver.hpp"

#include "GameReport.hpp"

#include "DriverCommand.hpp"

#include "game/GameLanch.hpp"
#include "game/GameStartBehaviour.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/core/inject/TypeName.hpp"
#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/PlayerView.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/managers/GameManager.hpp"
#include "game/managers/HudManager.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/app/Application.hpp>
#include <engine/app/Random.hpp>
#include <engine/app/Settings.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/Screen.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace gs::cli {

namespace {

nlohmann::json Ok(const std::string& command)
{
    return nlohmann::json{{"ok", true}, {"command", command}};
}

nlohmann::json Failed(const std::string& command, const std::string& error)
{
    return nlohmann::json{{"ok", false}, {"command", command}, {"error", error}};
}

std::string Dump(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Driver::Driver(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot))
{
    engine::Application::Reset();
    engine::Screen::Reset();
    _logListener = engine::EngineLog::AddListener(
        [this](engine::LogLevel level, std::string_view text) { _log.emplace_back(level, std::string(text)); });
}

Driver::~Driver()
{
    _runtime.reset();
    engine::EngineLog::RemoveListener(_logListener);
}

std::string Driver::Execute(std::string_view line)
{
    ++_lineNumber;
    _lastFailed = false;
    std::string error;
    std::optional<DriverCommand> command = DriverCommand::Parse(line, error);
    nlohmann::json result;
    if (!command) {
        if (error.empty()) {
            return {};
        }
        result = Failed(std::string(line), error);
    } else {
        try {
            result = Dispatch(*command);
        } catch (const std::exception& exception) {
            result = Failed(command->name, exception.what());
        }
    }
    _lastFailed = !result.value("ok", false);
    if (_lastFailed) {
        result["line"] = _lineNumber;
        result["text"] = std::string(line);
    }
    return Dump(result);
}

int Driver::Run(std::istream& in, std::ostream& out)
{
    int status = 0;
    std::string line;
    while (!_quit && std::getline(in, line)) {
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

bool Driver::EnsureStarted(std::string& error)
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
        Game::Domain::GameModel model;
        model.Level = _startLevel;
        model.TrulyLevel = _startLevel;
        model.SkipCount = 1;
        model.BackgroundCount = 1;
        model.stepBackCount = 5;
        model.addPillarCount = 3;
        model.firstGameDate = Game::Domain::GameModel::Today();
        _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey, model.ToRecord());
    }
    if (!_runtime->Start()) {
        _runtime.reset();
        error = "the game cannot start: its content catalog cannot be read";
        return false;
    }
    return true;
}

void Driver::Frames(int count)
{
    for (int i = 0; i < count && !_quit; ++i) {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
        if (engine::Application::IsQuitRequested()) {
            _quit = true;
        }
    }
}

nlohmann::json Driver::Dispatch(const DriverCommand& command)
{
    const std::string& name = command.name;
    if (name == "set") {
        return Set(command.args[0], command.args[1]);
    }
    if (name == "quit") {
        _quit = true;
        return Ok(name);
    }
    if (name == "log") {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& [level, text] : _log) {
            lines.push_back({{"level", std::string(engine::ToString(level))}, {"text", text}});
        }
        _log.clear();
        nlohmann::json result = Ok(name);
        result["lines"] = std::move(lines);
        return result;
    }
    std::string error;
    if (!EnsureStarted(error)) {
        return Failed(name, error);
    }
    if (name == "frames") {
        Frames(command.IntArg(0));
        nlohmann::json result = Ok(name);
        result["frame"] = _runtime->Loop().FrameCount();
        return result;
    }
    if (name == "seconds") {
        Frames(static_cast<int>(std::lround(std::max(0.0, command.NumberArg(0)) / FrameSeconds)));
        nlohmann::json result = Ok(name);
        result["frame"] = _runtime->Loop().FrameCount();
        return result;
    }
    if (name == "tap") {
        const glm::vec2 point(static_cast<float>(command.NumberArg(0)), static_cast<float>(command.NumberArg(1)));
        _runtime->Input().Tap(point);
        Frames(1);
        nlohmann::json result = Ok(name);
        result["x"] = point.x;
        result["y"] = point.y;
        return result;
    }
    if (name == "tap-column") {
        return TapColumn(command.IntArg(0));
    }
    if (name == "click") {
        return Click(command.args[0]);
    }
    if (name == "node") {
        return NodeInfo(command.args[0]);
    }
    if (name == "state") {
        return State();
    }
    if (name == "prefs") {
        return Prefs();
    }
    if (name == "ad") {
        engine::AdSdk& ads = _runtime->Ads();
        const std::string& outcome = command.args[0];
        bool done = false;
        if (outcome == "complete") {
            done = ads.Complete();
        } else if (outcome == "skip") {
            done = ads.Skip();
        } else if (outcome == "close") {
            done = ads.Close();
        } else if (outcome == "fail") {
            done = ads.Fail();
        } else {
            return Failed(name, "ad needs complete, skip, close or fail, got \"" + outcome + "\"");
        }
        if (!done) {
            return Failed(name, "no video ad is on screen");
        }
        return Ok(name);
    }
    return Failed(name, "unknown command");
}

nlohmann::json Driver::Set(const std::string& key, const std::string& value)
{
    if (key == "data-dir") {
        if (_runtime != nullptr) {
            return Failed("set", "data-dir can only be set before the game starts");
        }
        _dataDir = value;
        return Ok("set");
    }
    if (key == "level") {
        if (_runtime != nullptr) {
            return Failed("set", "level can only be set before the game starts");
        }
        int level = 0;
        try {
            level = std::stoi(value);
        } catch (const std::exception&) {
            level = 0;
        }
        if (level <= 0) {
            return Failed("set", "level needs a whole number from 1, got \"" + value + "\"");
        }
        _startLevel = level;
        return Ok("set");
    }
    if (key == "seed") {
        long long seed = 0;
        try {
            seed = std::stoll(value);
        } catch (const std::exception&) {
            return Failed("set", "seed needs a whole number, got \"" + value + "\"");
        }
        engine::Random::Seed(static_cast<std::uint32_t>(seed));
        return Ok("set");
    }
    if (key == "screen") {
        int width = 0;
        int height = 0;
        char by = 0;
        std::istringstream in(value);
        if (!(in >> width >> by >> height) || by != 'x' || width <= 0 || height <= 0) {
            return Failed("set", "screen needs WIDTHxHEIGHT, got \"" + value + "\"");
        }
        engine::Screen::SetSize(width, height);
        return Ok("set");
    }
    if (key == "network") {
        if (value == "none") {
            engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        } else if (value == "mobile") {
            engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        } else if (value == "wifi") {
            engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        } else {
            return Failed("set", "network needs none, mobile or wifi, got \"" + value + "\"");
        }
        return Ok("set");
    }
    if (key == "date") {
        // The local calendar date (noon) the game sees from now on; the clock keeps running from there.
        engine::DateTime date;
        char dash1 = 0;
        char dash2 = 0;
        std::istringstream in(value);
        if (!(in >> date.year >> dash1 >> date.month >> dash2 >> date.day) || dash1 != '-' || dash2 != '-' ||
            date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || !in.eof()) {
            return Failed("set", "date needs YYYY-MM-DD, got \"" + value + "\"");
        }
        if (!engine::DateTime::IsHoldableDate(date.year, date.month, date.day)) {
            return Failed("set", "date \"" + value +
                                     "\" is not a day the clock can hold (a real calendar day from 1677-09-24 to "
                                     "2262-04-09)");
        }
        date.hour = 12;
        _clock.SetLocalTime(date);
        return Ok("set");
    }
    if (key == "special-layout") {
        return SetSpecialLayout(value);
    }
    if (key == "friends") {
        // What the host platform would grant: the leaderboard button then opens the leaderboard.
        if (_runtime == nullptr) {
            return Failed("set", "friends can only be set once the game has started");
        }
        if (value != "on" && value != "off") {
            return Failed("set", "friends needs on or off, got \"" + value + "\"");
        }
        GameDataManager::Instance().canGetFriend = value == "on";
        return Ok("set");
    }
    if (key == "show") {
        // Activates a node the game keeps hidden, such as the developer settings button of the in-level panel.
        engine::Node* node = _runtime != nullptr ? FindNodeAt(value) : nullptr;
        if (node == nullptr) {
            return Failed("set", "no node at " + value);
        }
        node->SetActive(true);
        return Ok("set");
    }
    if (key == "ad-behaviour") {
        engine::Settings::Set("ads.behaviour", value);
        return Ok("set");
    }
    if (key == "verify-result") {
        engine::Settings::Set("verify.result", value);
        return Ok("set");
    }
    if (key.find('.') != std::string::npos) {
        // Any engine setting by its own key ("ads.error_code", "verify.message", ...).
        engine::Settings::Set(key, value);
        return Ok("set");
    }
    return Failed("set", "unknown setting \"" + key + "\"");
}

nlohmann::json Driver::SetSpecialLayout(const std::string& value)
{
    int layout = 0;
    try {
        layout = std::stoi(value);
    } catch (const std::exception&) {
        layout = 0;
    }
    if (layout <= 0) {
        return Failed("set", "special-layout needs a level number from 1, got \"" + value + "\"");
    }
    Game::GameStartBehaviour* startUp =
        _runtime != nullptr ? _runtime->World().FindObjectOfType<Game::GameStartBehaviour>(true) : nullptr;
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    auto* config = context != nullptr ? context->Get<Game::Config::GameConfig>() : nullptr;
    if (config == nullptr) {
        return Failed("set", "special-layout needs the game's configuration loaded: run some frames first");
    }
    // Every challenge plays this numbered layout, so a script knows the board it has to solve.
    for (Game::Config::SpecialLevelConfig& challenge : config->SpecialLevels) {
        for (Game::Config::SpecialLevelInfo& info : challenge.specialLevelInfos) {
            info.LevelId = layout;
        }
    }
    return Ok("set");
}

nlohmann::json Driver::State()
{
    nlohmann::json result = Ok("state");
    result.update(gs::app::GameReport::State(_runtime->World()));
    return result;
}

nlohmann::json Driver::Prefs()
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : _runtime->Prefs().Entries()) {
        // Named, not captured: clang 14 rejects capturing a structured binding.
        const std::string& name = key;
        std::visit([&entries, &name](const auto& v) { entries[name] = v; }, value);
    }
    nlohmann::json result = Ok("prefs");
    result["entries"] = std::move(entries);
    return result;
}

nlohmann::json Driver::TapColumn(int index)
{
    std::string error;
    const std::optional<glm::vec2> screen = gs::app::GameReport::ColumnScreenPoint(index, error);
    if (!screen) {
        return Failed("tap-column", error);
    }
    _runtime->Input().Tap(*screen);
    Frames(1);
    nlohmann::json result = Ok("tap-column");
    result["x"] = screen->x;
    result["y"] = screen->y;
    return result;
}

nlohmann::json Driver::Click(const std::string& path)
{
    engine::Button* button = engine::EventSystem::FindButton(path);
    if (button == nullptr) {
        return Failed("click", "no button at " + path);
    }
    if (engine::EventSystem::Current() == nullptr || !engine::EventSystem::Current()->Click(&button->GetNode())) {
        return Failed("click", "the button at " + path + " is hidden or not interactable");
    }
    Frames(1);
    return Ok("click");
}

engine::Node* Driver::FindNodeAt(const std::string& path)
{
    // Hidden nodes too: a script checks that something has been hidden.
    const std::size_t slash = path.find('/');
    engine::Node* node = _runtime->World().FindNode(std::string_view(path).substr(0, slash), true);
    if (node != nullptr && slash != std::string::npos) {
        node = node->Find(std::string_view(path).substr(slash + 1));
    }
    return node;
}

nlohmann::json Driver::NodeInfo(const std::string& path)
{
    engine::Node* node = FindNodeAt(path);
    if (node == nullptr) {
        return Failed("node", "no node at " + path);
    }
    nlohmann::json result = Ok("node");
    result["active"] = node->ActiveInHierarchy();
    result["activeSelf"] = node->ActiveSelf();
    const glm::vec3 position = node->Position();
    result["position"] = {position.x, position.y, position.z};
    if (auto* rect = node->GetComponent<engine::RectTransform>()) {
        const engine::Rect world = rect->WorldRect();
        result["screen"] = {world.x + world.width * 0.5f, world.y + world.height * 0.5f};
    }
    if (auto* text = node->GetComponent<engine::Text>()) {
        result["text"] = text->GetText();
    }
    if (auto* slider = node->GetComponent<engine::Slider>()) {
        result["value"] = slider->Value();
    }
    return result;
}

} // namespace gs::cli
