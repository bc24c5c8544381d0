/*
 * Builds the services around one frame loop and drives them through it. The constructor makes each
 * service, installs it in the context and attaches those that take part in the frame; Start then
 * adds the asset loader, which needs the catalog read from the content root. Until Start succeeds,
 * Loader() returns null. RunFrame hands control to the loop, which runs what was attached.
 */
#include "Runtime.hpp"

#include "game/GameComponents.hpp"
#include "game/level/LevelFileCheck.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/asset/AssetCatalog.hpp>
#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/ContentRoot.hpp>
#include <engine/audio/AudioComponents.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>
#include <engine/input/Input.hpp>
#include <engine/physics/PhysicsComponents.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/RenderComponents.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/task/TaskScheduler.hpp>
#include <engine/tween/TweenManager.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/InterfaceLayout.hpp>
#include <engine/ui/UiComponents.hpp>
#include <engine/verify/VerifyService.hpp>

#include <stdexcept>
#include <utility>

namespace gs::app {

Runtime::Runtime(RuntimeBackends backends)
    : _contentRoot(backends.contentRoot.empty() ? engine::ContentRoot::Get() : std::move(backends.contentRoot))
{
    // Checked before the first service is made, because the clock is dereferenced below and the
    // back ends are moved into their systems.
    if (backends.clock == nullptr || !backends.render || !backends.audio || !backends.prefs) {
        throw std::invalid_argument("Runtime: a clock and render, audio and preference back ends are required");
    }
    _worldInstalled = _context.Install(_world);
    _clockInstalled = _context.Install(*backends.clock);
    // The loop comes early because the scheduler, the tweens, the ads, the verify service and
    // later the loader are constructed with a reference to it.
    _loop = std::make_unique<engine::FrameLoop>(*backends.clock);
    _loopInstalled = _context.Install(*_loop);
    _scheduler = std::make_unique<engine::TaskScheduler>(*_loop);
    _schedulerInstalled = _context.Install(*_scheduler);
    _tweens = std::make_unique<engine::TweenManager>(*_loop);
    _tweensInstalled = _context.Install(*_tweens);
    _input = std::make_unique<engine::Input>();
    _inputInstalled = _context.Install(*_input);
    _input->AttachTo(*_loop);
    // Placed before the pointer is dispatched and before any game code reads a position this frame.
    _layout = std::make_unique<engine::InterfaceLayout>();
    _layout->AttachTo(*_loop);
    _events = std::make_unique<engine::EventSystem>();
    _eventsInstalled = _context.Install(*_events);
    _events->AttachTo(*_loop);
    _render = std::make_unique<engine::RenderSystem>(std::move(backends.render));
    _renderInstalled = _context.Install(*_render);
    _render->AttachTo(*_loop);
    _audio = std::make_unique<engine::AudioSystem>(std::move(backends.audio));
    // Sources play through the installed system only: without it the game is silent.
    _audioInstalled = _context.Install(*_audio);
    _audio->AttachTo(*_loop);

    // The component types must be registered before Start, which passes this registry to the
    // loader that opens the launch scene.
    engine::RegisterRenderComponents(_registry);
    engine::RegisterPhysicsComponents(_registry);
    engine::RegisterAudioComponents(_registry);
    engine::RegisterUiComponents(_registry);
    Game::RegisterGameComponents(_registry);

    _prefs = std::make_unique<engine::PrefsStore>(std::move(backends.prefs));
    _prefsInstalled = _context.Install(*_prefs);
    // Read before the ad and verify services are built, so the settings are loaded by the time
    // their constructors run.
    engine::Settings::LoadFile((_contentRoot / ServiceSettingsFile).string());
    _ads = std::make_unique<engine::AdSdk>(*_loop);
    _adsInstalled = _context.Install(*_ads);
    _verify = std::make_unique<engine::VerifyService>(*_loop);
    _verifyInstalled = _context.Install(*_verify);
}

Runtime::~Runtime()
{
    // Scene components go first, while every service they may call on is still there.
    for (engine::Scene* scene : _world.LoadedScenes()) {
        _world.UnloadScene(scene);
    }
    _world.FlushDestroys();
    // The services go in an explicit order, with the loop last because others hold references to
    // it. The guards are members, so they are released only after this body has ended.
    _verify.reset();
    _ads.reset();
    _prefs.reset();
    _loader.reset();
    _audio.reset();
    _render.reset();
    _events.reset();
    _layout.reset();
    _input.reset();
    _tweens.reset();
    _scheduler.reset();
    _loop.reset();
}

bool Runtime::Start()
{
    engine::LoadResult<engine::AssetCatalog> catalog = engine::AssetCatalog::Load(_contentRoot);
    if (!catalog) {
        // Nothing has been created or installed at this point, so a failed start leaves no loader
        // behind.
        return false;
    }
    _loader = std::make_unique<engine::AssetLoader>(*_loop, _world, std::move(*catalog), _registry);
    _loaderInstalled = _context.Install(*_loader);
    // Installed before the first scene is requested, so the check is in place for whatever that
    // load brings in.
    Game::Level::LevelFileCheck::Install(*_loader);
    _loader->LoadScene(LaunchSceneAddress, engine::LoadSceneMode::Single, [](const engine::SceneOperation&) {});
    return true;
}

void Runtime::RunFrame()
{
    _loop->RunFrame();
}

} // namespace gs::app
