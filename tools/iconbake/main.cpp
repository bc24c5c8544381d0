// iconbake: draws each skin's presentation model into a shop icon (ground pictures come from tools/picgen).
//   iconbake CONTENT_DIR OUT_DIR [SIZE]
// Writes OUT_DIR/<Icon>.rgba (width, height as 32-bit little-endian, then RGBA rows, top first) for every
// skin of the configuration; tools/iconbake/bake.sh turns them into the shipped pictures.
//   iconbake --sheet CONTENT_DIR OUT_DIR
// writes OUT_DIR/skins.rgba and skins_grey.rgba, every skin's kinds on their pillars, for a look at them all.
// Lighting follows the game's lit shader (half-Lambert wrap, same light), seen like the board camera.
#include <engine/asset/AssetCatalog.hpp>
#include <engine/render/Material.hpp>
#include <engine/render/Mesh.hpp>
#include <engine/render/ProceduralMesh.hpp>

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each icon pixel is the average of 4 x 4 = 16 canvas pixels, which smooths the edges.
constexpr int Supersample = 4;
// Points from the surface towards the light; the negative z puts the light on the viewer's side.
// It must have unit length, because Shade takes its dot product with a unit normal as a cosine.
const glm::vec3 LightDirection = glm::normalize(glm::vec3(-0.35f, 0.75f, -0.55f));
constexpr float LightColor = 0.75f;
constexpr float Ambient = 0.32f;
constexpr float CameraPitchDegrees = 30.0f;

// One mesh with one material, placed by `transform` from model space into the scene. Draw and Fit
// use both pointers unchecked, so a part must have them set before it is handed over.
struct Part {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<const engine::Material> material;
    glm::mat4 transform{1.0f};
};

// A file that cannot be opened and one that is not valid JSON both give nullopt. The last parse
// argument turns exceptions off, so bad text comes back as a discarded value instead.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

// A mesh field is either a string naming a ready-made mesh or an object describing a shape.
// Anything else gives null, which LoadModel reports.
std::shared_ptr<const engine::Mesh> MeshOf(const nlohmann::json& json)
{
    if (json.is_string()) {
        return engine::ProceduralMesh::ByName(json.get<std::string>());
    }
    if (!json.is_object()) {
        return nullptr;
    }
    engine::ProceduralMesh::Shape shape;
    shape.shape = json.value("shape", "");
    shape.segments = json.value("segments", shape.segments);
    shape.turnDegrees = json.value("turn", 0.0f);
    shape.standOnBase = json.value("standOnBase", false);
    // The scale is taken over if it is an array of exactly three entries; otherwise the shape
    // keeps its default.
    if (json.contains("scale") && json["scale"].is_array() && json["scale"].size() == 3) {
        shape.scale = {json["scale"][0].get<float>(), json["scale"][1].get<float>(), json["scale"][2].get<float>()};
    }
    for (const nlohmann::json& point : json.value("profile", nlohmann::json::array())) {
        shape.profile.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
    shape.bore = json.value("bore", 0.0f);
    shape.sides = json.value("sides", 0);
    shape.star = json.value("star", 0.0f);
    shape.lobes = json.value("lobes", 0);
    shape.lobeDepth = json.value("lobeDepth", 0.0f);
    return engine::ProceduralMesh::Shaped(shape);
}

// The mesh and material on a template's root node, as the figure shows it.
std::optional<Part> LoadModel(const engine::AssetCatalog& catalog, const std::string& address)
{
    const engine::AssetCatalog::Entry* entry = catalog.Find(address);
    if (entry == nullptr) {
        std::cerr << "iconbake: \"" << address << "\" is not in the catalog\n";
        return std::nullopt;
    }
    const auto json = ReadJson(catalog.PathOf(*entry));
    if (!json || !json->contains("nodes") || (*json)["nodes"].empty()) {
        std::cerr << "iconbake: " << entry->file << " has no nodes\n";
        return std::nullopt;
    }
    for (const nlohmann::json& component : (*json)["nodes"][0].value("components", nlohmann::json::array())) {
        // Other components are skipped. The first mesh renderer that has fields decides the
        // result, whether it loads or fails.
        if (component.value("type", "") != "MeshRenderer" || !component.contains("fields")) {
            continue;
        }
        const nlohmann::json& fields = component["fields"];
        Part part;
        part.mesh = fields.contains("mesh") ? MeshOf(fields["mesh"]) : nullptr;
        // A missing material is not an error: a default one is wrapped as a success, so both cases
        // pass through the same check below.
        const engine::LoadResult<engine::Material> material =
            fields.contains("material")
                ? engine::Material::Parse(fields["material"])
                : engine::LoadResult<engine::Material>::Success(std::make_shared<engine::Material>());
        part.material = material.Value();
        if (!part.mesh || !part.material) {
            std::cerr << "iconbake: " << entry->file << ": mesh or material unreadable " << material.Problem().field
                      << " " << material.Problem().message << "\n";
            return std::nullopt;
        }
        return part;
    }
    std::cerr << "iconbake: " << entry->file << " has no mesh renderer on its root node\n";
    return std::nullopt;
}

std::shared_ptr<const engine::Material> LoadMaterial(const engine::AssetCatalog& catalog, const std::string& address)
{
    const engine::AssetCatalog::Entry* entry = catalog.Find(address);
    // A missing entry leaves the JSON empty as well, so the check below covers both cases and
    // `entry` can be used after it.
    const auto json = entry != nullptr ? ReadJson(catalog.PathOf(*entry)) : std::nullopt;
    if (!json) {
        std::cerr << "iconbake: material \"" << address << "\" cannot be read\n";
        return nullptr;
    }
    return engine::Material::Parse(*json, entry->file).Value();
}

// The drawing surface, stored row by row from the top, with pixel (x, y) at y * width + x. Colours
// are not multiplied by their alpha, and both Draw's blending and WriteRgba's averaging count on
// that.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> color;
    std::vector<float> depth;

    // Depth starts at infinity, so the first opaque surface at a pixel passes the depth test. The
    // default background has alpha 0, which leaves an icon transparent around its figure.
    Canvas(int w, int h, const glm::vec4& background = glm::vec4(0.0f))
        : width(w), height(h), color(static_cast<std::size_t>(w * h), background),
          depth(static_cast<std::size_t>(w * h), std::numeric_limits<float>::infinity())
    {
    }
};

