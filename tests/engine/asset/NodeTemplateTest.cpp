/*
 * Checks that JSON text becomes a NodeTemplate, that the template spawns independent copies of its
 * node tree, and that bad text is refused with its exact place. Small component types are
 * registered by name in a ComponentRegistry, Parse reads the text against that registry, and
 * SpawnOne or SpawnInto builds nodes in a World whose fields, references and call order are then
 * compared. Refusals are driven by a table of texts and full messages. The registration must come
 * before Parse, because type and field names are looked up while the text is read.
 */
#include "LogCapture.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/reflect/ComponentRegistry.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using engine::AssetAddress;
using engine::Component;
using engine::ComponentRegistry;
using engine::Handle;
using engine::Node;
using engine::NodeHandle;
using engine::NodeTemplate;
using engine::World;

namespace {

// The numbers matter as well as the names, because the JSON may hold either: "Spare" and 1 both
// have to read as Spare.
enum class Mode { Normal = 0, Spare = 1 };

// Has no fields, so it can stand as a component of another type than Mover. That makes it the
// wrong target for a Mover reference and a plain thing to search for in a world.
class Marker : public Component {};

// Carries one member for each kind of field the tests read: numbers, text, vectors, colour, enum,
// node and component references, an asset address and lists. A member can be set from JSON once
// RegisterTestComponents names it.
class Mover : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool loop = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    Mode mode = Mode::Normal;
    // Raw pointers and handles to nodes and components are both covered, since each has to be
    // pointed at the spawned copy and not at anything shared by the template.
    Node* target = nullptr;
    NodeHandle targetHandle;
    Mover* buddy = nullptr;
    Handle<Marker> marker;
    AssetAddress clip;
    std::vector<int> steps;
    std::vector<Node*> points;

    std::vector<std::string>* calls = nullptr;
    // Not registered as a field, so JSON cannot set it; it turns true when Awake finds target
    // already filled in.
    bool targetSetAtAwake = false;

protected:
    // Awake is the earliest call a component gets here, so what it sees of target shows whether
    // fields were assigned before or after waking.
    void Awake() override { targetSetAtAwake = target != nullptr; }
};

// Records call-ins of spawned copies into one list for order checks.
std::vector<std::string> g_calls;

// Writes its tag and the call's name into g_calls, so the order across several components shows up
// as one flat list. A test has to clear that list first, since it is global and outlives a single
// test.
class Tracer : public Component {
public:
    std::string tag;

protected:
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
};

// Ties the JSON names to the C++ types and members. The strings are what the test texts and the
// expected error messages use, so renaming one here means changing those too.
void RegisterTestComponents(ComponentRegistry& registry)
{
    registry.Register<Marker>("Marker");
    registry.Register<Tracer>("Tracer").Field("tag", &Tracer::tag);
    // Each call returns something further fields can be chained on. The tint goes through
    // ColorField so that it is read from a hex string and not as four numbers, and the enum passes
    // its own table of names.
    registry.Register<Mover>("Mover")
        .Field("count", &Mover::count)
        .Field("speed", &Mover::speed)
        .Field("loop", &Mover::loop)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .ColorField("tint", &Mover::tint)
        .Field("mode", &Mover::mode, {{"Normal", Mode::Normal}, {"Spare", Mode::Spare}})
        .Field("target", &Mover::target)
        .Field("targetHandle", &Mover::targetHandle)
        .Field("buddy", &Mover::buddy)
        .Field("marker", &Mover::marker)
        .Field("clip", &Mover::clip)
        .Field("steps", &Mover::steps)
        .Field("points", &Mover::points);
}

// GoogleTest builds a new fixture for each test, so the registry and the world start fresh and
// nodes spawned by one test are not seen by the next.
struct AssetTest : testing::Test {
    ComponentRegistry registry;
    engine::Installed<World> world;
    AssetTest() { RegisterTestComponents(registry); }

    // Parses text that is meant to be valid and prints the parser's message if it is not.
    std::shared_ptr<const NodeTemplate> Load(const std::string& text)
    {
        auto result = NodeTemplate::Parse(text, "t.json", registry);
        // EXPECT is needed because ASSERT returns without a value and so only compiles in a void
        // function. After a failure the test therefore runs on with whatever Value() holds.
        EXPECT_TRUE(result.Ok()) << result.Error();
        return result.Value();
    }
};

