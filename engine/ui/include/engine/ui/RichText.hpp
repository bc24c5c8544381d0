// Splits a label into text and sprite runs at <sprite="Name" index=0> tags.
#pragma once

#include <engine/ui/TextRun.hpp>

#include <string_view>
#include <vector>

namespace engine {

class RichText final {
public:
    // Accepted tags: <sprite="Name">, <sprite=N>, <sprite name="Name">, <sprite index=N>, and a name followed
    // by " index=N". A tag that does not parse stays in the text as written. Adjacent text is one run.
    static void Parse(std::string_view text, std::vector<TextRun>& runs);
};

} // namespace engine
