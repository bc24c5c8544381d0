/*
 * Collects the characters used in C++ string literals, JSON strings and plain text lines,
 * remembering for each the first place it was seen. The Add methods read files, split them into
 * texts and pass these to Note, which decodes them and fills _found. Unreadable or malformed input
 * becomes an entry in _errors and the remaining files are still processed, so a caller should look
 * at the errors as well as the characters. Since the first place wins, the order of the Add calls
 * decides which place is reported.
 */
#include "TextCollector.hpp"

#include <engine/base/Utf8.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace gs::test {
namespace {

// The casts matter: isalnum is undefined for negative values, which a plain char can hold for
// bytes from 0x80 up.
bool IsIdentifierByte(char c)
{
    // Bytes of multi-byte UTF-8 characters count too: outside literals they only occur in comments.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Other prefixes, such as u8 or L, need no entry: the scanner skips them as ordinary words and
// then meets the quote as a plain literal.
bool IsRawPrefix(std::string_view word)
{
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

// An empty file counts as read and gives empty text; on failure text is left as it was.
bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Goes depth first and puts each key before its value. Numbers, booleans and nulls add nothing.
void WalkJson(const nlohmann::json& value, std::vector<std::string>& out)
{
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& item : value.items()) {
            out.push_back(item.key());
            WalkJson(item.value(), out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            WalkJson(item, out);
        }
    }
}

} // namespace

std::vector<std::string> TextCollector::StringLiterals(std::string_view source)
{
    std::vector<std::string> literals;
    const std::size_t n = source.size();
    std::size_t i = 0;
    // An unclosed comment sets i to npos, which is not below n, so the scan ends there and keeps
    // the literals found so far.
    while (i < n) {
        const char c = source[i];
        if (source.substr(i, 2) == "//") {
            i = source.find('\n', i);
        } else if (source.substr(i, 2) == "/*") {
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? end : end + 2;
        } else if (IsIdentifierByte(c)) {
            // A whole word at once, so that only a true raw-string prefix opens a raw string,
            // and a digit separator (1'000) is not taken for a character literal.
            std::size_t j = i;
            const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
            while (j < n && (IsIdentifierByte(source[j]) || (number && source[j] == '\''))) {
                ++j;
            }
            if (j < n && source[j] == '"' && IsRawPrefix(source.substr(i, j - i))) {
                const std::size_t open = source.find('(', j + 1);
                if (open == std::string_view::npos) {
                    break;
                }
                // The delimiter between quote and parenthesis must come back at the end: R"x(a)x"
                // is closed by )x" and yields a. Backslashes inside are kept as they are.
                const std::string closing = ")" + std::string(source.substr(j + 1, open - j - 1)) + "\"";
                const std::size_t end = source.find(closing, open + 1);
                if (end == std::string_view::npos) {
                    break;
                }
                literals.emplace_back(source.substr(open + 1, end - open - 1));
                j = end + closing.size();
            }
            i = j;
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            std::string text;
            // A line break also ends the literal, so a stray quote cannot swallow the rest of the
            // file. A backslash is dropped and the next character taken unseen, which keeps an
            // escaped quote from closing: "a\"b" yields a"b.
            while (j < n && source[j] != c && source[j] != '\n') {
                if (source[j] == '\\' && j + 1 < n) {
                    ++j;
                }
                text += source[j];
                ++j;
            }
            // Character literals go through the same scan but are dropped; otherwise the quote in
            // '"' would open a string.
            if (c == '"') {
                literals.push_back(std::move(text));
            }
            i = j + 1;
        } else {
            ++i;
        }
    }
    return literals;
}

bool TextCollector::DecodeUtf8(std::string_view text, std::u32string& out)
{
    // The loop has no step of its own: NextCodePoint moves i past the sequence it reads. The
    // length check comes first, so malformed bytes never reach it. On false, out keeps what was
    // decoded before the bad byte.
    for (std::size_t i = 0; i < text.size();) {
        if (engine::Utf8SequenceLength(text, i) == 0) {
            return false;
        }
        out += engine::NextCodePoint(text, i);
    }
    return true;
}

void TextCollector::AddSources(const std::filesystem::path& folder)
{
    // The directory iterator throws if the folder does not exist; that case does not end up in
    // _errors.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root / folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the first place of each character the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            _errors.push_back(Relative(file) + ": cannot be read");
            continue;
        }
        for (const auto& literal : StringLiterals(text)) {
            Note(literal, Relative(file));
        }
    }
}

void TextCollector::AddJson(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root / folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            _errors.push_back(Relative(file) + ": cannot be read");
            continue;
        }
        // The false turns exceptions off, so bad JSON comes back as a discarded value and costs
        // only this file.
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            _errors.push_back(Relative(file) + ": not JSON");
            continue;
        }
        std::vector<std::string> strings;
        WalkJson(json, strings);
        for (const auto& value : strings) {
            Note(value, Relative(file));
        }
    }
}

void TextCollector::AddTextFile(const std::filesystem::path& file)
{
    std::string text;
    if (!ReadFile(_root / file, text)) {
        _errors.push_back(file.generic_string() + ": cannot be read");
        return;
    }
    std::istringstream lines(text);
    std::string line;
    // The number counts skipped lines too, so it matches the line in the file. A carriage return
    // left at the end of a line is filtered out by Note.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.front() != '#') {
            Note(line, file.generic_string() + ":" + std::to_string(number));
        }
    }
}

void TextCollector::Note(std::string_view text, const std::string& place)
{
    // The whole text is decoded before anything is recorded, so a malformed one adds an error and
    // no characters.
    std::u32string decoded;
    if (!DecodeUtf8(text, decoded)) {
        _errors.push_back(place + ": text is not UTF-8");
        return;
    }
    for (const char32_t cp : decoded) {
        // Control characters and line breaks are never drawn.
        if (cp >= 0x20 && cp != 0x7F) {
            // emplace leaves an existing entry alone, which keeps the first place.
            _found.emplace(cp, place);
        }
    }
}

std::string TextCollector::Relative(const std::filesystem::path& path) const
{
    // The generic form uses forward slashes on every platform, so places read the same everywhere.
    return std::filesystem::relative(path, _root).generic_string();
}

} // namespace gs::test
