/*
 * Builds the Board the solver works on from a JSON tree of nodes and components. Load reads the
 * bytes, Parse makes the tree, and ReadBoard goes over it in two stages: Index checks the shape of
 * the nodes and components and maps ids to components, then the columns listed by the LevelView
 * are resolved through that map into figures. The second stage relies on the checks of the first.
 * Problems are thrown as ReadError with the path of the spot, and Parse turns them into a failed
 * Result, so a Board comes out whole or not at all.
 */
#include "board/LevelReader.hpp"

#include "board/Solver.hpp"

#include <engine/base/JsonReader.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace solver {

namespace {

using nlohmann::json;

// `fields` points into the parsed JSON tree and is null for a component without fields, so an
// entry must not outlive the tree.
struct ComponentEntry {
    std::string type;
    std::string path;
    const json* fields = nullptr;
};

// Thrown inside the reader only; Parse turns it into the load error.
struct ReadError {
    std::string path;
    std::string message;
};

std::string Show(const json& value)
{
    return engine::JsonReader::Describe(value);
}

// Collects the components by id in one walk of the whole tree. Ids of nodes and components share
// the set `ids`, so a node and a component may not have the same one.
class Index {
public:
    std::map<std::int64_t, ComponentEntry> components;
    std::set<std::int64_t> ids;

    void AddId(const json& object, const std::string& path)
    {
        const auto it = object.find("id");
        // An id is optional; a component that has none simply cannot be referenced.
        if (it == object.end()) {
            return;
        }
        if (!it->is_number_integer()) {
            throw ReadError{path + ".id", "expected an integer id, got " + Show(*it)};
        }
        if (!ids.insert(it->get<std::int64_t>()).second) {
            throw ReadError{path + ".id", "id " + std::to_string(it->get<std::int64_t>()) + " is used twice"};
        }
    }

    void Walk(const json& nodes, const std::string& path, int depth)
    {
        // The depth starts at 1 for the root list; the bound also limits the recursion of this
        // method.
        if (depth > LevelReader::MaxDepth) {
            throw ReadError{path, "nodes are nested deeper than 64 levels"};
        }
        if (!nodes.is_array()) {
            throw ReadError{path, "expected an array of nodes"};
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const json& node = nodes[i];
            const std::string nodePath = path + "[" + std::to_string(i) + "]";
            if (!node.is_object()) {
                throw ReadError{nodePath, "expected a node object, got " + Show(node)};
            }
            AddId(node, nodePath);
            if (const auto list = node.find("components"); list != node.end()) {
                if (!list->is_array()) {
                    throw ReadError{nodePath + ".components", "expected an array of components"};
                }
                for (std::size_t c = 0; c < list->size(); ++c) {
                    AddComponent((*list)[c], nodePath + ".components[" + std::to_string(c) + "]");
                }
            }
            if (const auto children = node.find("children"); children != node.end()) {
                Walk(*children, nodePath + ".children", depth + 1);
            }
        }
    }

private:
    void AddComponent(const json& component, const std::string& path)
    {
        if (!component.is_object()) {
            throw ReadError{path, "expected a component object, got " + Show(component)};
        }
        const auto type = component.find("type");
        if (type == component.end() || !type->is_string()) {
            throw ReadError{path + ".type", "expected a component type name"};
        }
        // AddId runs before the entry is stored: it rejects an id that is not an integer or is
        // already used, so the get below finds an integer and no earlier entry is overwritten.
        AddId(component, path);
        const auto fields = component.find("fields");
        if (fields != component.end() && !fields->is_object()) {
            throw ReadError{path + ".fields", "expected an object of fields, got " + Show(*fields)};
        }
        if (const auto id = component.find("id"); id != component.end()) {
            components[id->get<std::int64_t>()] =
                ComponentEntry{type->get<std::string>(), path, fields == component.end() ? nullptr : &*fields};
        }
    }
};

// Null means that the field is absent. A field present with a JSON null gives a valid pointer, and
// the caller's type check then refuses it.
const json* FieldOf(const ComponentEntry& entry, const char* name)
{
    if (entry.fields == nullptr) {
        return nullptr;
    }
    const auto it = entry.fields->find(name);
    return it == entry.fields->end() ? nullptr : &*it;
}

// An integer in [0, names.size()) or one of the names.
int ReadEnum(const json& value, const std::vector<std::string>& names, const std::string& path)
{
    // Both branches fall through to the error when nothing matches. With the kind names, 2 and "C"
    // both give 2, while 12 or "M" is refused.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number < static_cast<std::int64_t>(names.size())) {
            return static_cast<int>(number);
        }
    } else if (value.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (value.get<std::string>() == names[i]) {
                return static_cast<int>(i);
            }
        }
    }
    // `names` must not be empty: the message uses its first and last entry.
    std::string allowed =
        "0-" + std::to_string(names.size() - 1) + " or \"" + names.front() + "\"..\"" + names.back() + "\"";
    throw ReadError{path, "expected " + allowed + ", got " + Show(value)};
}

