/*
 * Parses a JSON file of nested nodes into a reusable template and spawns copies of it into a
 * world. Parse runs a Parser over the document, which fills the NodeData tree, records the ids,
 * turns field values into setters and then checks that references lead to fitting ids. Spawn works
 * in a fixed order: BuildNode creates the nodes and components and maps their ids, then the
 * setters run, then the roots get their active state. References are thus resolved anew for each
 * copy. Bad input ends in Fail, which logs the error and returns it as a result.
 */
#include "engine/asset/NodeTemplate.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/base/JsonReader.hpp>
#include <engine/core/World.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// What an id in the file stands for. For a node, component is false and type is null; for a
// component, type is what references are checked against.
struct IdEntry {
    bool component = false;
    const ComponentTypeInfo* type = nullptr;
};

// Good for one document, since _ids, _depth and the error stay set after a run. Each
// FieldContext::Scope adds a step to the path that errors show, for as long as it lives.
class Parser {
public:
    Parser(const ComponentRegistry& registry) : _registry(registry) {}

    bool ParseFile(const json& document, std::vector<NodeTemplate::NodeData>& roots)
    {
        if (!document.is_object()) {
            _context.Fail("expected an object with \"nodes\", got " + DescribeJson(document));
            return false;
        }
        for (const auto& [key, value] : document.items()) {
            if (key != "nodes") {
                FieldContext::Scope scope(_context, key);
                _context.Fail("unknown key");
                return false;
            }
        }
        FieldContext::Scope scope(_context, "nodes");
        if (!document.contains("nodes") || !document["nodes"].is_array()) {
            _context.Fail("expected an array of nodes");
            return false;
        }
        if (!ParseNodes(document["nodes"], roots)) {
            return false;
        }
        // Comes last because a reference may name an id that stands further down in the file.
        return CheckReferences();
    }

