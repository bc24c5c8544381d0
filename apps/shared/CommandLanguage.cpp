/*
 * Runs script lines one at a time and answers each with a JSON record whose `ok` field tells
 * success. Execute has the parser split and check the line, then Run looks the word up in the
 * action table, has the host start the game if the word needs one, and calls the action. Actions
 * reach the game through the host; those that feed input let one frame pass before they answer, so
 * the next line meets a game that has had a chance to react. `set` lines never start the game,
 * which lets a script fix the seed or the screen size beforehand. Engine log lines gather between
 * words until `log` hands them over.
 */
#include "CommandLanguage.hpp"

#include <engine/input/KeyEvent.hpp>

#include "AdOverlay.hpp"
#include "GameReport.hpp"
#include "Runtime.hpp"

#include "game/GameStartBehaviour.hpp"
#include "game/config/GameConfig.hpp"
#include "game/core/inject/Context.hpp"
#include "game/managers/GameDataManager.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/base/Application.hpp>
#include <engine/base/Random.hpp>
#include <engine/base/Settings.hpp>
#include <engine/core/Screen.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/RectTransform.hpp>
#include <engine/ui/Slider.hpp>
#include <engine/ui/Text.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace gs::app {

// The default for fronts that don't override it: press and release reach the input at the same
// point with no frame between them, so the caller has to let a frame pass afterwards. Before the
// game has started it does nothing.
void CommandHost::ClickPointer(glm::vec2 screen)
{
    if (Runtime* runtime = Running()) {
        runtime->Input().PointerDown(0, screen);
        runtime->Input().PointerUp(0, screen);
    }
}

CommandLanguage::CommandLanguage(CommandHost& host) : _host(host)
{
    // The listener holds `this`, so it has to be removed before the object goes. The text arrives
    // as a view and is stored as a string of its own, since it is read only later, by `log`.
    _logListener = engine::EngineLog::AddListener(
        [this](engine::LogLevel level, std::string_view text) { _log.emplace_back(level, std::string(text)); });
    AddSharedWords();
}

CommandLanguage::~CommandLanguage()
{
    // Without this the engine would go on calling a lambda whose `this` is gone.
    engine::EngineLog::RemoveListener(_logListener);
}

nlohmann::json CommandLanguage::Ok(const std::string& command)
{
    return nlohmann::json{{"ok", true}, {"command", command}};
}

nlohmann::json CommandLanguage::Failed(const std::string& command, const std::string& error)
{
    return nlohmann::json{{"ok", false}, {"command", command}, {"error", error}};
}

// Gives the parser the signature and the table the action under one name, replacing both if the
// name is known, so a front can redefine a shared word and names stay unique. Call it between
// lines, not from inside an action: Run is then still executing a function stored in `_words`, and
// replacing it or growing the vector would destroy it mid-call.
void CommandLanguage::AddWord(const std::string& name, std::vector<ArgKind> args, Action action, bool needsGame)
{
    _parser.Add(name, std::move(args));
    for (Word& word : _words) {
        if (word.name == name) {
            word.action = std::move(action);
            word.needsGame = needsGame;
            return;
        }
    }
    _words.push_back({name, std::move(action), needsGame});
}

void CommandLanguage::AddSetting(const std::string& key, Setting setting)
{
    // Appends without looking for the key, unlike AddWord. Set takes the first match, so when a
    // key is added twice the earlier one keeps answering.
    _settings.emplace_back(key, std::move(setting));
}

