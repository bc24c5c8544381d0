/*
 * Swaps the engine log's echo for a listener that stores each line, and undoes both on
 * destruction. The queries scan the stored lines in the order they arrived and compare whole
 * texts, so part of a line is no match.
 */
#include "LogCapture.hpp"

namespace gs::test {

LogCapture::LogCapture() : _echo(engine::EngineLog::Echo())
{
    engine::EngineLog::SetEcho(false);
    // The listener keeps `this`, so it must be removed by `_id` before the object goes away.
    _id = engine::EngineLog::AddListener([this](engine::LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    engine::EngineLog::RemoveListener(_id);
    // Restores the setting found at construction, not plain true, so an inner capture leaves the
    // echo off for an outer one.
    engine::EngineLog::SetEcho(_echo);
}

std::vector<std::string> LogCapture::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const
{
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& text) const
{
    for (const auto& line : _lines) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

bool LogCapture::ContainsText(const std::string& text) const
{
    for (const auto& line : _lines) {
        if (line.text == text) {
            return true;
        }
    }
    return false;
}

} // namespace gs::test
