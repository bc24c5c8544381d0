/*
 * Turns a board into the JSON node tree of a level. Write checks the column order, asks Layout for
 * one place per column, and lets Column and Figure build the nodes. One id counter is passed by
 * reference through all of them, so every id is unique within the file and references can name
 * nodes and components by number. The order in which ids are taken decides the output, so the same
 * board and name give the same text.
 */
#include "levelgen/LevelTemplate.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Positions are kept to four decimals so the files read 2.175, not 2.1749999999999998.
double Tidy(double value)
{
    const double tidy = std::round(value * 10000.0) / 10000.0;
    // Negative zero compares equal to zero, so this turns it into plain 0 and keeps -0.0 out of
    // the file.
    return tidy == 0.0 ? 0.0 : tidy;
}

// Gives an object with a single member, such as {"node": 5}; the kind says whether the id belongs
// to a node or a component.
Json Ref(const char* kind, int id)
{
    return Json{{kind, id}};
}

Json Figure(int& id, const solver::Figure& figure)
{
    // Kind 0 becomes A and kind 2 becomes C; the curve's limit of 12 kinds ends at L.
    const std::string kind(1, static_cast<char>('A' + figure.kind));
    // Each figure takes three ids in this order. The node's id is not referred to by others; the
    // model's is used by the view, and the view's by the column's controller.
    const int node = id++;
    const int model = id++;
    const int view = id++;
    return Json{{"id", node},
                {"name", "Figure" + kind},
                {"children", Json::array({Json{{"id", model}, {"name", "Model"}}})},
                {"components", Json::array({Json{{"id", view},
                                                 {"type", "PlayerView"},
                                                 {"fields",
                                                  {{"_playerID", kind},
                                                   {"_playerEnum", figure.hidden ? "Question" : "Normal"},
                                                   {"_transform", Ref("node", model)}}}}})}};
}

Json Column(int& id, const solver::Column& column, std::pair<double, double> at, int& controllerId)
{
    // Seven ids are taken before the figures take theirs. A first column that starts at 2 has its
    // controller at 3, and with four figures it uses 7 + 12 ids, so the next column starts at 21.
    const int node = id++;
    // Also handed back to the caller, which lists the controller in the level's _columns.
    controllerId = id++;
    const int platform = id++;
    const int pillars = id++;
    const int cap = id++;
    const int particlesNode = id++;
    const int particles = id++;
    Json figures = Json::array();
    Json views = Json::array();
    for (const solver::Figure& figure : column.figures) {
        Json child = Figure(id, figure);
        // The view's id is read before the child is moved away. Both arrays follow the column's
        // figure order, so PlayerViews matches the child nodes one to one.
        views.push_back(Ref("component", child["components"][0]["id"].get<int>()));
        figures.push_back(std::move(child));
    }
    Json children = Json::array(
        {Json{{"id", platform},
              {"name", "Platform"},
              {"components", Json::array({Json{{"type", "MeshRenderer"},
                                               {"fields",
                                                {{"mesh",
                                                  {{"shape", "Capsule"},
                                                   {"segments", 40},
                                                   {"scale", {2.1, 0.12, 2.1}},
                                                   {"standOnBase", true}}}}}}})}},
         Json{{"id", pillars}, {"name", "Pillars"}},
         Json{{"id", cap},
              {"name", "Cap"},
              {"active", false},
              {"components", Json::array({Json{{"type", "MeshRenderer"},
                                               {"fields",
                                                {{"mesh", "PillarCap"},
                                                 {"material", {{"name", "PillarCapGold"}, {"color", "#FFCA28"}}}}}}})}},
         Json{{"id", particlesNode},
              {"name", "Particles"},
              {"components",
               Json::array({Json{
                   {"id", particles},
                   {"type", "ParticleEffect"},
                   {"fields",
                    {{"count", 24}, {"color", "#FFD54F"}, {"speed", 2.0}, {"lifetime", 0.8}, {"size", 0.06}}}}})}}});
    // The figures come after the four fixed children, in column order.
    for (Json& figure : figures) {
        children.push_back(std::move(figure));
    }
    Json controller{
        {"_particles", Ref("component", particles)},
        {"pillarModel", "PillarSegment"},
        {"pillarHeadModel", "PillarHead"},
        {"plantformModel", Ref("node", platform)},
        {"pillarContainer", Ref("node", pillars)},
        {"pillarCapModel", Ref("node", cap)},
        {"pillarClarityMat", {{"name", "PillarClarity"}, {"shader", "transparent"}, {"color", "#FFFFFF55"}}},
        {"pillarDefalutMat", {{"name", "PillarStone"}, {"color", "#EBD3B0"}}},
        {"questionMat", {{"name", "QuestionMat"}, {"color", "#9E9E9E"}}},
        {"columnState", column.spare ? "Spare" : "Normal"},
        {"PlayerViews", std::move(views)}};
    return Json{
        {"id", node},
        {"name", "Column"},
        {"position", {Tidy(at.first), 0, Tidy(at.second)}},
        {"components",
         Json::array({Json{{"type", "BoxCollider"}, {"fields", {{"center", {0, 0.8, 0}}, {"size", {1.0, 1.6, 1.0}}}}},
                      Json{{"id", controllerId}, {"type", "ColumnController"}, {"fields", std::move(controller)}}})},
        {"children", std::move(children)}};
}

} // namespace