    const FieldContext& Context() const { return _context; }

private:
    // Handles one level and is called again through ParseNode for children. The top list is level
    // 1 and its children lists are level 2; even an empty list counts. The counter goes back only
    // on success, since a failure ends the whole parse.
    bool ParseNodes(const json& list, std::vector<NodeTemplate::NodeData>& nodes)
    {
        // Parsing, spawning and destroying all recurse per level; a hostile file must not exhaust the stack.
        if (++_depth > NodeTemplate::MaxDepth) {
            _context.Fail("nodes are nested deeper than " + std::to_string(NodeTemplate::MaxDepth) + " levels");
            return false;
        }
        nodes.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldContext::Scope scope(_context, FieldContext::Index(i));
            if (!ParseNode(list[i], nodes[i])) {
                return false;
            }
        }
        --_depth;
        return true;
    }

    // An id is optional, and an object without one cannot be referred to. Nodes and components
    // share one set of ids, so a node 5 and a component 5 clash. A null componentType means that
    // the object is a node.
    bool ParseId(const json& object, int& id, bool& hasId, const ComponentTypeInfo* componentType)
    {
        if (!object.contains("id")) {
            return true;
        }
        FieldContext::Scope scope(_context, "id");
        if (!object["id"].is_number_integer()) {
            _context.Fail("expected an integer id, got " + DescribeJson(object["id"]));
            return false;
        }
        id = object["id"].get<int>();
        hasId = true;
        if (!_ids.emplace(id, IdEntry{componentType != nullptr, componentType}).second) {
            _context.Fail("id " + std::to_string(id) + " is used twice in this file");
            return false;
        }
        return true;
    }

    // Leaves out untouched when the key is absent, so the value it already had stands as the
    // default.
    template <class M> bool Read(const json& object, const char* key, M& out)
    {
        if (!object.contains(key)) {
            return true;
        }
        FieldContext::Scope scope(_context, key);
        // Prepare checks the value and gives back a function that stores it; an empty one means
        // failure.
        FieldApply<M> apply = FieldCodec<M>::Prepare(object[key], _context);
        if (!apply) {
            return false;
        }
        apply(out, SpawnMap{});
        return true;
    }

    bool ParseNode(const json& object, NodeTemplate::NodeData& node)
    {
        if (!object.is_object()) {
            _context.Fail("expected a node object, got " + DescribeJson(object));
            return false;
        }
        // A constant table.
        static const char* const known[] = {"id",    "name",       "layer",    "active",  "position",
                                            "scale", "components", "children", "rotation"};
        for (const auto& item : object.items()) {
            // A named reference, not a structured binding: clang 14 cannot capture bindings in lambdas.
            const std::string& key = item.key();
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
                std::end(known)) {
                FieldContext::Scope scope(_context, key);
                _context.Fail("unknown node key");
                return false;
            }
        }
        if (!object.contains("name")) {
            _context.Fail("node has no name");
            return false;
        }
        if (!ParseId(object, node.id, node.hasId, nullptr) || !Read(object, "name", node.name) ||
            !Read(object, "layer", node.layer) || !Read(object, "active", node.active) ||
            !Read(object, "position", node.position) || !Read(object, "scale", node.scale)) {
            return false;
        }
        if (node.layer < 0 || node.layer > 31) {
            FieldContext::Scope scope(_context, "layer");
            _context.Fail("layer " + std::to_string(node.layer) + " is outside 0-31");
            return false;
        }
        if (object.contains("rotation") && !ParseRotation(object["rotation"], node.rotation)) {
            return false;
        }
        if (object.contains("components")) {
            FieldContext::Scope scope(_context, "components");
            const json& list = object["components"];
            if (!list.is_array()) {
                _context.Fail("expected an array of components, got " + DescribeJson(list));
                return false;
            }
            node.components.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                FieldContext::Scope item(_context, FieldContext::Index(i));
                if (!ParseComponent(list[i], node.components[i])) {
                    return false;
                }
            }
        }
        if (object.contains("children")) {
            FieldContext::Scope scope(_context, "children");
            if (!object["children"].is_array()) {
                _context.Fail("expected an array of nodes, got " + DescribeJson(object["children"]));
                return false;
            }
            return ParseNodes(object["children"], node.children);
        }
        return true;
    }

    // Four numbers are a quaternion; any other value is tried as Euler degrees. [0, 90, 0] becomes
    // about (0, 1.5708, 0) in radians, from which glm builds the quaternion.
    bool ParseRotation(const json& value, glm::quat& rotation)
    {
        FieldContext::Scope scope(_context, "rotation");
        if (value.is_array() && value.size() == 4) {
            FieldApply<glm::vec4> quaternion = FieldCodec<glm::vec4>::Prepare(value, _context);
            if (!quaternion) {
                return false;
            }
            glm::vec4 raw(0.0f);
            quaternion(raw, SpawnMap{});
            // The file order is x, y, z, w, while this glm constructor takes w first: [0, 0, 0, 1]
            // becomes quat(1, 0, 0, 0), no rotation. Normalizing lets the file hold other lengths,
            // so [0, 0, 0, 2] gives the same.
            rotation = glm::normalize(glm::quat(raw.w, raw.x, raw.y, raw.z));
            return true;
        }
        FieldApply<glm::vec3> euler = FieldCodec<glm::vec3>::Prepare(value, _context);
        if (!euler) {
            _context.Fail("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            return false;
        }
        glm::vec3 degrees(0.0f);
        euler(degrees, SpawnMap{});
        rotation = glm::quat(glm::radians(degrees));
        return true;
    }

    bool ParseComponent(const json& object, NodeTemplate::ComponentData& component)
    {
        if (!object.is_object()) {
            _context.Fail("expected a component object, got " + DescribeJson(object));
            return false;
        }
        for (const auto& [key, value] : object.items()) {
            if (key != "id" && key != "type" && key != "enabled" && key != "fields") {
                FieldContext::Scope scope(_context, key);
                _context.Fail("unknown component key");
                return false;
            }
        }
        if (!object.contains("type") || !object["type"].is_string()) {
            FieldContext::Scope scope(_context, "type");
            _context.Fail("expected the component's type name");
            return false;
        }
        const std::string typeName = object["type"].get<std::string>();
        // The type must be known before ParseId, which stores it with the id, and before the
        // fields, which are looked up on it.
        component.type = _registry.Find(typeName);
        if (component.type == nullptr) {
            FieldContext::Scope scope(_context, "type");
            _context.Fail("unknown component type \"" + typeName + "\"");
            return false;
        }
        if (!ParseId(object, component.id, component.hasId, component.type) ||
            !Read(object, "enabled", component.enabled)) {
            return false;
        }
        if (!object.contains("fields")) {
            return true;
        }
        FieldContext::Scope scope(_context, "fields");
        const json& fields = object["fields"];
        if (!fields.is_object()) {
            _context.Fail("expected an object of fields, got " + DescribeJson(fields));
            return false;
        }
        // nlohmann::json keeps object keys sorted, so the setters are stored, and later run, in
        // order of field name and not in file order.
        for (const auto& [name, value] : fields.items()) {
            FieldContext::Scope field(_context, name);
            const FieldInfo* info = component.type->FindField(name);
            if (info == nullptr) {
                _context.Fail("unknown field of " + typeName);
                return false;
            }
            // The value is checked here, once; the setter is kept and runs again for each spawned
            // copy.
            FieldSetter setter = info->prepare(value, _context);
            if (!setter) {
                return false;
            }
            component.fields.push_back(std::move(setter));
        }
        return true;
    }

    // The order of the tests matters: accepts is reached only when the id is known and both sides
    // are components, so type is not null there. It is given the type's prototype, as no component
    // has been spawned at this point. A field that wants a node but names a component's id stops
    // at the second test.
    bool CheckReferences()
    {
        for (const FieldContext::Reference& reference : _context.References()) {
            const auto it = _ids.find(reference.id);
            std::string problem;
            if (it == _ids.end()) {
                problem = "refers to id " + std::to_string(reference.id) + ", which is not in this file";
            } else if (!reference.component && it->second.component) {
                problem = "refers to id " + std::to_string(reference.id) + ", which is a component, not a node";
            } else if (reference.component && !it->second.component) {
                problem = "refers to id " + std::to_string(reference.id) + ", which is a node, not a component";
            } else if (reference.component && !reference.accepts(it->second.type->Prototype())) {
                problem = "refers to component " + std::to_string(reference.id) + " of type " +
                          it->second.type->Name() + ", which this field cannot hold";
            }
            if (!problem.empty()) {
                // Kept apart from _context, whose open scope is "nodes" by now and not the field
                // that holds the reference.
                _failedReferencePath = reference.path;
                _referenceError = problem;
                return false;
            }
        }
        return true;
    }

public:
    // Meant for use after ParseFile returned false. A reference error, if there is one, is used in
    // place of the context's.
    LoadError Error(const std::string& file) const
    {
        const std::string& path = _referenceError.empty() ? _context.ErrorPath() : _failedReferencePath;
        const std::string& message = _referenceError.empty() ? _context.Error() : _referenceError;
        return LoadError{file, path, message};
    }

private:
    const ComponentRegistry& _registry;
    FieldContext _context;
    std::map<int, IdEntry> _ids;
    int _depth = 0;
    std::string _failedReferencePath;
    std::string _referenceError;
};

