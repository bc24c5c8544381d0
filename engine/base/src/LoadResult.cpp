/*
 * Joins file, field and message with ": ", skipping empty parts so that no stray separator
 * appears.
 */
#include "engine/base/LoadResult.hpp"

namespace engine {

std::string LoadError::Text() const
{
    std::string text = file;
    for (const std::string* part : {&field, &message}) {
        if (part->empty()) {
            continue;
        }
        if (!text.empty()) {
            text += ": ";
        }
        text += *part;
    }
    return text;
}

} // namespace engine