void CommandLanguage::AddSharedWords()
{
    using Arg = ArgKind;
    // Needs no game, so settings can come before the start; a key that does need one checks for it
    // by itself.
    AddWord(
        "set", {Arg::Word, Arg::Rest}, [this](const Command& c) { return Set(c.args[0], c.args[1]); }, false);
    AddWord(
        "quit", {},
        [this](const Command& c) {
            // Only raises a flag. Execute still accepts lines afterwards; stopping is up to the
            // front, which asks QuitRequested.
            _quit = true;
            return Ok(c.name);
        },
        false);
    AddWord(
        "log", {}, [this](const Command&) { return Log(); }, false);
    AddWord("frames", {Arg::Count}, [this](const Command& c) { return Advance(c.name, c.IntArg(0)); });
    // The desktop's older name for the same word.
    AddWord("wait", {Arg::Count}, [this](const Command& c) { return Advance(c.name, c.IntArg(0)); });
    AddWord("seconds", {Arg::Seconds}, [this](const Command& c) {
        // Rounds to the nearest frame at 60 a second: 1.5 gives 90, and 0.01 (0.6 of a frame)
        // gives 1. The parser has already capped the rounded count at MaxFrames, so it fits an
        // int.
        return Advance(c.name, static_cast<int>(std::lround(c.NumberArg(0) * CommandParser::FramesPerSecond)));
    });
    AddWord("tap", {Arg::Number, Arg::Number}, [this](const Command& c) {
        const glm::vec2 point(static_cast<float>(c.NumberArg(0)), static_cast<float>(c.NumberArg(1)));
        // Running() is used unchecked here and in the other words that need the game, because Run
        // calls them only once a game is running or Start has reported success.
        _host.Running()->Input().Tap(point);
        _host.Advance(1);
        nlohmann::json result = Ok(c.name);
        result["x"] = point.x;
        result["y"] = point.y;
        return result;
    });
    AddWord("tap-column", {Arg::Int}, [this](const Command& c) {
        std::string error;
        // The column's position comes from the report on the current game. If it has none, the
        // reason lands in `error` and neither a tap nor a frame follows.
        const std::optional<glm::vec2> screen = GameReport::ColumnScreenPoint(c.IntArg(0), error);
        if (!screen) {
            return Failed(c.name, error);
        }
        _host.Running()->Input().Tap(*screen);
        _host.Advance(1);
        nlohmann::json result = Ok(c.name);
        result["x"] = screen->x;
        result["y"] = screen->y;
        return result;
    });
    AddWord("tap-node", {Arg::Word}, [this](const Command& c) {
        // A finger on the middle of an interface node (a toggle, say), through the same input as `tap`.
        engine::Node* node = FindNodeAt(c.args[0]);
        auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
        // A missing node leaves `rect` null too, so the first test covers both cases and `node` is
        // not dereferenced when it is null.
        if (rect == nullptr || !node->ActiveInHierarchy()) {
            return Failed(c.name, "no shown interface node at " + c.args[0]);
        }
        const engine::Rect area = rect->WorldRect();
        // The middle of the rectangle: with x 100 and width 50 the tap lands at x 125. The answer
        // repeats the point, so a script can see where it went.
        const glm::vec2 point(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        _host.Running()->Input().Tap(point);
        _host.Advance(1);
        nlohmann::json result = Ok(c.name);
        result["x"] = point.x;
        result["y"] = point.y;
        return result;
    });
    AddWord("key", {Arg::Word}, [this](const Command& c) {
        // A key as the window or the page hands it over, through the same input.
        const std::optional<engine::KeyEvent> key = engine::ParseKey(c.args[0]);
        if (!key) {
            return Failed(c.name, "key needs a digit, a letter, left, right, up, down, enter, space, esc, tab or "
                                  "backspace (ctrl+ or shift+ before it), got \"" +
                                      c.args[0] + "\"");
        }
        _host.Running()->Input().KeyPress(*key);
        _host.Advance(1);
        return Ok(c.name);
    });
    AddWord("click", {Arg::Word}, [this](const Command& c) { return Click(c.args[0]); });
    AddWord("mouse-click", {Arg::Word}, [this](const Command& c) { return MouseClick(c.args[0]); });
    AddWord("show", {Arg::Word}, [this](const Command& c) { return Show(c.name, c.args[0]); });
    AddWord("node", {Arg::Word}, [this](const Command& c) { return NodeInfo(c.args[0]); });
    AddWord("state", {}, [this](const Command&) { return StateReport(); });
    AddWord("prefs", {}, [this](const Command&) { return Prefs(); });
    AddWord("ad", {Arg::Word}, [this](const Command& c) { return Ad(c.args[0]); });
}

// Handles one line from text to record. Blank lines and comments count towards the line number as
// well, so the number in a failure matches the script's own. Parsing errors, refusals by a word
// and exceptions all come out as the same kind of failed record.
nlohmann::json CommandLanguage::Execute(std::string_view line)
{
    ++_lineNumber;
    std::string error;
    std::optional<Command> command = _parser.Parse(line, error);
    nlohmann::json result;
    if (!command) {
        // No command and no error means a blank line or a comment: the null result tells the front
        // there is nothing to report.
        if (error.empty()) {
            return nullptr;
        }
        result = Failed(CommandParser::Echo(line), error);
    } else {
        // An exception derived from std::exception becomes a failed record, so one bad word does
        // not end the script. Command's argument accessors, for example, throw when asked for an
        // argument that isn't there.
        try {
            result = Run(*command);
        } catch (const std::exception& exception) {
            result = Failed(command->name, exception.what());
        }
    }
    // A record without an `ok` field counts as failed, which matters for words and settings
    // supplied by a front.
    if (!result.value("ok", false)) {
        result["line"] = _lineNumber;
        result["text"] = CommandParser::Echo(line);
        // A word's own refusal may quote its argument whole.
        if (const auto error = result.find("error"); error != result.end() && error->is_string()) {
            *error = CommandParser::Echo(error->get_ref<const std::string&>(), 2 * CommandParser::EchoLength);
        }
    }
    return result;
}

// Finds the action by a linear search; AddWord keeps names unique, so the first match is the only
// one. The game is started at most here, just before the action, and a failed start is reported
// under the word's name without running it.
nlohmann::json CommandLanguage::Run(const Command& command)
{
    for (const Word& word : _words) {
        if (word.name != command.name) {
            continue;
        }
        std::string error;
        if (word.needsGame && _host.Running() == nullptr && !_host.Start(error)) {
            return Failed(command.name, error);
        }
        return word.action(command);
    }
    return Failed(command.name, "unknown command");
}

// Shared by `frames`, `wait` and `seconds`. The frame count is read after the frames have passed,
// so the answer tells where the game stands now.
nlohmann::json CommandLanguage::Advance(const std::string& name, int frames)
{
    _host.Advance(frames);
    nlohmann::json result = Ok(name);
    result["frame"] = _host.Running()->Loop().FrameCount();
    return result;
}

// Ends the video ad on screen in the way asked for. `complete` and `fail` go straight to the SDK;
// `skip` and `close` press the overlay's buttons when one is set. The overlay is only borrowed, so
// whoever sets it must reset it to null before destroying it.
nlohmann::json CommandLanguage::Ad(const std::string& outcome)
{
    engine::AdSdk& ads = _host.Running()->Ads();
    bool done = false;
    if (outcome == "complete") {
        done = ads.Complete();
    } else if (outcome == "skip") {
        done = _adOverlay != nullptr ? _adOverlay->PressSkip() : ads.Skip();
    } else if (outcome == "close") {
        done = _adOverlay != nullptr ? _adOverlay->PressClose() : ads.Close();
    } else if (outcome == "fail") {
        done = ads.Fail();
    } else {
        return Failed("ad", "ad needs complete, skip, close or fail, got \"" + outcome + "\"");
    }
    // The calls above return false when there was no ad to end, so a script learns that its ad
    // step had no effect.
    if (!done) {
        return Failed("ad", "no video ad is on screen");
    }
    return Ok("ad");
}

nlohmann::json CommandLanguage::Click(const std::string& path)
{
    engine::Button* button = engine::EventSystem::FindButton(path);
    if (button == nullptr) {
        return Failed("click", "no button at " + path);
    }
    // The event system decides whether the press counts, so a button that is hidden or disabled is
    // refused as it would be for a player. Having no current event system gives the same refusal,
    // and no frame passes in either case.
    if (engine::EventSystem::Current() == nullptr || !engine::EventSystem::Current()->Click(&button->GetNode())) {
        return Failed("click", "the button at " + path + " is hidden or not interactable");
    }
    _host.Advance(1);
    return Ok("click");
}

nlohmann::json CommandLanguage::MouseClick(const std::string& path)
{
    // A click where the button shows, through the front's pointer rather than the button itself.
    const std::optional<glm::vec2> point = GameReport::ButtonScreenPoint(path);
    if (!point) {
        return Failed("mouse-click", "no button shows at " + path);
    }
    // Success means only that the press was sent: ClickPointer returns nothing, so whether the
    // button reacted has to be checked with another word, such as `state` or `node`.
    _host.ClickPointer(*point);
    _host.Advance(1);
    return Ok("mouse-click");
}

// Serves both the word `show` and `set show`; `command` is the name the record carries. It
// switches on the node's own flag and lets no frame pass, so a node under an inactive parent
// remains hidden.
nlohmann::json CommandLanguage::Show(const std::string& command, const std::string& path)
{
    // Activates a node the game keeps hidden, such as the developer settings button of the in-level panel.
    engine::Node* node = FindNodeAt(path);
    if (node == nullptr) {
        return Failed(command, "no node at " + path);
    }
    node->SetActive(true);
    return Ok(command);
}

engine::Node* CommandLanguage::FindNodeAt(const std::string& path)
{
    Runtime* runtime = _host.Running();
    // Reached when `set show` comes before the game has started, since `set` does not start it.
    if (runtime == nullptr) {
        return nullptr;
    }
    // Hidden nodes too: a script checks that something has been hidden.
    const std::size_t slash = path.find('/');
    // For "Canvas/Panel/Button" the root is "Canvas" and the rest, "Panel/Button", is looked up
    // beneath it. Without a slash, substr(0, npos) takes the whole path as the root's name.
    engine::Node* node = runtime->World().FindNode(std::string_view(path).substr(0, slash), true);
    if (node != nullptr && slash != std::string::npos) {
        node = node->Find(std::string_view(path).substr(slash + 1));
    }
    return node;
}

nlohmann::json CommandLanguage::NodeInfo(const std::string& path)
{
    engine::Node* node = FindNodeAt(path);
    if (node == nullptr) {
        return Failed("node", "no node at " + path);
    }
    nlohmann::json result = Ok("node");
    // The two flags differ when a parent is off: `activeSelf` stays true while `active` is false.
    // The fields further down appear only if the node has the matching component, so a script
    // should expect them to be absent.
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
    if (auto* button = node->GetComponent<engine::Button>()) {
        // Whether `click` on it would press it now.
        result["interactable"] = node->ActiveInHierarchy() && button->IsActiveAndEnabled() && button->interactable;
    }
    return result;
}

// Public and without a check of its own: outside the word table, call it only while a game is
// running. The report is merged over the Ok record, so a field of the same name in the report
// would win.
nlohmann::json CommandLanguage::StateReport()
{
    nlohmann::json result = Ok("state");
    result.update(GameReport::State(_host.Running()->World()));
    return result;
}

nlohmann::json CommandLanguage::Prefs()
{
    // Created as an object, so an empty store reads as {} rather than null.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : _host.Running()->Prefs().Entries()) {
        // Named, not captured: clang 14 rejects capturing a structured binding.
        const std::string& name = key;
        // Each value keeps the type it is stored with, so a number reaches the script as a number
        // and not as text.
        std::visit([&entries, &name](const auto& v) { entries[name] = v; }, value);
    }
    nlohmann::json result = Ok("prefs");
    result["entries"] = std::move(entries);
    return result;
}