// A parent with two children, where the ids link the parts: the Mover with id 10 on Column points
// to nodes 2 and 3, to the Mover 11 on Top and to the Marker 12 on Cap. These targets stand later
// in the text than the references to them, so references cannot be resolved in a single forward
// pass.
const char* const kColumn = R"({"nodes": [{
    "id": 1, "name": "Column", "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2],
    "components": [{"id": 10, "type": "Mover", "fields": {
        "count": 4, "speed": 2.5, "loop": true, "label": "柱子", "offset": [0, 0.5, 0], "tint": "#FF000080",
        "mode": "Spare", "target": {"node": 2}, "targetHandle": {"node": 3}, "buddy": {"component": 11},
        "marker": {"component": 12}, "clip": {"asset": "Assets/Vantrell/Tumblewick/Res/Audio/WAV/item_up.wav"},
        "steps": [3, 1, 2], "points": [{"node": 2}, null, {"node": 3}]}}],
    "children": [
        {"id": 2, "name": "Top", "components": [{"id": 11, "type": "Mover", "fields": {"mode": 1}}]},
        {"id": 3, "name": "Cap", "active": false, "components": [{"id": 12, "type": "Marker"}]}
    ]}]})";

} // namespace

// Reads plain values only; the references in the same text are checked by the next test.
TEST_F(AssetTest, EveryFieldKindIsReadIntoTheSpawnedCopy)
{
    const auto column = Load(kColumn);
    Node* root = column->SpawnOne(world);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Column");
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(root->LocalPosition(), glm::vec3(1, 2, 3));
    // The angle gets a tolerance, while position and scale are small whole numbers that compare
    // exactly.
    EXPECT_NEAR(root->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(root->LocalScale(), glm::vec3(2, 2, 2));
    // Find has to return the child although it is inactive, otherwise this line would dereference
    // null.
    EXPECT_FALSE(root->Find("Cap")->ActiveSelf());

    const auto* mover = root->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->count, 4);
    EXPECT_FLOAT_EQ(mover->speed, 2.5f);
    EXPECT_TRUE(mover->loop);
    EXPECT_EQ(mover->label, "柱子");
    EXPECT_EQ(mover->offset, glm::vec3(0, 0.5f, 0));
    // The last two hex digits of "#FF000080" are alpha: 0x80 is 128, so 128/255, about 0.502. Red
    // is 0xFF, which gives exactly 1.
    EXPECT_NEAR(mover->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(mover->tint.r, 1.0f);
    // Column gives its mode by name and Top gives it as the number 1; both must arrive at the same
    // value.
    EXPECT_EQ(mover->mode, Mode::Spare);
    EXPECT_EQ(root->Find("Top")->GetComponent<Mover>()->mode, Mode::Spare);
    EXPECT_EQ(mover->clip.address, "Assets/Vantrell/Tumblewick/Res/Audio/WAV/item_up.wav");
    // The list is out of numeric order on purpose of the check: 3, 1, 2 shows that file order is
    // kept.
    EXPECT_EQ(mover->steps, (std::vector<int>{3, 1, 2}));
}

// Spawns the same template twice and requires each copy's references to lead to nodes and
// components inside that very copy.
TEST_F(AssetTest, SpawnRemapsReferencesIntoEachCopy)
{
    const auto column = Load(kColumn);
    Node* first = column->SpawnOne(world);
    Node* second = column->SpawnOne(world);
    for (Node* copy : {first, second}) {
        const auto* mover = copy->GetComponent<Mover>();
        // The expected targets are looked up by name in the copy itself, which keeps the check
        // independent of how ids were mapped.
        Node* top = copy->Find("Top");
        Node* cap = copy->Find("Cap");
        EXPECT_EQ(mover->target, top);
        EXPECT_EQ(mover->targetHandle.Get(), cap);
        EXPECT_EQ(mover->buddy, top->GetComponent<Mover>());
        EXPECT_EQ(mover->marker.Get(), cap->GetComponent<Marker>());
        // A null entry keeps its slot as nullptr, so the list still has three elements and Cap
        // stays at index 2.
        EXPECT_EQ(mover->points, (std::vector<Node*>{top, nullptr, cap}));
        // Fields are in place before the copy wakes up.
        EXPECT_TRUE(mover->targetSetAtAwake);
    }
    // Guards against both copies resolving to one shared Top, which the lookups by name alone
    // would not state outright.
    EXPECT_NE(first->GetComponent<Mover>()->target, second->GetComponent<Mover>()->target);
}

// Uses four tracers to cover the cases: enabled ones on active nodes (a, b), a disabled one (off)
// and one on an inactive node (c).
TEST_F(AssetTest, SpawnedCopyWakesAfterItIsBuiltAndStartsBeforeItsFirstUpdate)
{
    const auto tree = Load(R"({"nodes": [{"name": "A", "components": [{"type": "Tracer", "fields": {"tag": "a"}}],
        "children": [{"name": "B", "components": [{"type": "Tracer", "fields": {"tag": "b"}},
                                                  {"type": "Tracer", "enabled": false, "fields": {"tag": "off"}}]},
                     {"name": "C", "active": false, "components": [{"type": "Tracer", "fields": {"tag": "c"}}]}]}]})");
    g_calls.clear();
    Node* parent = world.CreateNode("Parent");
    Node* root = tree->SpawnOne(world, parent);
    EXPECT_EQ(root->Parent(), parent);
    // Parents come before children, and each component gets its Awake and OnEnable before the next
    // one wakes. The disabled tracer still gets Awake but no OnEnable, and the one on the inactive
    // node gets nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "off.Awake"}));
    g_calls.clear();
    world.RunUpdate();
    // The starts form a complete pass before the first update, so b.Start comes ahead of a.Update.
    // Neither "off" nor "c" takes part.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

    // Under an inactive parent nothing wakes until the parent does.
    g_calls.clear();
    // Deactivating the parent adds nothing to the list, because Tracer records no disabling call;
    // an entry afterwards could only come from a wrongly woken tracer.
    parent->SetActive(false);
    tree->SpawnOne(world, parent);
    EXPECT_TRUE(g_calls.empty());
}

