// The real runtime with null back ends and a manual clock, driven the way the headless driver drives it.
#pragma once

#include "Runtime.hpp"

#include "game/domain/GameModel.hpp"
#include "game/level/ColumnController.hpp"
#include "game/managers/GameDataManager.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/audio/NullAudioBackend.hpp>
#include <engine/base/Application.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/core/Screen.hpp>
#include <engine/input/Input.hpp>
#include <engine/prefs/MemoryPrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/NullRenderBackend.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gs::bench {

// CPU time of this thread: frames are timed without the waits of a shared machine.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class PlayRuntime {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // level 0 keeps a fresh store (the first level and its guide); without a render back end, the null one.
    explicit PlayRuntime(int level = 0, std::unique_ptr<engine::RenderBackend> render = nullptr)
    {
        // Thousands of report lines would otherwise be printed and timed.
        engine::EngineLog::SetEcho(false);
        engine::Application::Reset();
        engine::Screen::Reset();
        app::RuntimeBackends backends;
        backends.clock = &_clock;
        backends.render = render ? std::move(render) : std::make_unique<engine::NullRenderBackend>();
        auto audio = std::make_unique<engine::NullAudioBackend>();
        audio->SetRecording(false);
        backends.audio = std::move(audio);
        backends.prefs = std::make_unique<engine::MemoryPrefsBackend>();
        backends.contentRoot = GS_BENCH_CONTENT_DIR;
        _runtime = std::make_unique<app::Runtime>(std::move(backends));
        if (level > 0) {
            Game::Domain::GameModel model;
            model.Level = level;
            model.TrulyLevel = level;
            model.stepBackCount = 5;
            model.addPillarCount = 3;
            _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey, model.ToRecord());
            _runtime->Prefs().SetInt("guide", 1);
        }
        if (!_runtime->Start()) {
            throw std::runtime_error("the content catalog cannot be read");
        }
    }

    void Frame()
    {
        _clock.Advance(FrameSeconds);
        _runtime->RunFrame();
    }

    bool InState(std::string_view name) const
    {
        Game::GameLanch* launch = Game::GameLanch::Instance();
        return launch != nullptr && launch->StateManager() && launch->StateManager()->Current() != nullptr &&
               launch->StateManager()->Current()->TypeName() == name;
    }

    // Runs frames until the flow is in `name`; false after `limit` frames.
    bool FramesUntil(std::string_view name, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (InState(name)) {
                return true;
            }
            Frame();
        }
        return InState(name);
    }

    bool Click(std::string_view path)
    {
        engine::Button* button = engine::EventSystem::FindButton(path);
        if (button == nullptr || engine::EventSystem::Current() == nullptr ||
            !engine::EventSystem::Current()->Click(&button->GetNode())) {
            return false;
        }
        Frame();
        return true;
    }

    Game::Level::ColumnController* Column(int index) const
    {
        GameDataManager& data = GameDataManager::Instance();
        engine::Node* board = data.LevelObj.Get();
        if (board == nullptr) {
            return nullptr;
        }
        for (auto* column : board->GetComponentsInChildren<Game::Level::ColumnController>()) {
            if (column->Index == index) {
                return column;
            }
        }
        return nullptr;
    }

    // Taps the screen point of a column and runs the frame that handles it.
    void TapColumn(int index)
    {
        Game::Level::ColumnController* column = Column(index);
        engine::Camera* camera = engine::Camera::Main();
        if (column == nullptr || camera == nullptr) {
            throw std::runtime_error("no column " + std::to_string(index) + " on screen");
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(column->GetNode().Position());
        _runtime->Input().Tap(glm::vec2(screen.x, screen.y));
        Frame();
    }

    app::Runtime& Runtime() { return *_runtime; }

private:
    engine::ManualClock _clock;
    std::unique_ptr<app::Runtime> _runtime;
};

} // namespace gs::bench