// Where a drawing lands: the view-space point `centre` goes to pixel `origin`, `scale` pixels per unit.
struct Framing {
    glm::vec2 centre{0.0f};
    glm::vec2 origin{0.0f};
    // Counted in canvas pixels, before WriteRgba shrinks the picture.
    float scale = 1.0f;
};

glm::vec3 Shade(const engine::Material& material, const glm::vec3& normal)
{
    const glm::vec3 base(material.color);
    if (material.shader == engine::ShaderKind::Unlit) {
        return base;
    }
    // Normals arrive blended between vertices and scaled by the normal matrix, so their length has
    // to be restored here.
    const float wrap = glm::dot(glm::normalize(normal), LightDirection) * 0.5f + 0.5f;
    return glm::min(base * (Ambient + LightColor * wrap * wrap), glm::vec3(1.0f));
}

// Camera space: x right, y up, z away from the viewer; the board camera looks down at 30 degrees.
glm::mat3 View()
{
    // With 30 degrees, one unit up becomes 0.866 up the screen and 0.5 nearer; one unit away
    // becomes 0.5 up and 0.866 farther.
    const float pitch = glm::radians(CameraPitchDegrees);
    // Columns: higher points come nearer and rise on screen, farther points rise too.
    return glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, std::cos(pitch), -std::sin(pitch)),
                     glm::vec3(0, std::sin(pitch), std::cos(pitch)));
}

// Fits every part's points into a square picture with a margin.
Framing Fit(const std::vector<Part>& parts, const Canvas& canvas)
{
    const glm::mat3 view = View();
    // Starting at opposite extremes makes the first point set both corners. With no points at all
    // the box would stay inverted, so the parts need at least one vertex.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Part& part : parts) {
        for (const glm::vec3& p : part.mesh->positions) {
            const glm::vec3 v = view * glm::vec3(part.transform * glm::vec4(p, 1.0f));
            low = glm::min(low, glm::vec2(v));
            high = glm::max(high, glm::vec2(v));
        }
    }
    // The longer side sets one scale for both axes, so the figure is not stretched. The factor
    // 0.86 leaves 7 percent free at either end: on a canvas of 448 pixels the longer side covers
    // about 385.
    const float extent = std::max(high.x - low.x, high.y - low.y);
    return {(low + high) * 0.5f, glm::vec2(canvas.width, canvas.height) * 0.5f,
            static_cast<float>(std::min(canvas.width, canvas.height)) * 0.86f / extent};
}