std::vector<std::pair<double, double>> LevelTemplate::Layout(int columns)
{
    std::vector<std::pair<double, double>> places;
    if (columns <= 0) {
        return places;
    }
    // Rounds up to the number of rows needed, then shares the columns out evenly, the longer rows
    // first. If RowWidth were 5, 11 columns would make three rows of 4, 4 and 3.
    const int rows = (columns + RowWidth - 1) / RowWidth;
    const int base = columns / rows;
    const int longer = columns % rows;
    // Rows are centred on the board's origin, except that the front row comes no nearer than a three-row board's:
    // nearer, it sank under the play aids at the bottom of a portrait screen and took the add-pillar button along.
    const double centredFront = -(rows - 1) / 2.0 * RowSpacing;
    // The shift is the same for every row, so the spacing between rows stays as it is; it is 0
    // when the centred front row is already within the limit.
    const double back = std::max(0.0, FrontRowLimit - centredFront);
    for (int row = 0; row < rows; ++row) {
        const int count = base + (row < longer ? 1 : 0);
        const double z = ((rows - 1) / 2.0 - row) * RowSpacing + back;
        for (int i = 0; i < count; ++i) {
            // Each row is centred on x = 0 by its own count: four columns stand at -1.5, -0.5, 0.5
            // and 1.5 spacings, three at -1, 0 and 1.
            places.emplace_back((i - (count - 1) / 2.0) * ColumnSpacing, z);
        }
    }
    return places;
}

std::string LevelTemplate::Write(const solver::Board& board, const std::string& name)
{
    // Written as c + 1 < size because size() - 1 would wrap round on a board without columns.
    for (std::size_t c = 0; c + 1 < board.columns.size(); ++c) {
        if (board.columns[c].spare) {
            throw std::invalid_argument(name + ": the spare column must be the last column");
        }
    }
    const auto places = Layout(static_cast<int>(board.columns.size()));
    // The counter runs on from one column to the next; restarting it would give two columns the
    // same ids.
    int id = 2;
    Json columns = Json::array();
    Json refs = Json::array();
    for (std::size_t c = 0; c < board.columns.size(); ++c) {
        int controller = 0;
        columns.push_back(Column(id, board.columns[c], places[c], controller));
        refs.push_back(Ref("component", controller));
    }
    const Json root{
        {"nodes",
         Json::array({Json{{"name", name},
                           {"components", Json::array({Json{{"type", "LevelView"}, {"fields", {{"_columns", refs}}}}})},
                           {"children", std::move(columns)}}})}};
    return root.dump() + "\n";
}

} // namespace levelgen
