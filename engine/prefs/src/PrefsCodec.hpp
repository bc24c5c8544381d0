// The text form of a store, shared by the file and browser back ends.
#pragma once

#include <engine/prefs/PrefsEntries.hpp>

#include <string>
#include <string_view>

namespace engine {

// {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}; non-finite floats are "nan", "inf", "-inf".
class PrefsCodec {
public:
    static constexpr int FormatVersion = 1;

    static std::string Encode(const PrefsEntries& entries);
    // On false, reason says what is wrong and where; entries is then unspecified.
    static bool Decode(std::string_view text, PrefsEntries& entries, std::string& reason);
};

} // namespace engine
