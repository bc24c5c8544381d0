// The real runtime over a throwaway content folder: the shipped scenes and configuration, stand-in boards.
#pragma once

#include "GameRuntimeFixture.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace gs::test {

class FlowFixture : public GameRuntimeFixture {
protected:
    // The shipped content, plus stand-in boards for the special layouts and an empty board as "Level150".
    FlowFixture()
    {
        nlohmann::json catalog = nlohmann::json::parse(ReadShipped("catalog.json"));
        // The stand-ins replace shipped boards of the same address (a catalog refuses an address listed twice).
        auto& assets = catalog["assets"];
        for (auto it = assets.begin(); it != assets.end();) {
            const std::string address = it->value("address", "");
            const bool standIn = address == "Level150" || address == "Level20" || address == "Level21" ||
                                 address == "Level25" || address == "Level26" || address == "Level30" ||
                                 address == "Level31" || address == "Level35" || address == "Level36" ||
                                 address == "Level40" || address == "Level41";
            it = standIn ? assets.erase(it) : it + 1;
        }
        for (int level : {20, 21, 25, 26, 30, 31, 35, 36, 40, 41}) {
            catalog["assets"].push_back(
                {{"address", "Level" + std::to_string(level)}, {"file", "levels/Level2.json"}, {"kind", "template"}});
        }
        catalog["assets"].push_back({{"address", "Level150"}, {"file", "levels/Empty.json"}, {"kind", "template"}});
        folder.Write("levels/Empty.json", R"({"nodes": [{"name": "Empty"}]})");
        folder.Write("catalog.json", catalog.dump());
    }
};

} // namespace gs::test
