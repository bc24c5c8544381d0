// Every button in the shipped scenes, panel templates and level templates gives the same press feedback.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GS_SOURCE_DIR) / "content";

// Matches the component's "type" text exactly. A node without a "components" array gets an empty
// default and so answers false.
bool HasComponent(const nlohmann::json& node, const std::string& type)
{
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

// Walks depth first and extends the path at each level, so a button is reported as, say,
// "Shop.json/Panel/Close". The animation must sit on the button's own node; one on a parent or
// child does not count.
void Collect(const nlohmann::json& node, const std::string& path, int& buttons, std::vector<std::string>& bare)
{
    const std::string here = path + "/" + node.value("name", "?");
    if (HasComponent(node, "Button")) {
        ++buttons;
        if (!HasComponent(node, "ButtonAnimation")) {
            bare.push_back(here);
        }
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        Collect(child, here, buttons, bare);
    }
}

TEST(ButtonFeedbackContent, EveryShippedButtonHasThePressAnimation)
{
    int buttons = 0;
    std::vector<std::string> bare;
    for (const char* folder : {"scenes", "ui", "levels"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            // With exceptions turned off, malformed text gives a discarded value, and the
            // assertion below can name the file before anything is read from it.
            const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            for (const nlohmann::json& node : file.value("nodes", nlohmann::json::array())) {
                Collect(node, entry.path().filename().string(), buttons, bare);
            }
        }
    }
    // The in-level panel alone has more than forty.
    EXPECT_GT(buttons, 50);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(bare.empty()) << bare.size() << " without it, the first " << bare.front();
}

} // namespace
