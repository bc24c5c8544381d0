// A content folder with tiny figure and pillar templates, a loader, and a builder for one-column levels.
#pragma once

#include "game/guide/GuideComponents.hpp"
#include "game/level/ColumnController.hpp"
#include "game/level/LevelComponents.hpp"
#include "game/level/PlayerView.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/NodeTemplate.hpp>
#include <engine/base/Installed.hpp>
#include <engine/physics/PhysicsComponents.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/RenderComponents.hpp>
#include <engine/task/TaskScheduler.hpp>

#include "EngineFixture.hpp"
#include "TempContentFolder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gs::test {

// Written into the level JSON by ColumnJson: kind becomes the one-letter _playerID, question picks
// "Question" or "Normal" for _playerEnum. It stays an aggregate, so a test can write {'A'} for a
// shown figure and {'A', true} for a hidden one.
struct Figure {
    char kind;
    bool question = false;
};

class BoardFixture {
public:
    // Order matters here: the content files are written before the catalog is loaded from the
    // folder, and the component types are registered before any template is parsed against the
    // registry.
    BoardFixture()
    {
        // The addresses are what columns and tests ask for. An address absent from this list, such
        // as "Nowhere", is how a test provokes a failed load.
        folder.Write("catalog.json", R"({"assets": [
  {"address": "FigA", "file": "fig/a.json", "kind": "template"},
  {"address": "FigB", "file": "fig/b.json", "kind": "template"},
  {"address": "QuestionFigure", "file": "fig/question.json", "kind": "template"},
  {"address": "Segment", "file": "pillar/segment.json", "kind": "template"},
  {"address": "Head", "file": "pillar/head.json", "kind": "template"},
  {"address": "GroundMat", "file": "mat/ground.json", "kind": "material"}
]})");
        // The two figures differ in both mesh and material name, so a test can tell from either
        // one which model a view shows.
        folder.Write("fig/a.json", R"({"nodes": [{"name": "A", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "Box", "material": {"name": "ownA"}}}]}]})");
        folder.Write("fig/b.json", R"({"nodes": [{"name": "B", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "Sphere", "material": {"name": "ownB"}}}]}]})");
        // The material name "questionLook" differs from the column's own questionMat, "question",
        // so a test can tell the question model from a kind's model that merely wears the question
        // material.
        folder.Write("fig/question.json", R"({"nodes": [{"name": "Q", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "Capsule", "material": {"name": "questionLook"}}}]}]})");
        folder.Write("pillar/segment.json", R"({"nodes": [{"name": "Seg", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "PillarSegment"}}]}]})");
        folder.Write("pillar/head.json", R"({"nodes": [{"name": "Head", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "PillarHead"}}]}]})");
        folder.Write("mat/ground.json", R"({"name": "grass", "color": "#33AA33"})");
        engine::RegisterRenderComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        Game::Level::RegisterLevelComponents(registry);
        Game::RegisterGuideComponents(registry);
        // Built here rather than in the member list, because the catalog can only be read once the
        // constructor body has written it.
        loader.emplace(engine.loop, engine.world, *engine::AssetCatalog::Load(folder.Root()).Value(), registry);
        engine::Node* cameraNode = engine.world.CreateNode("Main Camera");
        cameraNode->SetPosition({0.0f, 1.0f, -10.0f});
        cameraNode->AddComponent<engine::Camera>()->isMain = true;
    }

    // A level of one column holding `figures` bottom to top; kinds past B use FigB's model.
    static std::string ColumnJson(const std::vector<Figure>& figures, bool spare)
    {
        std::string views;
        // These five nodes are the targets of the column's node references below. They always come
        // first, so each figure appended later can start with a comma.
        std::string children = R"({"id": 10, "name": "Platform", "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "Platform"}}]}, {"id": 11, "name": "Pillars"}, {"id": 12, "name": "Cap", "active": false},
            {"id": 13, "name": "Wrong", "layer": 5}, {"id": 14, "name": "Yes", "layer": 5})";
        for (std::size_t i = 0; i < figures.size(); ++i) {
            // Each figure takes three ids in a row: figure 0 gets node 100, model 101 and view
            // 102, figure 1 gets 103, 104 and 105. The fixed nodes use 1 and 10 to 14, so the
            // ranges never meet.
            const std::string node = std::to_string(100 + 3 * i);
            const std::string model = std::to_string(101 + 3 * i);
            const std::string view = std::to_string(102 + 3 * i);
            // The references are added in the order of `figures`, which makes PlayerViews[i] the
            // view of figures[i]. The first entry takes no comma.
            views += (i == 0 ? "" : ", ") + std::string(R"({"component": )") + view + "}";
            // The view's _transform points at the empty Model child, not at the figure node;
            // loaded models are hung below it.
            children += R"(, {"id": )" + node + R"(, "name": "Figure", "children": [{"id": )" + model +
                        R"(, "name": "Model"}], "components": [{"id": )" + view +
                        R"(, "type": "PlayerView", "fields": {"_playerID": ")" + std::string(1, figures[i].kind) +
                        R"(", "_playerEnum": ")" + (figures[i].question ? "Question" : "Normal") +
                        R"(", "_transform": {"node": )" + model + "}}}]}";
        }
        return R"({"nodes": [{"id": 1, "name": "Column", "components": [
            {"type": "BoxCollider", "fields": {"center": [0.2, 5, 0.3], "size": [0.9, 9, 0.8]}},
            {"type": "ColumnController", "fields": {"pillarModel": "Segment", "pillarHeadModel": {"asset": "Head"},
             "plantformModel": {"node": 10}, "pillarContainer": {"node": 11}, "pillarCapModel": {"node": 12},
             "pillarClarityMat": {"name": "clarity", "shader": "transparent"}, "pillarDefalutMat": {"name": "stone"},
             "questionMat": {"name": "question"}, "_wrongTran": {"node": 13}, "_yesTran": {"node": 14},
             "columnState": ")" +
               std::string(spare ? "Spare" : "Normal") + R"(", "PlayerViews": [)" + views + R"(]}}],
            "children": [)" +
               children + "]}]}";
    }

    // Spawns the column and lays it out with models A, B and then B again for every further kind.
    Game::Level::ColumnController& Column(const std::vector<Figure>& figures, bool spare = false, bool layOut = true)
    {
        auto parsed = engine::NodeTemplate::Parse(ColumnJson(figures, spare), "Column.json", registry);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        // Holds a share of each parsed template for as long as the fixture lives, beyond the local
        // result of the parse.
        templates.push_back(parsed.Value());
        engine::Node* root = parsed->SpawnOne(engine.world);
        auto* column = root->GetComponent<Game::Level::ColumnController>();
        // With layOut false the column is returned as spawned, before InitPlayerViews has given
        // its figures any model.
        if (layOut) {
            column->InitPlayerViews(Models());
            // Models arrive while frames run, not inside InitPlayerViews. Tests that look at them
            // usually run a few more frames.
            engine.Frames(2);
        }
        return *column;
    }

    static std::vector<Game::Config::PrefabInfo> Models()
    {
        // One entry per kind from A to L, all FigB turned 30 degrees about y; the next line then
        // swaps the first to FigA. So A shows a Box, while B, C and L show a Sphere.
        std::vector<Game::Config::PrefabInfo> models(12, {glm::vec3(0.0f, 30.0f, 0.0f), "FigB"});
        models[0].PrefabName = "FigA";
        return models;
    }

    // The member order is a rule: the folder is built first and destroyed last, the engine comes
    // before the scheduler that needs its loop, and the loader goes away before the registry,
    // engine and folder it was made from.
    TempContentFolder folder;
    EngineFixture engine;
    engine::Installed<engine::TaskScheduler> scheduler{engine.loop};
    engine::ComponentRegistry registry;
    std::optional<engine::Installed<engine::AssetLoader>> loader;
    std::vector<std::shared_ptr<const engine::NodeTemplate>> templates;
};

} // namespace gs::test