// A file with several top-level nodes is spawned into a named scene, where SpawnInto returns the
// roots in file order.
TEST_F(AssetTest, SceneFileSpawnsItsRootsIntoTheScene)
{
    const auto scene = Load(R"({"nodes": [{"name": "GameStart", "components": [{"type": "Marker"}]},
                                          {"name": "Camera"}]})");
    engine::Scene* gameplay = world.CreateScene("Gameplay");
    const std::vector<Node*> roots = scene->SpawnInto(world, *gameplay);
    ASSERT_EQ(gameplay->RootCount(), 2);
    // Compares order as well as content, so the scene must list its roots just as SpawnInto
    // returned them.
    EXPECT_EQ(gameplay->RootNodes(), roots);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), roots[0]->GetComponent<Marker>());
}

namespace {

// One row of the refusal table: a name that becomes part of the test's name, the text to parse and
// the complete message expected.
struct BrokenFile {
    const char* name;
    const char* text;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BrokenFile. Without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenFile& file, std::ostream* out)
{
    *out << file.name;
}

class BrokenFiles : public testing::TestWithParam<BrokenFile> {};

} // namespace

// Runs once per table row. The message must be the same in the result and in the log, and a
// refused text must leave the world untouched.
TEST_P(BrokenFiles, AreRefusedWithTheirPlaceAndLogged)
{
    // Created before Parse so that the error line is caught, and destroyed after the locals below
    // it.
    gs::test::LogCapture capture;
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    engine::Installed<World> world;
    const auto result = NodeTemplate::Parse(GetParam().text, "Level7.json", registry);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), GetParam().error);
    EXPECT_EQ(result.Problem().file, "Level7.json");
    // The message put together from the separate parts of the problem has to equal the one Error()
    // gives.
    EXPECT_EQ(result.Problem().Text(), GetParam().error);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, GetParam().error));
    EXPECT_TRUE(world.LoadedScenes().empty()); // nothing was spawned, not even a scene
}

