// Collects the engine log's lines while it lives, for tests that compare exact texts.
#pragma once

#include <engine/base/EngineLog.hpp>

#include <string>
#include <vector>

namespace gs::test {

// Pairs each log line's text with its level, so tests can compare whole lines with == or pick
// texts by level.
struct CapturedLine {
    engine::LogLevel level;
    std::string text;
    bool operator==(const CapturedLine&) const = default;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // A copy would carry the same _id, and the destructor would run twice for it.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Refers to the live list, so Clear() empties it for the caller too.
    const std::vector<CapturedLine>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(engine::LogLevel level) const;
    bool Contains(engine::LogLevel level, const std::string& text) const;
    bool ContainsText(const std::string& text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<CapturedLine> _lines;
    int _id = 0;
    bool _echo = true;
};

} // namespace gs::test
