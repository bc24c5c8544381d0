// Gathers the characters of the game's texts: string literals of C++ sources and strings of JSON files.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gs::test {

class TextCollector {
public:
    // Each character, with the first place (file relative to the root) it was seen.
    using Characters = std::map<char32_t, std::string>;

    explicit TextCollector(std::filesystem::path root) : _root(std::move(root)) {}

    // Contents of the string literals (plain, prefixed and raw) of C++ source text; comments and
    // character literals are skipped. Escapes are left as the escaped character.
    static std::vector<std::string> StringLiterals(std::string_view source);
    // False on malformed UTF-8.
    static bool DecodeUtf8(std::string_view text, std::u32string& out);

    // *.cpp, *.hpp, *.h under folder (relative to the root).
    void AddSources(const std::filesystem::path& folder);
    // Every key and string value of every *.json under folder.
    void AddJson(const std::filesystem::path& folder);
    // One text a line; lines starting with '#' are comments.
    void AddTextFile(const std::filesystem::path& file);

    const Characters& Found() const { return _found; }
    // Files that could not be read, were not UTF-8 or not JSON, each with the reason.
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    void Note(std::string_view text, const std::string& place);
    std::string Relative(const std::filesystem::path& path) const;

    std::filesystem::path _root;
    Characters _found;
    std::vector<std::string> _errors;
};

} // namespace gs::test
