// The real runtime over a throwaway content folder: the shipped scenes and configuration, stand-in boards.
#pragma once

#include "game/GameLanch.hpp"
#include "game/GameStartBehaviour.hpp"
#include "LogCapture.hpp"
#include "Runtime.hpp"
#include "TempContentFolder.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/GameModel.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/app/Application.hpp>
#include <engine/audio/NullAudioBackend.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/core/Screen.hpp>
#include <engine/time/ManualClock.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace gs::test {

class FlowFixture : public ::testing::Test {
protected:
    // The shipped content, plus stand-in boards for the special layouts and an empty board as "Level150".
    FlowFixture()
    {
        std::filesystem::copy(GS_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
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
        engine::Application::Reset();
        engine::Screen::Reset();
    }
    ~FlowFixture() override
    {
        runtime.reset();
        engine::Application::Reset();
        engine::Screen::Reset();
    }

    static std::string ReadShipped(const std::string& file)
    {
        std::ifstream in(std::string(GS_CONTENT_DIR) + "/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts the game over a store holding `model` as its saved record (none: a first start).
    void Boot(const Game::Domain::GameModel* model = nullptr)
    {
        engine::PrefsEntries stored;
        if (model != nullptr) {
            stored["model"] = model->ToRecord();
        }
        app::RuntimeBackends backends;
        backends.clock = &clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = std::make_unique<engine::NullAudioBackend>();
        auto prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(stored);
        prefs = prefsBackend.get();
        backends.prefs = std::move(prefsBackend);
        backends.contentRoot = folder.Root();
        runtime = std::make_unique<app::Runtime>(std::move(backends));
        ASSERT_TRUE(runtime->Start());
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60.0);
            runtime->RunFrame();
        }
    }

    Injection::Context* Root() const
    {
        auto* startUp = runtime->World().FindObjectOfType<Game::GameStartBehaviour>(true);
        return startUp != nullptr ? startUp->Context() : nullptr;
    }
    Game::States::GameStateManager& States() const { return *Game::GameLanch::Instance()->StateManager(); }
    std::string CurrentState() const
    {
        auto* current = States().Current();
        return current != nullptr ? current->TypeName() : std::string();
    }
    // The record the store holds under "model" now.
    Game::Domain::GameModel SavedModel() const
    {
        return Game::Domain::GameModel::FromRecord(runtime->Prefs().GetString("model"));
    }

    TempContentFolder folder;
    engine::ManualClock clock;
    LogCapture log;
    std::unique_ptr<app::Runtime> runtime;
    // The store's back end of the last boot, owned by the runtime.
    engine::MemoryPrefsBackend* prefs = nullptr;
};

} // namespace gs::test
