// The script language of the headless driver and the desktop's --commands: one parser, one implementation per
// word. A front lends a CommandHost and adds only the words (and `set` keys) that need it.
#pragma once

#include "CommandHost.hpp"
#include "CommandParser.hpp"

#include <engine/base/EngineLog.hpp>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace gs::app {

class AdOverlay;

class CommandLanguage {
public:
    static constexpr double FrameSeconds = 1.0 / CommandParser::FramesPerSecond;
    // The widest or tallest screen `set screen` takes, in pixels.
    static constexpr long long MaxScreenSide = 16384;

    using Action = std::function<nlohmann::json(const Command&)>;
    using Setting = std::function<nlohmann::json(const std::string& value)>;

    explicit CommandLanguage(CommandHost& host);
    ~CommandLanguage();
    CommandLanguage(const CommandLanguage&) = delete;
    CommandLanguage& operator=(const CommandLanguage&) = delete;

    // A front's own word or its own form of a shared one. The game is started first unless `needsGame` is false.
    void AddWord(const std::string& name, std::vector<ArgKind> args, Action action, bool needsGame = true);
    // A `set KEY VALUE` key of the front's own, tried before the shared keys.
    void AddSetting(const std::string& key, Setting setting);
    // The on-screen ad player: `ad skip` and `ad close` then press its buttons instead of ending the ad directly.
    void SetAdOverlay(AdOverlay* overlay) { _adOverlay = overlay; }

    const CommandParser& Parser() const { return _parser; }
    // One line; null for a blank line or a comment. A failed result carries the line's number and text.
    nlohmann::json Execute(std::string_view line);

    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // The `state` record of the running game.
    nlohmann::json StateReport();
    // A node by path from a root (hidden ones too); nullptr if there is none or the game has not started.
    engine::Node* FindNodeAt(const std::string& path);

    static nlohmann::json Ok(const std::string& command);
    static nlohmann::json Failed(const std::string& command, const std::string& error);

private:
    struct Word {
        std::string name;
        Action action;
        bool needsGame = true;
    };

    void AddSharedWords();
    nlohmann::json Run(const Command& command);
    nlohmann::json Set(const std::string& key, const std::string& value);
    nlohmann::json SetSpecialLayout(const std::string& value);
    nlohmann::json Advance(const std::string& name, int frames);
    nlohmann::json Ad(const std::string& outcome);
    nlohmann::json Click(const std::string& path);
    nlohmann::json MouseClick(const std::string& path);
    nlohmann::json Show(const std::string& command, const std::string& path);
    nlohmann::json NodeInfo(const std::string& path);
    nlohmann::json Prefs();
    nlohmann::json Log();

    CommandHost& _host;
    CommandParser _parser;
    std::vector<Word> _words;
    std::vector<std::pair<std::string, Setting>> _settings;
    AdOverlay* _adOverlay = nullptr;
    std::vector<std::pair<engine::LogLevel, std::string>> _log;
    int _logListener = 0;
    int _lineNumber = 0;
    bool _quit = false;
};

} // namespace gs::app