// Fills triangles pixel by pixel against the canvas's depth buffer. Each vertex goes through the
// part's transform, the camera rotation and the framing. Nothing is cleared first, so BakeSheet
// can call this once per cell on one shared canvas.
void Draw(const std::vector<Part>& parts, Canvas& canvas, const Framing& framing)
{
    const glm::mat3 view = View();
    const float scale = framing.scale;
    // Screen y is flipped because canvas rows run downwards. There is no perspective division, and
    // z stays in view units for the depth test.
    const auto toScreen = [&](const glm::vec3& v) {
        return glm::vec3((v.x - framing.centre.x) * scale + framing.origin.x,
                         (framing.centre.y - v.y) * scale + framing.origin.y, v.z);
    };
    // Opaque parts first, then transparent ones blended over them.
    for (const bool transparentPass : {false, true}) {
        for (const Part& part : parts) {
            const bool transparent = part.material->shader == engine::ShaderKind::Transparent;
            if (transparent != transparentPass) {
                continue;
            }
            // The inverse transpose keeps normals perpendicular to their surface even under uneven
            // scaling.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
            const auto& indices = part.mesh->indices;
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                glm::vec3 s[3];
                glm::vec3 n[3];
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t i = indices[t + static_cast<std::size_t>(k)];
                    s[k] = toScreen(view * glm::vec3(part.transform * glm::vec4(part.mesh->positions[i], 1.0f)));
                    n[k] = normalMatrix * part.mesh->normals[i];
                }
                // Twice the triangle's signed area; the sign follows the winding. Dividing the
                // weights by it makes them positive inside the triangle for either winding.
                const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
                // A triangle seen edge-on covers nothing and would make the division below blow
                // up.
                if (std::abs(area) < 1e-6f) {
                    continue;
                }
                // The triangle's bounding box is cut to the canvas, so the indices below stay in
                // range; a triangle wholly outside leaves the loops empty.
                const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
                const int x1 =
                    std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
                const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
                const int y1 =
                    std::min(canvas.height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        // Samples are taken at pixel centres.
                        const float px = static_cast<float>(x) + 0.5f;
                        const float py = static_cast<float>(y) + 0.5f;
                        // Weights of the three corners, adding up to 1; a negative one means the
                        // point lies outside. For corners (0,0), (4,0), (0,4) the area is 16, and
                        // the centre of pixel (0,0) gets 0.75, 0.125 and 0.125.
                        const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
                        const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
                        const float w2 = 1.0f - w0 - w1;
                        if (w0 < 0 || w1 < 0 || w2 < 0) {
                            continue;
                        }
                        // Plain blending of the depths is exact here because the projection is
                        // parallel.
                        const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                        const glm::vec3 normal = w0 * n[0] + w1 * n[1] + w2 * n[2];
                        // Faces turned away from the viewer stay unseen, as with back-face culling.
                        if ((view * normal).z > 0.0f) {
                            continue;
                        }
                        const std::size_t at = static_cast<std::size_t>(y * canvas.width + x);
                        // At equal depth the surface drawn first stays.
                        if (z >= canvas.depth[at]) {
                            continue;
                        }
                        const glm::vec3 lit = Shade(*part.material, normal);
                        // The usual "over" blend for colours not multiplied by alpha. With a = 0.5
                        // over an empty pixel, the result is the lit colour at alpha 0.5; over an
                        // opaque one it is half of each at alpha 1. Depth is left alone, so
                        // transparent surfaces do not hide one another and blend in drawing order.
                        if (transparent) {
                            const float a = part.material->color.a;
                            const glm::vec4 below = canvas.color[at];
                            const float outA = a + below.a * (1.0f - a);
                            const glm::vec3 rgb = (lit * a + glm::vec3(below) * below.a * (1.0f - a)) / outA;
                            canvas.color[at] = glm::vec4(rgb, outA);
                        } else {
                            canvas.depth[at] = z;
                            canvas.color[at] = glm::vec4(lit, 1.0f);
                        }
                    }
                }
            }
        }
    }
}