// The table compares joined messages; this checks the parts behind them, so that a caller can use
// file, place and reason without splitting text.
TEST(NodeTemplateTest, ARefusalNamesItsFileAndFieldApart)
{
    gs::test::LogCapture capture;
    ComponentRegistry registry;
    // The registry may stay empty, since the text names no component type.
    const auto result = NodeTemplate::Parse(R"({"nodes": [{"name": "a", "layer": 40}]})", "Level7.json", registry);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Problem(), (engine::LoadError{"Level7.json", "nodes[0].layer", "layer 40 is outside 0-31"}));
}

// Messages read as file, place, reason, and the place is left out when the text as a whole is at
// fault. Indices in places count from 0, while JSON bytes count from 1: the truncated text is 11
// bytes long, so its error is at byte 12, one past the end. The integer 4294967296 is 2 to the
// 32nd, which would wrap to 0 if it were cut to 32 bits. The lambda's names must be unique and
// hold only letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    testing::Values(
        BrokenFile{"Truncated", R"({"nodes": [)", "Level7.json: malformed JSON at byte 12"},
        BrokenFile{"Empty", "", "Level7.json: malformed JSON at byte 1"},
        BrokenFile{"NotAnObject", "[]", "Level7.json: expected an object with \"nodes\", got []"},
        BrokenFile{"NoNodes", "{}", "Level7.json: nodes: expected an array of nodes"},
        BrokenFile{"UnknownTopKey", R"({"nodes": [], "extra": 1})", "Level7.json: extra: unknown key"},
        BrokenFile{"NodeWithoutName", R"({"nodes": [{}]})", "Level7.json: nodes[0]: node has no name"},
        BrokenFile{"UnknownNodeKey", R"({"nodes": [{"name": "a", "colour": 1}]})",
                   "Level7.json: nodes[0].colour: unknown node key"},
        BrokenFile{"LayerOutOfRange", R"({"nodes": [{"name": "a", "layer": 40}]})",
                   "Level7.json: nodes[0].layer: layer 40 is outside 0-31"},
        BrokenFile{"ShortPosition", R"({"nodes": [{"name": "a", "position": [1, 2]}]})",
                   "Level7.json: nodes[0].position: expected an array of 3 numbers, got [1,2]"},
        BrokenFile{"UnknownComponentType", R"({"nodes": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                   "Level7.json: nodes[0].components[0].type: unknown component type \"Nope\""},
        BrokenFile{"UnknownField",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"sped": 1}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.sped: unknown field of Mover"},
        BrokenFile{"WrongFieldType", R"({"nodes": [{"name": "a"}, {"name": "b"},
            {"name": "c", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
                   "Level7.json: nodes[2].components[0].fields.speed: expected a number, got \"fast\""},
        BrokenFile{"FloatForInteger",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"count": 1.5}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.count: expected an integer, got 1.5"},
        BrokenFile{"IntegerOutOfRange",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"count": 4294967296}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.count: integer 4294967296 is out of range"},
        BrokenFile{"UnknownEnumName",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"mode": "Big"}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.mode: unknown enum value \"Big\""},
        BrokenFile{"BadColour",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"tint": "#12345G"}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.tint: expected a colour \"#RRGGBB\" or "
                   "\"#RRGGBBAA\", got \"#12345G\""},
        BrokenFile{"BadArrayElement", R"({"nodes": [{"name": "a", "children": [{"name": "b"}, {"name": "c",
            "components": [{"type": "Mover", "fields": {"steps": [1, "x"]}}]}]}]})",
                   "Level7.json: nodes[0].children[1].components[0].fields.steps[1]: expected an integer, got \"x\""},
        BrokenFile{
            "ReferenceToNowhere",
            R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"target": {"node": 99}}}]}]})",
            "Level7.json: nodes[0].components[0].fields.target: refers to id 99, which is not in this file"},
        BrokenFile{
            "NodeReferenceToComponent", R"({"nodes": [{"name": "a",
            "components": [{"id": 5, "type": "Mover", "fields": {"target": {"node": 5}}}]}]})",
            "Level7.json: nodes[0].components[0].fields.target: refers to id 5, which is a component, not a node"},
        BrokenFile{"ComponentReferenceOfWrongType", R"({"nodes": [{"name": "a", "components": [
            {"type": "Mover", "fields": {"buddy": {"component": 6}}}, {"id": 6, "type": "Marker"}]}]})",
                   "Level7.json: nodes[0].components[0].fields.buddy: refers to component 6 of type Marker, which "
                   "this field cannot hold"},
        BrokenFile{"MalformedReference",
                   R"({"nodes": [{"name": "a", "components": [{"type": "Mover", "fields": {"target": 3}}]}]})",
                   "Level7.json: nodes[0].components[0].fields.target: expected a reference {\"node\": id}, got 3"},
        BrokenFile{"DuplicateId", R"({"nodes": [{"id": 1, "name": "a"}, {"id": 1, "name": "b"}]})",
                   "Level7.json: nodes[1].id: id 1 is used twice in this file"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// Two limits are at work: one on nested nodes and a higher one on nested JSON brackets, which
// applies while the text is still being read.
TEST(NodeTemplateFile, NestingBeyondTheLimitIsRefused)
{
    gs::test::LogCapture capture;
    ComponentRegistry registry;
    // Builds a single chain of depth nodes: depth - 1 wrappers and the leaf. Each wrapper opens
    // two JSON levels, so a chain of d nodes reaches 2d + 1 levels with the outer object and array
    // counted.
    const auto nested = [](int depth) {
        std::string text = R"({"nodes": [)";
        for (int i = 1; i < depth; ++i) {
            text += R"({"name": "n", "children": [)";
        }
        text += R"({"name": "leaf"})";
        for (int i = 1; i < depth; ++i) {
            text += "]}";
        }
        return text + "]}";
    };
    EXPECT_TRUE(NodeTemplate::Parse(nested(NodeTemplate::MaxDepth), "deep.json", registry).Ok());
    // With 65 nodes the JSON is 131 levels deep, still within the 136 the reader takes, so it is
    // the node limit that refuses it.
    const auto refused = NodeTemplate::Parse(nested(NodeTemplate::MaxDepth + 1), "deep.json", registry);
    ASSERT_FALSE(refused.Ok());
    // Cuts away the file and the very long place, leaving the reason after the last colon and
    // space.
    EXPECT_EQ(refused.Error().substr(refused.Error().rfind(": ") + 2), "nodes are nested deeper than 64 levels");
    // Far deeper text is refused while it is read, before any value that deep exists.
    const auto unread = NodeTemplate::Parse(nested(50000), "deep.json", registry);
    ASSERT_FALSE(unread.Ok());
    // The opening text is 11 bytes and each wrapper 27. After 67 wrappers the depth is 2 + 134 =
    // 136 at byte 11 + 1809 = 1820, so the brace at byte 1821 is the first one too deep.
    EXPECT_EQ(unread.Error(), "deep.json: malformed JSON at byte 1821: nested deeper than 136 levels");
}

// A file that cannot be opened goes the same way as bad text: a failed result and an error in the
// log, with the path as the file name.
TEST(NodeTemplateFile, MissingFileIsALoggedError)
{
    gs::test::LogCapture capture;
    ComponentRegistry registry;
    const auto result = NodeTemplate::LoadFile("/nonexistent/Level7.json", registry);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "/nonexistent/Level7.json: cannot be opened"));
}

// Registering a name twice is a programming error and throws, unlike bad content, which comes back
// as a failed result.
TEST(ComponentRegistry, EachTypeNameAndFieldRegistersOnce)
{
    ComponentRegistry registry;
    registry.Register<Marker>("Marker");
    // A different C++ type is used on purpose of the rule: it is the name that may not be taken
    // twice.
    EXPECT_THROW(registry.Register<Mover>("Marker"), std::logic_error);
    auto mover = registry.Register<Mover>("Mover").Field("speed", &Mover::speed);
    EXPECT_THROW(mover.Field("speed", &Mover::speed), std::logic_error);
    // The refused second field must leave the first registration in place.
    EXPECT_NE(registry.Find("Mover")->FindField("speed"), nullptr);
}
