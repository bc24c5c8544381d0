// UTF-8 checks for keys and values that must survive a JSON round trip byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Rejects overlong forms, surrogates and code points past U+10FFFF, as JSON writers do.
bool IsValidUtf8(std::string_view text);
// The text with every invalid byte shown as '?', safe to put in a log line.
std::string PrintableUtf8(std::string_view text);

} // namespace engine
