// UTF-8 for the whole engine: strict sequence checks (as JSON writers make them) and decoding for text drawing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length (1 to 4) of the valid sequence starting at text[offset], or 0 when none does. Overlong forms, surrogates
// and code points past U+10FFFF are not valid.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset);
// The code point at text[offset], moving offset past it; a byte that starts no valid sequence gives U+FFFD and
// moves one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
bool IsValidUtf8(std::string_view text);
// The text with every invalid byte shown as '?', safe to put in a log line.
std::string PrintableUtf8(std::string_view text);

} // namespace engine
