// The real runtime with null back ends over a copy of the shipped content (GS_CONTENT_DIR), a manual clock and
// a store given at each boot; the flow and level-complete fixtures add their stand-in boards.
#pragma once

#include "IdlePacing.hpp"
#include "LogCapture.hpp"
#include "Runtime.hpp"
#include "TempContentFolder.hpp"
#include "game/GameStartBehaviour.hpp"
#include "game/core/inject/Context.hpp"
#include "game/domain/GameModel.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Application.hpp>
#include <engine/core/Screen.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace gs::test {

class GameRuntimeFixture : public ::testing::Test {
protected:
    GameRuntimeFixture()
    {
        std::filesystem::copy(GS_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
        engine::Application::Reset();
        engine::Screen::Reset();
    }
    ~GameRuntimeFixture() override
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

    // Starts the game over a store holding `model` as its saved record (none: a first start), on the silent
    // output or the one given.
    void Boot(const Game::Domain::GameModel* model = nullptr, std::unique_ptr<engine::AudioBackend> audio = nullptr)
    {
        engine::PrefsEntries stored;
        if (model != nullptr) {
            stored["model"] = model->ToRecord();
        }
        app::RuntimeBackends backends;
        backends.clock = &clock;
        backends.render = std::make_unique<engine::NullRenderBackend>();
        backends.audio = audio ? std::move(audio) : std::make_unique<engine::NullAudioBackend>();
        auto prefsBackend = std::make_unique<engine::MemoryPrefsBackend>(stored);
        prefs = prefsBackend.get();
        backends.prefs = std::move(prefsBackend);
        backends.contentRoot = folder.Root();
        // A game ends before the next one starts: runs end in reverse order of their start.
        runtime.reset();
        runtime = std::make_unique<app::Runtime>(std::move(backends));
        ASSERT_TRUE(runtime->Start());
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime->RunFrame();
        }
    }

    // Runs `seconds` as the desktop and the web fronts do: a frame drawn only when it differs from the last, the
    // interface part of what it shows; frames at 60 a second while one is due, asleep while nothing is (shown, not
    // held). Returns the frames run.
    int Paced(double seconds)
    {
        if (_pacedRuntime != runtime.get()) {
            _pacedRuntime = runtime.get();
            if (!_pacedBatch) {
                EXPECT_TRUE(_pacedAtlas.Load(folder.Root() / "fonts/NotoSansSC-Subset.otf"));
                _pacedBatch = std::make_unique<engine::InterfaceBatch>(_pacedAtlas);
            }
            runtime->Render().SetOverlay([this](engine::FrameSignature& signature) {
                _pacedBatch->Build();
                _pacedBatch->AddTo(signature);
            });
            runtime->Render().SetDrawOnlyChanges(true);
        }
        const double end = clock.RealtimeSinceStartup() + seconds;
        int frames = 0;
        for (;;) {
            const double now = clock.RealtimeSinceStartup();
            const double wake = app::IdlePacing::WakeTime(now + 1.0 / 60.0, runtime->Loop().NextDeadline(), now, false);
            if (wake > end) {
                clock.Advance(end - now);
                return frames;
            }
            clock.Advance(wake - now);
            runtime->RunFrame();
            ++frames;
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
        const auto read = Game::Domain::GameModel::FromRecord(runtime->Prefs().GetString("model"));
        if (!read) {
            throw std::runtime_error(read.Error());
        }
        return *read;
    }

    TempContentFolder folder;
    engine::ManualClock clock;
    engine::GlyphAtlas _pacedAtlas;
    std::unique_ptr<engine::InterfaceBatch> _pacedBatch;
    const app::Runtime* _pacedRuntime = nullptr;
    LogCapture log;
    std::unique_ptr<app::Runtime> runtime;
    // The store's back end of the last boot, owned by the runtime.
    engine::MemoryPrefsBackend* prefs = nullptr;
};

} // namespace gs::test