// Hands over the gathered lines and empties the store, so each call reports only what was logged
// since the last one. With nothing logged, `lines` is an empty array.
nlohmann::json CommandLanguage::Log()
{
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& [level, text] : _log) {
        lines.push_back({{"level", std::string(engine::ToString(level))}, {"text", text}});
    }
    _log.clear();
    nlohmann::json result = Ok("log");
    result["lines"] = std::move(lines);
    return result;
}

nlohmann::json CommandLanguage::Set(const std::string& key, const std::string& value)
{
    // A front's own keys come first and can therefore take over a shared key; the setting's record
    // is returned as it is.
    for (const auto& [name, setting] : _settings) {
        if (name == key) {
            return setting(value);
        }
    }
    if (key == "seed") {
        long long seed = 0;
        // Read as a long long and checked against the 32-bit limit before the cast, so 4294967296
        // is refused instead of wrapping to 0.
        if (!CommandParser::ReadWhole(value, 0, std::numeric_limits<std::uint32_t>::max(), seed)) {
            return Failed("set", "seed needs a whole number from 0 to 4294967295, got \"" + value + "\"");
        }
        engine::Random::Seed(static_cast<std::uint32_t>(seed));
        return Ok("set");
    }
    if (key == "screen") {
        // Each side from 1 to MaxScreenSide pixels, written in full ("1080x1920").
        const std::size_t by = value.find('x');
        long long width = 0;
        long long height = 0;
        // Splits at the first 'x': "1080x1920" gives "1080" and "1920". In "1080x1920x2" the
        // second part is "1920x2", which ReadWhole refuses because something follows the digits.
        // Blanks around the 'x' are refused in the same way.
        if (by == std::string::npos || !CommandParser::ReadWhole(value.substr(0, by), 1, MaxScreenSide, width) ||
            !CommandParser::ReadWhole(value.substr(by + 1), 1, MaxScreenSide, height)) {
            return Failed("set", "screen needs WIDTHxHEIGHT, each from 1 to " + std::to_string(MaxScreenSide) +
                                     ", got \"" + value + "\"");
        }
        engine::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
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
    if (key == "special-layout") {
        return SetSpecialLayout(value);
    }
    if (key == "friends") {
        // What the host platform would grant: the leaderboard button then opens the leaderboard.
        if (_host.Running() == nullptr) {
            return Failed("set", "friends can only be set once the game has started");
        }
        if (value != "on" && value != "off") {
            return Failed("set", "friends needs on or off, got \"" + value + "\"");
        }
        GameDataManager::Instance().canGetFriend = value == "on";
        return Ok("set");
    }
    if (key == "show") {
        return Show("set", value);
    }
    if (key == "ad-behaviour") {
        // Shorthand for the dotted engine key; the value is stored without a check here.
        engine::Settings::Set("ads.behaviour", value);
        return Ok("set");
    }
    if (key == "verify-result") {
        engine::Settings::Set("verify.result", value);
        return Ok("set");
    }
    // Comes last, so named keys are tried first. The dot is the only test: a mistyped plain key is
    // refused below, while a mistyped dotted one is stored as given.
    if (key.find('.') != std::string::npos) {
        // Any engine setting by its own key ("ads.error_code", "verify.message", ...).
        engine::Settings::Set(key, value);
        return Ok("set");
    }
    return Failed("set", "unknown setting \"" + key + "\"");
}

nlohmann::json CommandLanguage::SetSpecialLayout(const std::string& value)
{
    long long layout = 0;
    if (!CommandParser::ReadWhole(value, 1, 1'000'000, layout)) {
        return Failed("set", "special-layout needs a level number from 1 to 1000000, got \"" + value + "\"");
    }
    Runtime* runtime = _host.Running();
    // Each step depends on the one before, and a null anywhere falls through to the single check
    // below. `set` does not start the game, so the script must have run it far enough for the
    // configuration to exist.
    Game::GameStartBehaviour* startUp =
        runtime != nullptr ? runtime->World().FindObjectOfType<Game::GameStartBehaviour>(true) : nullptr;
    Injection::Context* context = startUp != nullptr ? startUp->Context() : nullptr;
    auto* config = context != nullptr ? context->Get<Game::Config::GameConfig>() : nullptr;
    if (config == nullptr) {
        return Failed("set", "special-layout needs the game's configuration loaded: run some frames first");
    }
    // Every challenge plays this numbered layout, so a script knows the board it has to solve.
    for (Game::Config::SpecialLevelConfig& challenge : config->SpecialLevels) {
        for (Game::Config::SpecialLevelInfo& info : challenge.specialLevelInfos) {
            // Changes the loaded configuration in memory, for every entry of every challenge. The
            // range check above keeps the number within an int.
            info.LevelId = static_cast<int>(layout);
        }
    }
    return Ok("set");
}

} // namespace gs::app
