#include "WebApp.hpp"

#include "AdOverlay.hpp"
#include "GameReport.hpp"
#include "IdlePacing.hpp"
#include "game/domain/AccessibilitySettings.hpp"
#include "game/states/GameLanch.hpp"
#include "game/states/GameStateManager.hpp"

#include <engine/asset/AssetLoader.hpp>
#include <engine/asset/ContentRoot.hpp>
#include <engine/audio/OpenAlAudioBackend.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>
#include <engine/base/Vibration.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/gles3/Gles3InterfaceRenderer.hpp>
#include <engine/gles3/Gles3RenderBackend.hpp>
#include <engine/input/Input.hpp>
#include <engine/input/KeyEvent.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/prefs/WebPrefsBackend.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <variant>

namespace {

// clang-format off

// CSS pixels of env(safe-area-inset-*), read through a probe element padded by them: top, right, bottom, left.
EM_JS(void, gs_web_safe_insets, (float* out), {
    var probe = document.getElementById('safe-area-probe');
    var values = [0, 0, 0, 0];
    if (probe) {
        // Computed paddings are strings such as "47px"; parseFloat keeps the 47.
        var style = getComputedStyle(probe);
        values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
    }
    for (var i = 0; i < 4; ++i) {
        // The pointer is a byte address and HEAPF32 is indexed in four-byte floats, so address
        // 4096 is index 1024. A padding that does not parse counts as 0.
        HEAPF32[(out >> 2) + i] = isFinite(values[i]) ? values[i] : 0;
    }
});

// Counts the page's viewport events (resize, orientation change, visual viewport resize).
// The game needs a file of the later content download before the page asked for it at the first screen.
EM_JS(void, gs_web_ask_later_content, (), {
    if (typeof Module.loadLaterContent === 'function') {
        Module.loadLaterContent();
    }
});

// Counts the page's viewport events (resize, orientation change, visual viewport resize).
EM_JS(int, gs_web_viewport_epoch, (), { return (Module.viewportEpoch | 0); });

// Browsers keep Web Audio suspended until a gesture; this runs inside the page's pointer handler.
EM_JS(int, gs_web_resume_audio, (), {
    try {
        // AL exists only when the OpenAL library is linked in, and it has no current context until
        // the audio back end opens one.
        if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) {
            var audio = AL.currentCtx.audioCtx;
            if (audio.state === 'suspended') {
                audio.resume();
            }
            // Means that an audio context was found, which is what lets Pointer stop asking;
            // resume() itself completes later.
            return 1;
        }
    } catch (e) {
    }
    return 0;
});

// The browser's audio output held while the page is hidden, and running again when it shows.
EM_JS(void, gs_web_suspend_audio, (int suspended), {
    try {
        if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) {
            var audio = AL.currentCtx.audioCtx;
            if (suspended) {
                audio.suspend();
            } else if (audio.state === 'suspended') {
                audio.resume();
            }
        }
    } catch (e) {
    }
});

// Where the browser has a motor (phones); elsewhere, or refused, nothing happens.
EM_JS(void, gs_web_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) {
            navigator.vibrate(milliseconds);
        }
    } catch (e) {
    }
});