// Averages the supersampled canvas down by `factor`; `grey` keeps only each pixel's luminance.
bool WriteRgba(const std::filesystem::path& path, const Canvas& canvas, int factor = Supersample, bool grey = false)
{
    // Both sides should be multiples of `factor`; a remainder at the right or bottom is dropped.
    const int width = canvas.width / factor;
    const int height = canvas.height / factor;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(8 + width * height * 4));
    // Lowest byte first: a width of 1344 is written as 64, 5, 0, 0.
    for (const std::uint32_t side : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        for (int b = 0; b < 4; ++b) {
            out.push_back(static_cast<std::uint8_t>(side >> (8 * b)));
        }
    }
    // The sRGB curve and its inverse. The luminance weights hold for linear light, so grey is
    // computed between the two conversions.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto encoded = [](float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec3 sum(0.0f);
            float alpha = 0.0f;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const glm::vec4 c =
                        canvas.color[static_cast<std::size_t>((y * factor + sy) * canvas.width + x * factor + sx)];
                    // Weighting by alpha keeps the black of empty samples out of the edges. If 8
                    // of 16 samples are opaque red, the pixel stays pure red with alpha 0.5,
                    // stored as 128.
                    sum += glm::vec3(c) * c.a;
                    alpha += c.a;
                }
            }
            // A pixel with no coverage would divide by zero, so it becomes black with alpha 0.
            glm::vec3 rgb = alpha > 0.0f ? sum / alpha : glm::vec3(0.0f);
            if (grey) {
                const float luminance = 0.2126f * linear(rgb.r) + 0.7152f * linear(rgb.g) + 0.0722f * linear(rgb.b);
                rgb = glm::vec3(encoded(luminance));
            }
            for (const float v : {rgb.r, rgb.g, rgb.b, alpha / static_cast<float>(factor * factor)}) {
                out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
            }
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// Three angles in degrees about x, y and z; glm applies x first, then y, then z. Any other form,
// including a missing rotation given as null, means no turn.
glm::mat4 Rotated(const nlohmann::json& rotation)
{
    if (!rotation.is_array() || rotation.size() != 3) {
        return glm::mat4(1.0f);
    }
    const glm::vec3 degrees(rotation[0].get<float>(), rotation[1].get<float>(), rotation[2].get<float>());
    return glm::mat4_cast(glm::quat(glm::radians(degrees)));
}

} // namespace

