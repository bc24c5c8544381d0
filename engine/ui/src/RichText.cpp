/*
 * Splits text into runs of plain text and sprite references. Parse looks for the start of a tag,
 * lets a TagReader try to read it, and appends the text since the last tag followed by the sprite
 * run. Anything that is not a well-formed tag stays in the output as ordinary text. New runs are
 * added to what the caller's vector already holds.
 */
#include <engine/ui/RichText.hpp>

#include <charconv>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr std::string_view TagStart = "<sprite";

// Reads the tag that starts at text[0]; returns its length, or nothing when it is not a well-formed tag.
class TagReader {
public:
    // Reading begins after TagStart, which the caller must already have matched at the front of
    // the text.
    explicit TagReader(std::string_view text) : _text(text), _at(TagStart.size()) {}

    std::optional<std::size_t> Read(TextRun& run)
    {
        // The run is overwritten even if reading fails later, so it may be used only when a length
        // is returned.
        run = TextRun{TextRun::Kind::Sprite, {}, {}, 0};
        bool hasName = false;
        bool hasIndex = false;
        if (Take('=')) {
            // <sprite="Name" ...> or <sprite=N>
            if (Peek() == '"') {
                if (!ReadName(run.spriteName)) {
                    return std::nullopt;
                }
                hasName = true;
            } else {
                if (!ReadIndex(run.spriteIndex)) {
                    return std::nullopt;
                }
                hasIndex = true;
            }
        }
        while (true) {
            const bool spaced = SkipSpaces();
            if (Take('>')) {
                if (!hasName && !hasIndex) {
                    return std::nullopt;
                }
                return _at;
            }
            // Attributes need a space before them. This also ends the loop when the text runs out
            // before the closing bracket.
            if (!spaced) {
                return std::nullopt;
            }
            // Name and index may come in either order, but once each; a repeat falls through to
            // the failure branch.
            if (!hasName && TakeWord("name=")) {
                if (!ReadName(run.spriteName)) {
                    return std::nullopt;
                }
                hasName = true;
            } else if (!hasIndex && TakeWord("index=")) {
                if (!ReadIndex(run.spriteIndex)) {
                    return std::nullopt;
                }
                hasIndex = true;
            } else {
                return std::nullopt;
            }
        }
    }

private:
    // The end of the text reads as a null character, which equals none of the characters asked
    // for, so callers need no bounds check.
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }

    bool Take(char c)
    {
        if (Peek() != c) {
            return false;
        }
        ++_at;
        return true;
    }

    bool TakeWord(std::string_view word)
    {
        if (_text.substr(_at, word.size()) != word) {
            return false;
        }
        _at += word.size();
        return true;
    }

    bool SkipSpaces()
    {
        const std::size_t start = _at;
        while (Peek() == ' ') {
            ++_at;
        }
        return _at > start;
    }

    bool ReadName(std::string& name)
    {
        if (!Take('"')) {
            return false;
        }
        // Stopping at angle brackets as well keeps an unclosed quote from swallowing a later tag.
        // An empty name is refused too.
        const std::size_t end = _text.find_first_of("\"<>", _at);
        if (end == std::string_view::npos || _text[end] != '"' || end == _at) {
            return false;
        }
        name.assign(_text.substr(_at, end - _at));
        _at = end + 1;
        return true;
    }

    bool ReadIndex(int& index)
    {
        const char* first = _text.data() + _at;
        const char* last = _text.data() + _text.size();
        // from_chars would accept a minus sign, so the first character must be a digit. A number
        // too large for int comes back as an error.
        if (first == last || *first < '0' || *first > '9') {
            return false;
        }
        const auto [end, error] = std::from_chars(first, last, index);
        if (error != std::errc()) {
            return false;
        }
        _at += static_cast<std::size_t>(end - first);
        return true;
    }

    std::string_view _text;
    std::size_t _at;
};

void AppendText(std::vector<TextRun>& runs, std::string_view text)
{
    if (text.empty()) {
        return;
    }
    // Text that directly follows a text run is merged into it.
    if (runs.empty() || runs.back().kind != TextRun::Kind::Text) {
        runs.push_back(TextRun{TextRun::Kind::Text, {}, {}, 0});
    }
    runs.back().text.append(text);
}

} // namespace

void RichText::Parse(std::string_view text, std::vector<TextRun>& runs)
{
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while ((at = text.find(TagStart, at)) != std::string_view::npos) {
        TextRun run;
        const std::optional<std::size_t> length = TagReader(text.substr(at)).Read(run);
        if (!length) {
            // Moving on by one character lets a valid tag inside the failed one be found, and
            // plainStart stays behind so that the skipped text is kept.
            ++at;
            continue;
        }
        AppendText(runs, text.substr(plainStart, at - plainStart));
        runs.push_back(std::move(run));
        at += *length;
        plainStart = at;
    }
    AppendText(runs, text.substr(plainStart));
}

} // namespace engine
