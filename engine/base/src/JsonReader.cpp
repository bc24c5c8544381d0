/*
 * Finds where JSON text nests too deeply by a plain character scan, and cuts that reason out of a
 * parser's message.
 */
#include "engine/base/JsonReader.hpp"

namespace engine {

std::string JsonReader::TooDeepNote(const std::exception& error)
{
    const std::string_view what = error.what();
    const auto at = what.rfind(TooDeepReason);
    return at == std::string_view::npos ? std::string() : ": " + std::string(what.substr(at));
}

std::size_t JsonReader::TooDeepAt(std::string_view text, std::size_t maxDepth)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                // One-based, which leaves 0 for "not too deep": "[[" with maxDepth 1 gives 2.
                return i + 1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

} // namespace engine