// Every skin's twelve kinds, each threaded on a short pillar as the board camera sees it: one row a skin, in the
// configuration's order, written in colour and in greyscale.
int BakeSheet(const engine::AssetCatalog& catalog, const nlohmann::json& config, const std::filesystem::path& out)
{
    // A cell is 336 x 384 on the canvas and 112 x 128 in the finished picture, at 72 finished
    // pixels per unit. WriteRgba must be given this same factor, not its default.
    constexpr int Factor = 3;
    constexpr int CellWidth = 112 * Factor;
    constexpr int CellHeight = 128 * Factor;
    constexpr float PixelsPerUnit = 72.0f * Factor;
    const auto stone = LoadMaterial(catalog, "PillarStone");
    if (!stone) {
        return 1;
    }
    const nlohmann::json& players = config["Players"];
    const int rows = static_cast<int>(players.size());
    Canvas canvas(CellWidth * 12, CellHeight * rows, glm::vec4(0.243f, 0.184f, 0.157f, 1.0f));
    int failures = 0;
    for (int row = 0; row < rows; ++row) {
        const nlohmann::json& infos = players[static_cast<std::size_t>(row)]["PrefabInfos"];
        // A skin with fewer than twelve kinds leaves the rest of its row as background; further
        // kinds are not drawn.
        for (int kind = 0; kind < 12 && kind < static_cast<int>(infos.size()); ++kind) {
            const nlohmann::json& info = infos[static_cast<std::size_t>(kind)];
            auto figure = LoadModel(catalog, info.value("PrefabName", ""));
            if (!figure) {
                // A figure that cannot be loaded leaves its cell empty and the sheet goes on, but
                // the exit code becomes 1.
                ++failures;
                continue;
            }
            // Platform, one segment and the head; the figure in the top slot, just under the pillar's mouth.
            const float base = engine::ProceduralMesh::PlatformHeight;
            // The figure is turned about its own origin first and lifted afterwards; the other
            // order would swing it off the pillar.
            figure->transform =
                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.15f + 0.36f, 0.0f)) * Rotated(info["Rotation"]);
            const std::vector<Part> parts{
                {engine::ProceduralMesh::ByName("Platform"), stone, glm::mat4(1.0f)},
                {engine::ProceduralMesh::ByName("PillarSegment"), stone,
                 glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, base, 0.0f))},
                {engine::ProceduralMesh::ByName("PillarHead"), stone,
                 glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, base + engine::ProceduralMesh::SegmentHeight, 0.0f))},
                *figure};
            // The framing is fixed instead of fitted, so figures keep their relative sizes. The
            // first cell's centre is at (168, 192) on the canvas. Draw clips at the canvas, not at
            // the cell, so a part wider than 112 / 72, about 1.56 units, runs into its neighbour.
            const Framing framing{glm::vec2(0.0f, 0.45f),
                                  glm::vec2(CellWidth * (kind + 0.5f), CellHeight * (row + 0.5f)), PixelsPerUnit};
            Draw(parts, canvas, framing);
        }
    }
    std::filesystem::create_directories(out);
    // The scene is drawn once; the grey picture comes from the same canvas.
    for (const bool grey : {false, true}) {
        const auto path = out / (grey ? "skins_grey.rgba" : "skins.rgba");
        if (!WriteRgba(path, canvas, Factor, grey)) {
            std::cerr << "iconbake: cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// Returns 2 for wrong usage, 1 if anything could not be read or written, and 0 otherwise.
int main(int argc, char** argv)
{
    const bool sheet = argc > 1 && std::string(argv[1]) == "--sheet";
    if (sheet) {
        // Dropping the flag puts the directories at the same argument positions in both modes.
        ++argv;
        --argc;
    }
    if (argc < 3) {
        std::cerr << "usage: iconbake [--sheet] CONTENT_DIR OUT_DIR [SIZE]\n";
        return 2;
    }
    const std::filesystem::path out = argv[2];
    // Text that is not a number counts as 0 and is raised to 16. The sheet has its own cell size
    // and ignores this one.
    const int size = argc > 3 ? std::max(16, std::atoi(argv[3])) : 112;
    const auto catalog = engine::AssetCatalog::Load(argv[1]);
    if (!catalog) {
        std::cerr << "iconbake: " << catalog.Error() << "\n";
        return 1;
    }
    const engine::AssetCatalog::Entry* configEntry = catalog->Find("GameConfig");
    const auto config = configEntry != nullptr ? ReadJson(catalog->PathOf(*configEntry)) : std::nullopt;
    if (!config) {
        std::cerr << "iconbake: the configuration cannot be read\n";
        return 1;
    }
    if (sheet) {
        return BakeSheet(*catalog, *config, out);
    }
    std::filesystem::create_directories(out);
    int failures = 0;
    // Draws and writes one icon. A write failure is counted, so the remaining skins are still
    // baked; the name is printed after a successful write.
    const auto bake = [&](const std::string& icon, const std::vector<Part>& parts) {
        // An icon of 112 pixels is drawn on a canvas of 448 x 448.
        Canvas canvas(size * Supersample, size * Supersample);
        Draw(parts, canvas, Fit(parts, canvas));
        if (!WriteRgba(out / (icon + ".rgba"), canvas)) {
            std::cerr << "iconbake: cannot write " << (out / (icon + ".rgba")) << "\n";
            ++failures;
            return;
        }
        std::cout << icon << "\n";
    };

    for (const nlohmann::json& player : (*config)["Players"]) {
        const nlohmann::json& infos = player["PrefabInfos"];
        // An empty list has to be caught here, because the clamp below would otherwise get an
        // upper limit of -1.
        if (!infos.is_array() || infos.empty()) {
            ++failures;
            continue;
        }
        const int wanted = player.value("PrefabsPresentationIndex", 0);
        // An index out of range falls back to the nearest kind: with twelve kinds, 20 becomes 11
        // and -1 becomes 0.
        const nlohmann::json& info = infos[static_cast<std::size_t>(std::clamp(wanted, 0, int(infos.size()) - 1))];
        auto part = LoadModel(*catalog, info.value("PrefabName", ""));
        if (!part) {
            ++failures;
            continue;
        }
        // No shift is needed, since Fit centres the turned figure.
        part->transform = Rotated(info["Rotation"]);
        bake(player.value("Icon", ""), {*part});
    }
    return failures == 0 ? 0 : 1;
}