// Hands the id back in `idOut` so that the caller can notice repeats; the returned entry belongs
// to `index` and lives only as long as it does.
const ComponentEntry& Resolve(const Index& index, const json& reference, const std::string& type,
                              const std::string& path, std::int64_t& idOut)
{
    const auto id = reference.is_object() ? reference.find("component") : reference.end();
    // The object test comes first in the chain: for anything else `id` is only a placeholder.
    if (!reference.is_object() || id == reference.end() || !id->is_number_integer() || reference.size() != 1) {
        throw ReadError{path, "expected a component reference {\"component\": id}, got " + Show(reference)};
    }
    idOut = id->get<std::int64_t>();
    const auto it = index.components.find(idOut);
    if (it == index.components.end()) {
        throw ReadError{path, "no component has id " + std::to_string(idOut)};
    }
    if (it->second.type != type) {
        throw ReadError{path, "component " + std::to_string(idOut) + " is a " + it->second.type + ", not a " + type};
    }
    return it->second;
}

// The position in each list is the number it stands for: "B" is kind 1, "Question" marks a hidden
// figure and "Spare" a spare column.
const std::vector<std::string> KindNames{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
const std::vector<std::string> RoleNames{"Normal", "Question"};
const std::vector<std::string> StateNames{"Normal", "Spare"};

Board ReadBoard(const json& root, int sparePillars)
{
    if (!root.is_object() || !root.contains("nodes")) {
        throw ReadError{"", "expected an object with \"nodes\", got " + Show(root)};
    }
    Index index;
    // This walk has to come first: the unguarded lookups below, such as at("type"), hold because
    // it has checked that nodes and components are objects, their lists are arrays and each type
    // is a string.
    index.Walk(root["nodes"], "nodes", 1);

    // The LevelView sits on a root node and needs no id: nothing references it.
    std::optional<ComponentEntry> levelView;
    const json& roots = root["nodes"];
    // The first LevelView among the root nodes is used; the loop condition and the break stop the
    // search there.
    for (std::size_t i = 0; i < roots.size() && !levelView; ++i) {
        const auto list = roots[i].find("components");
        if (list == roots[i].end()) {
            continue;
        }
        for (std::size_t c = 0; c < list->size(); ++c) {
            const json& component = (*list)[c];
            if (component.at("type") == "LevelView") {
                const auto fields = component.find("fields");
                levelView = ComponentEntry{"LevelView",
                                           "nodes[" + std::to_string(i) + "].components[" + std::to_string(c) + "]",
                                           fields == component.end() ? nullptr : &*fields};
                break;
            }
        }
    }
    if (!levelView) {
        throw ReadError{"nodes", "no root node has a LevelView component"};
    }

    const std::string columnsPath = levelView->path + ".fields._columns";
    const json* columns = FieldOf(*levelView, "_columns");
    if (columns == nullptr || !columns->is_array()) {
        throw ReadError{columnsPath, "expected a list of ColumnController references"};
    }
    if (columns->empty()) {
        throw ReadError{columnsPath, "a level needs at least one column"};
    }
    if (columns->size() > static_cast<std::size_t>(Solver::MaxColumns)) {
        throw ReadError{columnsPath, "a level has at most 24 columns, got " + std::to_string(columns->size())};
    }

    Board board;
    std::set<std::int64_t> usedColumns;
    // Declared outside the loop so that a figure listed under two columns is caught as well as one
    // listed twice in the same column.
    std::set<std::int64_t> usedFigures;
    for (std::size_t c = 0; c < columns->size(); ++c) {
        const std::string refPath = columnsPath + "[" + std::to_string(c) + "]";
        std::int64_t columnId = 0;
        const ComponentEntry& entry = Resolve(index, (*columns)[c], "ColumnController", refPath, columnId);
        if (!usedColumns.insert(columnId).second) {
            throw ReadError{refPath, "column " + std::to_string(columnId) + " is listed twice"};
        }
        Column column;
        if (const json* state = FieldOf(entry, "columnState")) {
            column.spare = ReadEnum(*state, StateNames, entry.path + ".fields.columnState") == 1;
        }
        // A normal column has 4 segments; a spare one has just the pillars asked for, which may be
        // 0 and fewer than the figures it holds.
        column.capacity = column.spare ? sparePillars : Column::MaxFigures;
        if (const json* views = FieldOf(entry, "PlayerViews")) {
            const std::string viewsPath = entry.path + ".fields.PlayerViews";
            if (!views->is_array()) {
                throw ReadError{viewsPath, "expected a list of PlayerView references"};
            }
            if (views->size() > static_cast<std::size_t>(Column::MaxFigures)) {
                throw ReadError{viewsPath, "a column holds at most 4 figures, got " + std::to_string(views->size())};
            }
            // The order of the list is kept: the first view is the bottom figure, the last one the
            // top.
            for (std::size_t v = 0; v < views->size(); ++v) {
                const std::string viewRef = viewsPath + "[" + std::to_string(v) + "]";
                std::int64_t viewId = 0;
                const ComponentEntry& view = Resolve(index, (*views)[v], "PlayerView", viewRef, viewId);
                if (!usedFigures.insert(viewId).second) {
                    throw ReadError{viewRef, "figure " + std::to_string(viewId) + " stands in two places"};
                }
                const json* kind = FieldOf(view, "_playerID");
                if (kind == nullptr) {
                    throw ReadError{view.path + ".fields._playerID", "missing: every figure needs a kind"};
                }
                Figure figure;
                figure.kind = static_cast<std::uint8_t>(ReadEnum(*kind, KindNames, view.path + ".fields._playerID"));
                // Unlike the kind, the role may be absent; the figure then keeps its default.
                if (const json* role = FieldOf(view, "_playerEnum")) {
                    figure.hidden = ReadEnum(*role, RoleNames, view.path + ".fields._playerEnum") == 1;
                }
                column.figures.push_back(figure);
            }
        }
        board.columns.push_back(std::move(column));
    }
    return board;
}

} // namespace