// Logs the error, so callers that pass the result on must not log it again.
LoadResult<NodeTemplate> Fail(LoadError error)
{
    EngineLog::Error(error.Text());
    return LoadResult<NodeTemplate>::Failure(std::move(error));
}

// Working data of one spawn. The map leads from file ids to the objects of this copy alone; built
// points into the template's own data, which must stay in place until the setters have run.
struct SpawnState {
    SpawnMap map;
    std::vector<Node*> roots;
    std::vector<std::pair<Component*, const NodeTemplate::ComponentData*>> built;
};

// Creates a node, then its components, then its children, so a parent exists before its child.
// Field values are not set here, only noted in state.built, because a reference may lead to an
// object that is not built yet.
void BuildNode(World& world, const NodeTemplate::NodeData& data, Node* parent, Scene* scene, bool root,
               SpawnState& state)
{
    Node* node = world.CreateNode(data.name, parent, scene);
    if (root) {
        state.roots.push_back(node);
    }
    // The root stays inactive until the whole copy is built, so no call-in sees a half-made tree.
    node->SetActive(root ? false : data.active);
    node->SetLayer(data.layer);
    node->SetLocalPosition(data.position);
    node->SetLocalRotation(data.rotation);
    node->SetLocalScale(data.scale);
    if (data.hasId) {
        state.map.AddNode(data.id, node);
    }
    for (const NodeTemplate::ComponentData& componentData : data.components) {
        Component* component = node->AttachComponent(componentData.type->Create());
        component->SetEnabled(componentData.enabled);
        if (componentData.hasId) {
            state.map.AddComponent(componentData.id, component);
        }
        state.built.emplace_back(component, &componentData);
    }
    for (const NodeTemplate::NodeData& child : data.children) {
        BuildNode(world, child, node, scene, false, state);
    }
}

} // namespace

