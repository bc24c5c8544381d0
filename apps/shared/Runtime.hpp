// Creates the engine services in dependency order around the back ends a main picks and installs each in the run's
// engine context, opens the launch scene, runs frames, and tears everything down in reverse. Everything of the run
// lives in its engine context, the game's managers included, so one run carries nothing into the next.
#pragma once

#include <engine/base/EngineContext.hpp>
#include <engine/core/World.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/time/FrameLoop.hpp>

#include <filesystem>
#include <memory>

namespace engine {
class AdSdk;
class AssetLoader;
class AudioBackend;
class AudioSystem;
class EventSystem;
class InterfaceLayout;
class Clock;
class Input;
class PrefsBackend;
class PrefsStore;
class RenderBackend;
class RenderSystem;
class TaskScheduler;
class TweenManager;
class VerifyService;
} // namespace engine

namespace gs::app {

struct RuntimeBackends {
    // Must outlive the runtime.
    engine::Clock* clock = nullptr;
    std::unique_ptr<engine::RenderBackend> render;
    std::unique_ptr<engine::AudioBackend> audio;
    std::unique_ptr<engine::PrefsBackend> prefs;
    // Empty: engine::ContentRoot::Get().
    std::filesystem::path contentRoot;
};

class Runtime {
public:
    static constexpr const char* LaunchSceneAddress = "Assets/Vantrell/Tumblewick/Scenes/Launch.stage";
    static constexpr const char* ServiceSettingsFile = "settings/services.json";

    // Builds every service; throws std::invalid_argument without a clock or a back end.
    explicit Runtime(RuntimeBackends backends);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Reads the catalog and asks for the launch scene (it opens in a later frame). False, with an error line
    // naming the file, when the catalog cannot be read.
    bool Start();
    void RunFrame();

    engine::World& World() { return _world; }
    engine::FrameLoop& Loop() { return *_loop; }
    engine::Input& Input() { return *_input; }
    engine::PrefsStore& Prefs() { return *_prefs; }
    engine::AdSdk& Ads() { return *_ads; }
    engine::RenderSystem& Render() { return *_render; }
    engine::AudioSystem& Audio() { return *_audio; }
    engine::AssetLoader* Loader() { return _loader.get(); }
    const std::filesystem::path& ContentRoot() const { return _contentRoot; }

private:
    // First, so every service and registry of the run is made in it and gone before it ends. It starts from the
    // host state set before the run (settings, screen, content root, log, ...) with empty registries.
    engine::EngineContext _context;
    std::filesystem::path _contentRoot;
    engine::World _world;
    std::unique_ptr<engine::FrameLoop> _loop;
    std::unique_ptr<engine::TaskScheduler> _scheduler;
    std::unique_ptr<engine::TweenManager> _tweens;
    std::unique_ptr<engine::Input> _input;
    std::unique_ptr<engine::InterfaceLayout> _layout;
    std::unique_ptr<engine::EventSystem> _events;
    std::unique_ptr<engine::RenderSystem> _render;
    std::unique_ptr<engine::AudioSystem> _audio;
    engine::ComponentRegistry _registry;
    std::unique_ptr<engine::AssetLoader> _loader;
    std::unique_ptr<engine::PrefsStore> _prefs;
    std::unique_ptr<engine::AdSdk> _ads;
    std::unique_ptr<engine::VerifyService> _verify;
    // Each service is current in the run's context from its installation until its guard or itself ends.
    engine::EngineContext::ServiceGuard<engine::World> _worldInstalled;
    engine::EngineContext::ServiceGuard<engine::Clock> _clockInstalled;
    engine::EngineContext::ServiceGuard<engine::FrameLoop> _loopInstalled;
    engine::EngineContext::ServiceGuard<engine::TaskScheduler> _schedulerInstalled;
    engine::EngineContext::ServiceGuard<engine::TweenManager> _tweensInstalled;
    engine::EngineContext::ServiceGuard<engine::Input> _inputInstalled;
    engine::EngineContext::ServiceGuard<engine::EventSystem> _eventsInstalled;
    engine::EngineContext::ServiceGuard<engine::RenderSystem> _renderInstalled;
    engine::EngineContext::ServiceGuard<engine::AudioSystem> _audioInstalled;
    engine::EngineContext::ServiceGuard<engine::AssetLoader> _loaderInstalled;
    engine::EngineContext::ServiceGuard<engine::PrefsStore> _prefsInstalled;
    engine::EngineContext::ServiceGuard<engine::AdSdk> _adsInstalled;
    engine::EngineContext::ServiceGuard<engine::VerifyService> _verifyInstalled;
};

} // namespace gs::app
