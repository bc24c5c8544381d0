// Puts the level entries into the asset catalog's text: every entry addressed "Level" + number is replaced by the
// given list, which stands where the first of them stood. Other entries and the one-entry-a-line form are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelgen {

class CatalogLevels {
public:
    // levels: (address, file) pairs. None when the text is not a catalog ({"assets": [...]} of flat entries).
    static std::optional<std::string> Rewrite(std::string_view catalog,
                                              const std::vector<std::pair<std::string, std::string>>& levels);
    static bool IsLevelAddress(std::string_view address);
};

} // namespace levelgen
