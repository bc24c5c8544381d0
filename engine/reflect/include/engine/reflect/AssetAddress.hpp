// An asset named by its catalog address; kept as text until the asset loader resolves it.
#pragma once

#include <string>

namespace engine {

struct AssetAddress {
    std::string address;

    bool Empty() const { return address.empty(); }
    bool operator==(const AssetAddress&) const = default;
};

} // namespace engine