LevelReader::Result LevelReader::Parse(std::string_view text, const std::string& file, int sparePillars)
{
    json root;
    try {
        root = engine::JsonReader::Parse<json>(text);
    } catch (const json::parse_error& e) {
        return Result::Failure(
            {file, "", "malformed JSON at byte " + std::to_string(e.byte) + engine::JsonReader::TooDeepNote(e)});
    } catch (const json::out_of_range& e) {
        // A number too large for a double; the parser gives no position for it.
        return Result::Failure({file, "", std::string("malformed JSON: ") + e.what()});
    }
    try {
        // `root` must stay alive through ReadBoard, whose entries point into it; the Board holds
        // its own values. Pillar counts outside 0 to 4 are clamped, not refused.
        return Result::Success(
            std::make_shared<Board>(ReadBoard(root, std::clamp(sparePillars, 0, Column::MaxFigures))));
    } catch (const ReadError& e) {
        return Result::Failure({file, e.path, e.message});
    }
}

LevelReader::Result LevelReader::Load(const std::string& path, int sparePillars)
{
    // Binary mode keeps the bytes as they are, so that the byte position in an error matches the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result::Failure({path, "", "cannot be opened"});
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, sparePillars);
}

std::string LevelReader::LevelName(const std::string& path)
{
    // levels/Level10.json gives Level10; files of the same name in different folders share it.
    return std::filesystem::path(path).stem().string();
}

} // namespace solver
