// One piece of a label as the renderer draws it: plain text or a named sprite.
#pragma once

#include <string>

namespace engine {

struct TextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    // UTF-8 text of a text run.
    std::string text;
    // A sprite run's sprite name (may be empty when only an index was given) and index.
    std::string spriteName;
    int spriteIndex = 0;

    bool operator==(const TextRun&) const = default;
};

} // namespace engine