LoadResult<NodeTemplate> NodeTemplate::Parse(std::string_view text, std::string file, const ComponentRegistry& registry)
{
    json document;
    // Counting each object and array as one, a node at level 3 sits at nesting 7 and its fields
    // object at 10. In general these are 2d + 1 and 2d + 4, so the 8 added to twice MaxDepth
    // leaves 4 for nested field values.
    try {
        // Each level of nodes is an object and its "children" array; a leaf adds its components and their fields.
        document = JsonReader::Parse<json>(text, 2 * static_cast<std::size_t>(MaxDepth) + 8);
    } catch (const json::parse_error& error) {
        return Fail(
            {file, {}, "malformed JSON at byte " + std::to_string(error.byte) + JsonReader::TooDeepNote(error)});
    } catch (const json::out_of_range& error) {
        // A number too large for a double; the parser gives no position for it.
        return Fail({file, {}, std::string("malformed JSON: ") + error.what()});
    }
    Parser parser(registry);
    auto parsed = std::make_shared<NodeTemplate>();
    try {
        if (!parser.ParseFile(document, parsed->_roots)) {
            return Fail(parser.Error(file));
        }
    } catch (const std::exception& error) {
        // A factory that throws while a reference is checked is a wiring fault, reported like bad data.
        return Fail({file, {}, error.what()});
    }
    parsed->_file = std::move(file);
    return LoadResult<NodeTemplate>::Success(std::move(parsed));
}

// An empty file can be opened and read, so it is Parse that refuses it as malformed JSON.
LoadResult<NodeTemplate> NodeTemplate::LoadFile(const std::string& path, const ComponentRegistry& registry)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail({path, {}, "cannot be opened"});
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return Fail({path, {}, "cannot be read"});
    }
    return Parse(text.str(), path, registry);
}

// Each pass needs the one before it: setters need the full id map, and activation needs the fields
// set. If root A refers to a node under root B, that node exists before the first setter runs. The
// result has one node per root, in file order, and is empty when building throws.
std::vector<Node*> NodeTemplate::Spawn(World& world, Node* parent, Scene* scene) const
{
    SpawnState state;
    try {
        for (const NodeData& root : _roots) {
            BuildNode(world, root, parent, scene, true, state);
        }
    } catch (const std::exception& error) {
        // Inactive and never awoken, the partial copy goes silently at the end of the frame.
        for (Node* root : state.roots) {
            world.Destroy(root);
        }
        EngineLog::Error(_file + ": spawn failed: " + error.what());
        return {};
    }
    for (const auto& [component, data] : state.built) {
        for (const FieldSetter& setter : data->fields) {
            setter(*component, state.map);
        }
    }
    // The two lists run in step, because BuildNode was called once per root in this order and
    // added each to state.roots.
    for (std::size_t i = 0; i < state.roots.size(); ++i) {
        state.roots[i]->SetActive(_roots[i].active);
    }
    return state.roots;
}

// Spawns the whole template but returns only its first root; null when it has no nodes or building
// failed.
Node* NodeTemplate::SpawnOne(World& world, Node* parent) const
{
    const std::vector<Node*> roots = Spawn(world, parent);
    return roots.empty() ? nullptr : roots.front();
}

} // namespace engine
