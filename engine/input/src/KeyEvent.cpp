/*
 * Converts between key names and Key values. Digits and letters go through their position in one
 * string, other keys through a small table, and both directions share the two, so a new key has to
 * fit one of them.
 */
#include <engine/input/KeyEvent.hpp>

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct Named {
    std::string_view name;
    Key key;
};

// KeyName returns the first entry for a key, so "enter" must stay before "return" and "esc" before
// "escape"; the later spellings are only understood by ParseKey.
constexpr std::array<Named, 11> Specials = {{{"left", Key::Left},
                                             {"right", Key::Right},
                                             {"up", Key::Up},
                                             {"down", Key::Down},
                                             {"enter", Key::Enter},
                                             {"return", Key::Enter},
                                             {"space", Key::Space},
                                             {"esc", Key::Escape},
                                             {"escape", Key::Escape},
                                             {"tab", Key::Tab},
                                             {"backspace", Key::Backspace}}};

// Each character's index equals its Key value: 'a' is at 10, as is Key::A. Reordering either side
// breaks both conversions.
constexpr std::string_view Letters = "0123456789abcdefghijklmnopqrstuvwxyz";

bool StartsWith(const std::string& text, std::string_view prefix)
{
    // The text must be longer than the prefix, so a bare "ctrl+" is not stripped and ends up
    // matching no key.
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::optional<KeyEvent> ParseKey(std::string_view text)
{
    std::string lower;
    lower.reserve(text.size());
    for (const char c : text) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    KeyEvent event;
    // Strips one modifier per pass, in any order and with repeats: "Shift+Ctrl+A" becomes
    // "ctrl+a", then "a", with both flags set.
    for (bool more = true; more;) {
        more = false;
        if (StartsWith(lower, "ctrl+")) {
            event.ctrl = true;
            lower.erase(0, 5);
            more = true;
        } else if (StartsWith(lower, "shift+")) {
            event.shift = true;
            lower.erase(0, 6);
            more = true;
        }
    }
    if (lower.size() == 1) {
        const std::size_t at = Letters.find(lower[0]);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        event.key = static_cast<Key>(at);
        return event;
    }
    for (const Named& named : Specials) {
        if (named.name == lower) {
            event.key = named.key;
            return event;
        }
    }
    return std::nullopt;
}

std::string_view KeyName(Key key)
{
    const auto index = static_cast<std::size_t>(key);
    if (index < Letters.size()) {
        return Letters.substr(index, 1);
    }
    for (const Named& named : Specials) {
        if (named.key == key) {
            return named.name;
        }
    }
    return {};
}

} // namespace engine