// The browser's prefers-reduced-motion; 0 where it cannot tell.
EM_JS(int, gs_web_prefers_reduced_motion, (), {
    try {
        return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Engine lines at their own level in the browser's console.
EM_JS(void, gs_web_console, (int level, const char* text, int length), {
    var line = UTF8ToString(text, length);
    if (level === 0) {
        console.info(line);
    } else if (level === 1) {
        console.warn(line);
    } else {
        console.error(line);
    }
});

// A line for the page's live region, which a screen reader reads out.
EM_JS(void, gs_web_announce, (const char* text, int length), {
    if (typeof Module.onAnnounce === 'function') {
        Module.onAnnounce(UTF8ToString(text, length));
    }
});

// Both strings are copied into JavaScript strings during the call, so the caller may pass
// temporaries. A page without the hook misses the events and nothing else changes.
EM_JS(void, gs_web_page_event, (const char* name, const char* detail), {
    if (typeof Module.onGameEvent === 'function') {
        Module.onGameEvent(UTF8ToString(name), UTF8ToString(detail));
    }
});

// clang-format on

} // namespace

namespace gs::web {

WebApp::WebApp() = default;

// The callbacks into the page go first. The pause and overlay objects were built on the runtime,
// so they go before it, and the batch and interface renderer go before the atlas they were given.
// The WebGL context goes last, so it still exists while the objects that draw with it are
// destroyed.
WebApp::~WebApp()
{
    engine::Vibration::SetOutput({});
    if (_logListener != 0) {
        engine::EngineLog::RemoveListener(_logListener);
    }
    _pause.reset();
    _adOverlay.reset();
    _runtime.reset();
    _interface.reset();
    _batch.reset();
    _atlas.reset();
    // Emscripten hands out positive context handles; zero or a negative value means none was
    // created.
    if (_context > 0) {
        emscripten_webgl_destroy_context(_context);
    }
}

bool WebApp::Start()
{
    engine::EngineLog::SetEcho(false);
    _logListener = engine::EngineLog::AddListener([](engine::LogLevel level, std::string_view text) {
        const int kind = level == engine::LogLevel::Info ? 0 : level == engine::LogLevel::Warning ? 1 : 2;
        gs_web_console(kind, text.data(), static_cast<int>(text.size()));
    });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    _context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (_context <= 0) {
        engine::EngineLog::Error("WebApp: this browser gives no WebGL2 context for " + std::string(CanvasSelector));
        gs_web_page_event("error", "这个浏览器无法显示游戏：它不支持 WebGL2。请换用较新的浏览器。");
        return false;
    }
    emscripten_webgl_make_context_current(_context);
    gs_web_page_event("phase", "context");
    // The browser readies the new context in the background until the first call that needs an answer;
    // the glyphs are baked meanwhile, before any such call.
    _atlas = std::make_unique<engine::GlyphAtlas>();
    _atlas->Load(std::filesystem::path(ContentFolder) / FontFile);
    gs_web_page_event("phase", "atlas");
    SyncScreen();
    gs_web_page_event("phase", "screen");

    engine::ContentRoot::SetOverride(ContentFolder);
    app::RuntimeBackends backends;
    backends.clock = &_clock;
    auto render = std::make_unique<engine::Gles3RenderBackend>();
    _backend = render.get();
    backends.render = std::move(render);
    backends.audio = engine::OpenAlAudioBackend::CreateOrNull();
    backends.prefs = std::make_unique<engine::WebPrefsBackend>();
    backends.contentRoot = ContentFolder;
    _runtime = std::make_unique<app::Runtime>(std::move(backends));
    _runtime->Render().Detach();
    // Ads wait for the player: the overlay completes, skips or closes them.
    for (const char* key : {"ads.behaviour", "ads.reward.behaviour", "ads.fullscreen.behaviour"}) {
        engine::Settings::Set(key, "interactive");
    }
    _batch = std::make_unique<engine::InterfaceBatch>(*_atlas);
    _interface = std::make_unique<engine::Gles3InterfaceRenderer>(*_backend, *_atlas);
    // A frame that would show what the canvas shows already draws nothing, and the browser then composites
    // nothing new; the interface is built first so a change there alone draws a frame.
    _runtime->Render().SetOverlay([this](engine::FrameSignature& signature) {
        _batch->Build();
        _batch->AddTo(signature);
    });
    _runtime->Render().SetDrawOnlyChanges(true);
    _backend->SetInterfacePass([this](int width, int height) { _interface->Draw(*_batch, width, height); });
    // Without a stored motion speed, the game moves as little as the browser asks.
    Game::Domain::AccessibilitySettings::SetSystemPrefersReducedMotion(gs_web_prefers_reduced_motion() != 0);
    if (!_runtime->Start()) {
        gs_web_page_event("error", "游戏内容无法读取。");
        return false;
    }
    _runtime->Loader()->SetArrivalCheck([this](const std::string& path) { return LaterContentComing(path); });
    _adOverlay = std::make_unique<app::AdOverlay>(_runtime->Loop(), _runtime->World(), _runtime->Ads());
    _pause = std::make_unique<app::GamePause>(*_runtime);
    engine::Vibration::SetOutput([](int milliseconds) { gs_web_vibrate(milliseconds); });
    gs_web_page_event("phase", "started");
    return true;
}

// Canvas pixels per CSS pixel: a 1170 pixel canvas shown 390 wide gives 3. The width's scale
// serves both axes. A canvas without layout width gives 1, which avoids dividing by zero.
float WebApp::CssScale() const
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    return cssWidth > 0.0 ? static_cast<float>(_canvasWidth / cssWidth) : 1.0f;
}

void WebApp::SyncScreen()
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    const int epoch = gs_web_viewport_epoch();
    if (width == _canvasWidth && height == _canvasHeight && epoch == _viewportEpoch) {
        return;
    }
    _viewportEpoch = epoch;
    const bool resized = width != _canvasWidth || height != _canvasHeight;
    _canvasWidth = width;
    _canvasHeight = height;
    if (resized) {
        // The page sizes the canvas before the program starts; setting the same size again would rebuild the
        // context's buffers for nothing.
        int current[2] = {};
        emscripten_get_canvas_element_size(CanvasSelector, &current[0], &current[1]);
        if (current[0] != width || current[1] != height) {
            emscripten_set_canvas_element_size(CanvasSelector, width, height);
        }
        // The board camera and the in-level panel follow in the game's next frame.
        engine::Screen::SetSize(width, height);
    }
    engine::Screen::SetDpi(static_cast<float>(96.0 * ratio));
    float insets[4] = {};
    gs_web_safe_insets(insets);
    const float scale = static_cast<float>(ratio);
    const float top = insets[0] * scale;
    const float right = insets[1] * scale;
    const float bottom = insets[2] * scale;
    const float left = insets[3] * scale;
    engine::Screen::SetSafeArea(engine::Rect{left, bottom, std::max(0.0f, static_cast<float>(width) - left - right),
                                             std::max(0.0f, static_cast<float>(height) - top - bottom)});
}

void WebApp::Frame()
{
    if (!_runtime) {
        return;
    }
    if (_drawing) {
        // The browser calls for every animation frame; while nothing moves and nothing is due the frame is skipped
        // whole, so an idle page costs the call and no more. The page counts the changes of its size, so the size
        // itself (a layout read) is looked at only when it reports one or a frame runs.
        const double now = _clock.RealtimeSinceStartup();
        if (now < app::IdlePacing::WakeTime(now, _runtime->Loop().NextDeadline(), _lastFrameAt, _hidden) &&
            gs_web_viewport_epoch() == _viewportEpoch) {
            return;
        }
        SyncScreen();
        _lastFrameAt = now;
        _runtime->RunFrame();
        SpeakAnnouncements();
        if (!_interactive && ReachedFirstScreen()) {
            AnnounceInteractive();
        }
        return;
    }
    SyncScreen();
    // Frames behind the loading cover draw nothing, so they need not wait for the display: run them back to back.
    const double until = emscripten_get_now() + LoadingFramesMs;
    do {
        _runtime->RunFrame();
        SpeakAnnouncements();
        if (_runtime->Loop().FrameCount() == 1) {
            gs_web_page_event("phase", "firstFrame");
        }
        const bool reached = ReachedFirstScreen();
        // A start that never reaches the first screen is still drawn after a while, so what it shows can be seen.
        if (reached || _runtime->Loop().FrameCount() >= LoadingFrameLimit) {
            _drawing = true;
            _runtime->Render().RenderFrame();
            _runtime->Render().AttachTo(_runtime->Loop());
            if (reached) {
                AnnounceInteractive();
            }
            return;
        }
    } while (emscripten_get_now() < until);
}

bool WebApp::LaterContentComing(const std::string& path)
{
    if (_laterContentSettled) {
        return false;
    }
    std::error_code error;
    // The later download writes all its files in one go, this mark among them.
    if (std::filesystem::exists(std::filesystem::path(ContentFolder) / LaterContentMark, error)) {
        _laterContentSettled = true;
        return false;
    }
    if (std::filesystem::exists(path, error)) {
        return false;
    }
    if (!_laterContentAsked) {
        _laterContentAsked = true;
        gs_web_ask_later_content();
    }
    return true;
}

void WebApp::LaterContentFailed()
{
    if (!_laterContentSettled) {
        engine::EngineLog::Error("WebApp: the rest of the game's content could not be downloaded; what it holds "
                                 "will fail to load");
    }
    _laterContentSettled = true;
}

bool WebApp::ReachedFirstScreen() const
{
    Game::GameLanch* launch = Game::GameLanch::Instance();
    // Each link can still be missing while the game launches, so they are tested in order before
    // the state's type name is compared.
    return launch != nullptr && launch->StateManager() && launch->StateManager()->Current() != nullptr &&
           launch->StateManager()->Current()->TypeName() == InteractiveFlow;
}

void WebApp::AnnounceInteractive()
{
    _interactive = true;
    gs_web_page_event("interactive", std::to_string(_runtime->Loop().FrameCount()).c_str());
}

void WebApp::Pointer(PointerKind kind, int pointerId, float cssX, float cssY)
{
    if (!_runtime) {
        return;
    }
    // Tried on each pointer event until an audio context is found, then not again.
    if (!_audioResumed) {
        _audioResumed = gs_web_resume_audio() != 0;
    }
    const float scale = CssScale();
    // Scales to canvas pixels and flips y: on a 2532 pixel high canvas at scale 3, cssY 100
    // becomes 2532 - 300 = 2232.
    const glm::vec2 position(cssX * scale, static_cast<float>(_canvasHeight) - cssY * scale);
    engine::Input& input = _runtime->Input();
    switch (kind) {
    case PointerKind::Down:
        input.PointerDown(pointerId, position);
        break;
    case PointerKind::Move:
        input.PointerMove(pointerId, position);
        break;
    case PointerKind::Up:
        input.PointerUp(pointerId, position);
        break;
    }
}

bool WebApp::Key(const std::string& name)
{
    const std::optional<engine::KeyEvent> key = engine::ParseKey(name);
    if (!_runtime || !key) {
        return false;
    }
    _runtime->Input().KeyPress(*key);
    return true;
}

bool WebApp::OverControl(float cssX, float cssY)
{
    if (!_runtime) {
        return false;
    }
    const float scale = CssScale();
    return app::GameReport::OverControl(glm::vec2(cssX * scale, static_cast<float>(_canvasHeight) - cssY * scale));
}

std::string WebApp::StateJson()
{
    if (!_runtime) {
        return "null";
    }
    nlohmann::json state = app::GameReport::State(_runtime->World());
    state["paused"] = Paused();
    state["timeScale"] = _runtime->Loop().TimeScale();
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebApp::PrefsJson()
{
    if (!_runtime) {
        return "null";
    }
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& entry : _runtime->Prefs().Entries()) {
        // The visitor stores whichever type the entry holds, so numbers stay numbers and text
        // stays text in the JSON.
        std::visit([&entries, &entry](const auto& v) { entries[entry.first] = v; }, entry.second);
    }
    return entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebApp::ColumnPointsJson()
{
    const float scale = CssScale();
    nlohmann::json points = nlohmann::json::array();
    for (const glm::vec2& point : app::GameReport::ColumnScreenPoints()) {
        // The inverse of the conversion in Pointer, so a point given here and sent back as a press
        // lands on the same column.
        points.push_back({point.x / scale, (static_cast<float>(_canvasHeight) - point.y) / scale});
    }
    return points.dump();
}

std::string WebApp::ButtonPointJson(const std::string& path)
{
    const std::optional<engine::Rect> area = app::GameReport::ButtonScreenRect(path);
    if (!area) {
        return "null";
    }
    // The centre, then the size, in CSS pixels from the canvas's top-left corner.
    const float scale = CssScale();
    const float x = area->x + area->width * 0.5f;
    const float y = area->y + area->height * 0.5f;
    return nlohmann::json{x / scale, (static_cast<float>(_canvasHeight) - y) / scale, area->width / scale,
                          area->height / scale}
        .dump();
}

void WebApp::SetHidden(bool hidden)
{
    if (_pause == nullptr) {
        return;
    }
    if (hidden) {
        _pause->Pause();
    } else {
        _pause->Resume();
    }
    // Hidden, nothing is drawn; shown again, the canvas is drawn afresh.
    _hidden = hidden;
    _runtime->Render().SetHeld(hidden);
    gs_web_suspend_audio(hidden ? 1 : 0);
}

double WebApp::MillisecondsToNextFrame() const
{
    if (!_runtime || !_drawing) {
        return 0.0;
    }
    const double now = _clock.RealtimeSinceStartup();
    const double wake = app::IdlePacing::WakeTime(now, _runtime->Loop().NextDeadline(), _lastFrameAt, _hidden);
    return std::max(0.0, wake - now) * 1000.0;
}

std::uint64_t WebApp::FramesDrawn() const
{
    return _runtime ? _runtime->Render().FramesDrawn() : 0;
}

bool WebApp::Click(const std::string& path)
{
    if (!_runtime) {
        return false;
    }
    engine::Button* button = engine::EventSystem::FindButton(path);
    // What the click changes is answered in the frames right after it.
    _runtime->Loop().KeepAwake();
    return button != nullptr && engine::EventSystem::Current() != nullptr &&
           engine::EventSystem::Current()->Click(&button->GetNode());
}

bool WebApp::TapColumn(int index)
{
    std::string error;
    const std::optional<glm::vec2> point = _runtime ? app::GameReport::ColumnScreenPoint(index, error) : std::nullopt;
    if (!point) {
        return false;
    }
    _runtime->Input().Tap(*point);
    _runtime->Loop().KeepAwake();
    return true;
}

void WebApp::SpeakAnnouncements()
{
    for (const std::string& line : app::GameReport::TakeAnnouncements(_runtime->World())) {
        gs_web_announce(line.c_str(), static_cast<int>(line.size()));
    }
}

} // namespace gs::web
