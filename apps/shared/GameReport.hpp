// What a test or a script may read of the running game: the same record for the headless driver and the web page.
#pragma once

#include <engine/core/Rect.hpp>
#include <engine/core/World.hpp>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Node;
} // namespace engine

namespace gs::app {

class GameReport {
public:
    // The headless driver's state record: flow, level, cash, aids, open panels, columns with figures and markers,
    // lifted figure and undo depth; the board solver's verdict, the hint on screen and the open notice's offers; the
    // video on screen with the reward it names.
    static nlohmann::json State(engine::World& world);
    // The board on screen (the special board in a challenge), or nullptr.
    static engine::Node* Board();
    // Screen pixels (origin bottom-left) of column `index`; empty with `error` set when there is no such column.
    static std::optional<glm::vec2> ColumnScreenPoint(int index, std::string& error);
    // Every column of the board on screen, ordered by index.
    static std::vector<glm::vec2> ColumnScreenPoints();
    // Every text drawn now: its node path, string, colour and rectangle in screen pixels measured from the top
    // left (as a picture's rows run), for checks made on a screenshot.
    static nlohmann::json ShownTexts(engine::World& world);
    // The centre of the button at a node path, in screen pixels; empty when absent or hidden.
    static std::optional<glm::vec2> ButtonScreenPoint(std::string_view path);
    // The active button's (or toggle's) rectangle on screen in pixels, origin bottom-left, or nothing.
    static std::optional<engine::Rect> ButtonScreenRect(std::string_view path);

    // Whether a click at that screen point would reach a live button or a column of the board (the page shows the
    // hand cursor there).
    static bool OverControl(const glm::vec2& screenPoint);

private:
    static void AddVerdict(engine::World& world, nlohmann::json& result);
};

} // namespace gs::app
