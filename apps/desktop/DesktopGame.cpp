/*
 * Plays the game in a GLFW window with an OpenGL ES 3 context. Open creates the window first,
 * because the render back end and the interface renderer need its context, then builds the runtime
 * and what depends on it. Run repeats one cycle: handle window events, run a frame, sleep until
 * the next is due. The window callbacks find the game through the window's user pointer and turn
 * events into input, redraws and pauses. Scripted commands run inside Frame, after the game's
 * frame and before the swap, and their waits are counted in frame periods, including those slept
 * through.
 */
#include "DesktopGame.hpp"

#include "AdOverlay.hpp"
#include "CommandLanguage.hpp"
#include "GamePause.hpp"
#include "GameReport.hpp"
#include "GameStatus.hpp"
#include "IdlePacing.hpp"
#include "Runtime.hpp"
#include "WindowPlacement.hpp"

#include "game/domain/GameModel.hpp"

#include <engine/ads/AdSdk.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/base/Application.hpp>
#include <engine/base/EngineLog.hpp>
#include <engine/base/Settings.hpp>
#if GS_HAS_OPENAL
#include <engine/audio/OpenAlAudioBackend.hpp>
#else
#include <engine/audio/NullAudioBackend.hpp>
#endif
#include <engine/core/Screen.hpp>
#include <engine/gles3/Gles3InterfaceRenderer.hpp>
#include <engine/gles3/Gles3RenderBackend.hpp>
#include <engine/input/Input.hpp>
#include <engine/input/KeyEvent.hpp>
#include <engine/prefs/FilePrefsBackend.hpp>
#include <engine/prefs/PrefsStore.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/SystemClock.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace gs::desktop {

namespace {

// Used while the application names no positive target rate.
constexpr int DefaultFrameRate = 60;
constexpr const char* FontFile = "fonts/NotoSansSC-Subset.otf";

// GLFW's error callback carries no user pointer, so the text is kept at file level. It holds the
// latest error only, and Open quotes it when a step fails.
std::string g_glfwError;

void RecordGlfwError(int code, const char* description)
{
    g_glfwError = "GLFW error " + std::to_string(code) + ": " + (description != nullptr ? description : "");
}

// The window placement has a file name of its own in the data folder, apart from the game's
// preferences.
engine::FilePrefsSettings PlacementStore(const std::string& folder)
{
    engine::FilePrefsSettings settings;
    settings.folder = folder;
    settings.fileName = WindowPlacement::FileName;
    return settings;
}

// Valid only after Open has stored the user pointer. That pointer is the game's address, so the
// object must stay in place while the window exists.
DesktopGame& Self(GLFWwindow* window)
{
    return *static_cast<DesktopGame*>(glfwGetWindowUserPointer(window));
}

} // namespace

DesktopGame::DesktopGame(DesktopOptions options) : _options(std::move(options))
{
}

// Copes with an Open that stopped before there was a window: the parts are then null and the
// window steps are skipped.
DesktopGame::~DesktopGame()
{
    if (_window != nullptr) {
        // Position and size can be read only while the window still exists.
        SavePlacement();
        glfwMakeContextCurrent(_window);
    }
    // Everything that owns GL objects goes while the context is still current.
    _language.reset();
    _pause.reset();
    _adOverlay.reset();
    _runtime.reset();
    _interface.reset();
    if (_window != nullptr) {
        glfwDestroyWindow(_window);
        glfwTerminate();
    }
}

// On failure this returns false with the reason in _error. The order matters throughout: window,
// context, back ends, runtime, settings and saved record, start, and last the helpers that need a
// started game.
bool DesktopGame::Open()
{
    // Installed before glfwInit, which GLFW permits, so that a failing init leaves its reason too.
    glfwSetErrorCallback(RecordGlfwError);
    if (glfwInit() == GLFW_FALSE) {
        _error = "no display to open a window on (" + g_glfwError + ")";
        return false;
    }
    // Without a primary monitor these values remain: a work area at the origin of exactly the
    // configured size.
    WindowRect primary{0, 0, _options.width, _options.height};
    std::vector<WindowRect> workAreas;
    int monitorCount = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&monitorCount);
    for (int i = 0; i < monitorCount; ++i) {
        WindowRect area;
        glfwGetMonitorWorkarea(monitors[i], &area.x, &area.y, &area.width, &area.height);
        // A monitor that reports an empty work area is not offered as a place for the remembered
        // window.
        if (area.width > 0 && area.height > 0) {
            workAreas.push_back(area);
        }
    }
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        glfwGetMonitorWorkarea(monitor, &primary.x, &primary.y, &primary.width, &primary.height);
    }
    // Portrait, as large as the work area allows, unless the player left the window elsewhere last time.
    WindowRect placement = WindowPlacement::Default(_options.width, _options.height, primary);
    if (_options.sizeGiven) {
        // A size asked for is kept exactly where the monitor has room for it (pictures, scripts).
        placement = WindowPlacement::Exact(_options.width, _options.height, primary);
    } else {
        // The saved placement is read only when no size was asked for; if it yields nothing, the
        // default above stands.
        engine::FilePrefsBackend store(PlacementStore(_options.dataDir));
        if (const auto remembered = WindowPlacement::Remembered(store.Load(), workAreas)) {
            placement = *remembered;
        }
    }
    const int width = placement.width;
    const int height = placement.height;

    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // A hidden window still gets its GL context, which the rest of the setup needs.
    glfwWindowHint(GLFW_VISIBLE, _options.hidden ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    _window = glfwCreateWindow(width, height, "Glimmerstack", nullptr, nullptr);
    if (_window == nullptr) {
        // Some X servers offer GL ES contexts only through EGL.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        _window = glfwCreateWindow(width, height, "Glimmerstack", nullptr, nullptr);
    }
    if (_window == nullptr) {
        _error = "cannot create a window with an OpenGL ES 3 context (" + g_glfwError + ")";
        return false;
    }
    // Scaling to the monitor may have changed the size asked for; the remembered one is already in window units.
    glfwSetWindowSize(_window, width, height);
    glfwSetWindowPos(_window, placement.x, placement.y);
    glfwSetWindowSizeLimits(_window, WindowPlacement::MinimumSide, WindowPlacement::MinimumSide, GLFW_DONT_CARE,
                            GLFW_DONT_CARE);
    glfwMakeContextCurrent(_window);
    // Frames are paced by the application's frame rate, not the display.
    glfwSwapInterval(0);
    // Set before the callbacks are registered, since they look the game up through it.
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetCursorPosCallback(_window, OnCursor);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetWindowIconifyCallback(_window, OnIconify);
    glfwSetWindowFocusCallback(_window, OnFocus);
    glfwSetWindowRefreshCallback(_window, OnRefresh);
    // Gives the engine its real screen size before the runtime is built; otherwise the first
    // update would come with the first frame.
    SyncScreen();

    _clock = std::make_unique<engine::SystemClock>();
    app::RuntimeBackends backends;
    backends.clock = _clock.get();
    auto render = std::make_unique<engine::Gles3RenderBackend>();
    // The runtime takes ownership below; this pointer is kept for the interface pass and for
    // screenshots.
    _backend = render.get();
    backends.render = std::move(render);
#if GS_HAS_OPENAL
    backends.audio = engine::OpenAlAudioBackend::CreateOrNull();
#else
    engine::EngineLog::Warning("glimmerstack: built without OpenAL, the game plays without sound");
    auto silent = std::make_unique<engine::NullAudioBackend>();
    // Nothing here collects the recorded calls, so recording them would only make the list grow as
    // long as the game runs.
    silent->SetRecording(false);
    backends.audio = std::move(silent);
#endif
    engine::FilePrefsSettings prefs;
    prefs.folder = _options.dataDir;
    backends.prefs = std::make_unique<engine::FilePrefsBackend>(prefs);
    backends.contentRoot = _options.contentDir;
    _runtime = std::make_unique<app::Runtime>(std::move(backends));
    // Ads wait for the player: the overlay completes, skips or closes them.
    for (const char* key : {"ads.behaviour", "ads.reward.behaviour", "ads.fullscreen.behaviour"}) {
        engine::Settings::Set(key, "interactive");
    }

    _atlas = std::make_unique<engine::GlyphAtlas>();
    _atlas->Load(_runtime->ContentRoot() / FontFile);
    _batch = std::make_unique<engine::InterfaceBatch>(*_atlas);
    _interface = std::make_unique<engine::Gles3InterfaceRenderer>(*_backend, *_atlas);
    // The interface is built before the frame is decided on, so a change there alone draws a frame; a frame that
    // would show what is on screen already is neither drawn nor presented.
    _runtime->Render().SetOverlay([this](engine::FrameSignature& signature) { BuildInterface(signature); });
    _runtime->Render().SetDrawOnlyChanges(true);
    // Second half of the interface path: BuildInterface fills the batch while the frame is being
    // decided on, and this pass draws that same batch if the frame is drawn.
    _backend->SetInterfacePass([this](int w, int h) { _interface->Draw(*_batch, w, h); });

    // Applies only to a player without a record, so a start level never overwrites existing
    // progress. A negative ground leaves the one a fresh record comes with.
    if (_options.startLevel > 0 && !_runtime->Prefs().HasKey(Game::Domain::GameModel::ModelKey)) {
        Game::Domain::GameModel fresh = Game::Domain::GameModel::Fresh(0, 0, _options.startLevel);
        if (_options.startGround >= 0) {
            fresh.SelectedGroundID = _options.startGround;
        }
        _runtime->Prefs().SetString(Game::Domain::GameModel::ModelKey, fresh.ToRecord());
    }
    if (!_runtime->Start()) {
        _error = "the game cannot start: its content catalog cannot be read";
        return false;
    }
    _adOverlay = std::make_unique<app::AdOverlay>(_runtime->Loop(), _runtime->World(), _runtime->Ads());
    _pause = std::make_unique<app::GamePause>(*_runtime);
    // The language exists only when there are commands. RunCommands relies on this: with an empty
    // list its loop never reaches the pointer.
    if (!_options.commands.empty()) {
        _language = std::make_unique<app::CommandLanguage>(static_cast<app::CommandHost&>(*this));
        _language->SetAdOverlay(_adOverlay.get());
        AddDesktopWords();
    }
    return true;
}

// Reached from the window system and also from the iconify and restore commands, which call it
// directly.
void DesktopGame::OnIconify(GLFWwindow* window, int iconified)
{
    if (auto* game = static_cast<DesktopGame*>(glfwGetWindowUserPointer(window))) {
        game->_iconified = iconified == GLFW_TRUE;
        if (game->_runtime) {
            // Minimised, nothing is drawn at all.
            game->_runtime->Render().SetHeld(game->_iconified);
        }
        game->SyncPause();
    }
}

void DesktopGame::OnRefresh(GLFWwindow* window)
{
    // The window system lost what the window showed (uncovered, exposed): draw it again.
    if (auto* game = static_cast<DesktopGame*>(glfwGetWindowUserPointer(window)); game != nullptr && game->_runtime) {
        game->_runtime->Render().RequestFrame();
    }
}

void DesktopGame::OnFocus(GLFWwindow* window, int focused)
{
    if (auto* game = static_cast<DesktopGame*>(glfwGetWindowUserPointer(window))) {
        game->_unfocused = focused != GLFW_TRUE;
        game->SyncPause();
    }
}

// Joins the two reasons for pausing, so that the end of one does not resume the game while the
// other lasts. A window that was minimised and lost focus stays paused after it is restored, until
// the focus returns too.
void DesktopGame::SyncPause()
{
    // Events may arrive before Open has made the pause; the flags then only record them.
    if (_pause == nullptr) {
        return;
    }
    if (_iconified || _unfocused) {
        _pause->Pause();
    } else {
        _pause->Resume();
    }
}

void DesktopGame::SavePlacement()
{
    WindowRect rect;
    glfwGetWindowPos(_window, &rect.x, &rect.y);
    glfwGetWindowSize(_window, &rect.width, &rect.height);
    // A minimised or tiny window is not saved, so the last usable placement stays in the file.
    if (rect.width < WindowPlacement::MinimumSide || rect.height < WindowPlacement::MinimumSide ||
        glfwGetWindowAttrib(_window, GLFW_ICONIFIED) == GLFW_TRUE) {
        return;
    }
    engine::FilePrefsBackend store(PlacementStore(_options.dataDir));
    store.Store(WindowPlacement::Entries(rect));
}

// Called at the start of every frame, so size changes are picked up by asking rather than through
// a callback. Framebuffer sizes are in pixels and window sizes in window units; the two differ on
// scaled displays, and pointer conversion needs both.
void DesktopGame::SyncScreen()
{
    glfwGetFramebufferSize(_window, &_framebufferWidth, &_framebufferHeight);
    glfwGetWindowSize(_window, &_windowWidth, &_windowHeight);
    // A minimised window can report 0 by 0, and these sizes are used as divisors.
    _framebufferWidth = std::max(_framebufferWidth, 1);
    _framebufferHeight = std::max(_framebufferHeight, 1);
    _windowWidth = std::max(_windowWidth, 1);
    _windowHeight = std::max(_windowHeight, 1);
    if (engine::Screen::Width() != _framebufferWidth || engine::Screen::Height() != _framebufferHeight) {
        // The board camera and the in-level panel follow in the game's next frame.
        engine::Screen::SetSize(_framebufferWidth, _framebufferHeight);
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        glfwGetWindowContentScale(_window, &scaleX, &scaleY);
        // The larger of the two matters only against 1: a scale of 1.5 gives one and a half times
        // the default density, while 0.75 leaves the default.
        engine::Screen::SetDpi(engine::Screen::DefaultDpi * std::max(scaleX, 1.0f));
    }
}

// Window coordinates start at the top left with y downwards, screen coordinates at the bottom left
// with y upwards. With a 400 x 800 window over an 800 x 1600 framebuffer both factors are 2, so
// the point (100, 200) becomes (200, 1600 - 400) = (200, 1200).
glm::vec2 DesktopGame::WindowToScreen(double x, double y, glm::ivec2 window, glm::ivec2 framebuffer)
{
    const double sx = static_cast<double>(framebuffer.x) / std::max(window.x, 1);
    const double sy = static_cast<double>(framebuffer.y) / std::max(window.y, 1);
    return {static_cast<float>(x * sx), static_cast<float>(framebuffer.y - y * sy)};
}

glm::vec2 DesktopGame::PointerPosition(double x, double y) const
{
    return WindowToScreen(x, y, {_windowWidth, _windowHeight}, {_framebufferWidth, _framebufferHeight});
}

// The left button acts as pointer 0. _mouseDown keeps presses and releases in pairs, so a release
// whose press was not seen here sends nothing.
void DesktopGame::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/)
{
    DesktopGame& self = Self(window);
    if (button != GLFW_MOUSE_BUTTON_LEFT || self._runtime == nullptr) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    const glm::vec2 position = self.PointerPosition(x, y);
    if (action == GLFW_PRESS && !self._mouseDown) {
        self._mouseDown = true;
        self._runtime->Input().PointerDown(0, position);
    } else if (action == GLFW_RELEASE && self._mouseDown) {
        self._mouseDown = false;
        self._runtime->Input().PointerUp(0, position);
    }
}

void DesktopGame::OnCursor(GLFWwindow* window, double x, double y)
{
    DesktopGame& self = Self(window);
    // Movement counts only while the button is held; there is no hovering pointer.
    if (self._mouseDown && self._runtime != nullptr) {
        self._runtime->Input().PointerMove(0, self.PointerPosition(x, y));
    }
}

void DesktopGame::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    // Handled before the runtime check, because the toggle copes with a missing runtime, and only
    // on the press, so holding F3 does not flicker.
    if (key == GLFW_KEY_F3 && action == GLFW_PRESS) {
        Self(window).ToggleDebugOverlay();
        return;
    }
    DesktopGame& self = Self(window);
    if ((action != GLFW_PRESS && action != GLFW_REPEAT) || self._runtime == nullptr) {
        return;
    }
    std::optional<engine::Key> named;
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        // The offset works only while engine::Key keeps its digits, and likewise its letters, in
        // unbroken order: the 3 key lands three places after Digit0. The keypad digits map to the
        // same keys.
        named = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (key - GLFW_KEY_0));
    } else if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) {
        named = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (key - GLFW_KEY_KP_0));
    } else if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        named = static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (key - GLFW_KEY_A));
    } else {
        switch (key) {
        case GLFW_KEY_LEFT:
            named = engine::Key::Left;
            break;
        case GLFW_KEY_RIGHT:
            named = engine::Key::Right;
            break;
        case GLFW_KEY_UP:
            named = engine::Key::Up;
            break;
        case GLFW_KEY_DOWN:
            named = engine::Key::Down;
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            named = engine::Key::Enter;
            break;
        case GLFW_KEY_SPACE:
            named = engine::Key::Space;
            break;
        case GLFW_KEY_ESCAPE:
            named = engine::Key::Escape;
            break;
        case GLFW_KEY_TAB:
            named = engine::Key::Tab;
            break;
        case GLFW_KEY_BACKSPACE:
            named = engine::Key::Backspace;
            break;
        default:
            break;
        }
    }
    // A held key repeats only where that walks the focus: a held Z must not spend every step back.
    const bool walks = named == engine::Key::Left || named == engine::Key::Right || named == engine::Key::Up ||
                       named == engine::Key::Down || named == engine::Key::Tab;
    if (named && (action == GLFW_PRESS || walks)) {
        self._runtime->Input().KeyPress({*named, (mods & GLFW_MOD_CONTROL) != 0, (mods & GLFW_MOD_SHIFT) != 0});
    }
}

// The request makes the change show even when nothing in the game itself calls for a new frame.
void DesktopGame::ToggleDebugOverlay()
{
    _debugOverlay = !_debugOverlay;
    if (_runtime != nullptr) {
        _runtime->Render().RequestFrame();
    }
}

// Runs for every frame before it is known whether that frame will be drawn. What lands in the
// batch goes into the signature at the end, so a changed debug text alone is enough to get a frame
// drawn.
void DesktopGame::BuildInterface(engine::FrameSignature& signature)
{
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    _batch->Build();
    if (_debugOverlay) {
        char line[64];
        std::snprintf(line, sizeof line, "frame %.2f ms  (%d x %d)\n", _frameMs, width, height);
        _debugText = line;
        _debugText += DescribeGame(_runtime->World());
        // The text keeps its proportion to the window: 18 pixels at a height of 960, 36 at 1920.
        const float size = 18.0f * static_cast<float>(height) / 960.0f;
        // The same text twice: a dark copy one pixel to the right and below, then the light one
        // over it, which stays legible on bright backgrounds.
        _batch->AddLabel(_debugText, {size * 0.5f + 1.0f, static_cast<float>(height) - size * 0.5f - 1.0f}, size,
                         {0.0f, 0.0f, 0.0f, 0.8f});
        _batch->AddLabel(_debugText, {size * 0.5f, static_cast<float>(height) - size * 0.5f}, size,
                         {1.0f, 1.0f, 0.6f, 1.0f});
    }
    _batch->AddTo(signature);
}

nlohmann::json DesktopGame::DrawnGlyphs() const
{
    // The last frame's glyph quads, as the screenshot's rows run (from the top): the rectangle and colour of each.
    nlohmann::json glyphs = nlohmann::json::array();
    const auto& vertices = _batch->Vertices();
    const glm::vec2 white = _atlas->WhiteUv();
    for (const engine::InterfaceDraw& draw : _batch->Draws()) {
        if (draw.source != engine::InterfaceDraw::Source::Atlas) {
            continue;
        }
        // A quad is six vertices, two triangles. The bound admits only complete quads inside this
        // draw's range.
        for (std::uint32_t q = draw.first; q + 6 <= draw.first + draw.count; q += 6) {
            // Vertices at the atlas's white point belong to plain filled shapes, not glyphs. The
            // first vertex decides for the whole quad.
            if (vertices[q].uv == white) {
                continue;
            }
            // The corner order is not assumed: the rectangle is the smallest box around all six
            // vertices.
            glm::vec2 low = vertices[q].position;
            glm::vec2 high = low;
            for (std::uint32_t v = q + 1; v < q + 6; ++v) {
                low = glm::min(low, vertices[v].position);
                high = glm::max(high, vertices[v].position);
            }
            const glm::vec4& c = vertices[q].color;
            // Positions run upwards but the rows of the picture run down, so the top is measured
            // from the framebuffer height. At height 1000, a quad from y 900 to 920 gets top 80
            // and height 20.
            glyphs.push_back(
                {{"rect", {low.x, static_cast<float>(_framebufferHeight) - high.y, high.x - low.x, high.y - low.y}},
                 {"color", {c.r, c.g, c.b, c.a}}});
        }
    }
    return glyphs;
}

// Must run before the frame is swapped, which is why Frame calls it, directly or through the
// commands, ahead of the swap.
bool DesktopGame::SaveShot(const std::string& path)
{
    // The back buffer holds this frame only if it was drawn; an undrawn frame showed the same, so draw it now.
    if (!_runtime->Render().DrewLastFrame()) {
        _runtime->Render().RequestFrame();
        _runtime->Render().RenderFrame();
    }
    return _backend->SaveScreenshotPng(path);
}

// Builds nothing, as Open has done that. The error text is filled in either way and means
// something only when the result is false.
bool DesktopGame::Start(std::string& error)
{
    // Commands run only once the game is up.
    error = "the game is not running";
    return _runtime != nullptr;
}

// Commands run inside Frame, so this cannot run frames itself. It notes how many must pass, and
// RunCommands holds the next command until Frame has counted them down. Two requests overlap
// rather than add up: 5 and then 3 waits for 5.
void DesktopGame::Advance(int count)
{
    _waitFrames = std::max(_waitFrames, count);
}

void DesktopGame::ClickPointer(glm::vec2 screen)
{
    // Through window coordinates, as the real mouse arrives.
    const double x = screen.x * static_cast<double>(_windowWidth) / _framebufferWidth;
    const double y = (_framebufferHeight - screen.y) * static_cast<double>(_windowHeight) / _framebufferHeight;
    // PointerPosition undoes the conversion above, so the click takes the mouse's path. Down and
    // up fall on the same point, with no movement between them.
    _runtime->Input().PointerDown(0, PointerPosition(x, y));
    _runtime->Input().PointerUp(0, PointerPosition(x, y));
}

void DesktopGame::AddDesktopWords()
{
    using app::ArgKind;
    using app::CommandLanguage;
    _language->AddWord("shot", {ArgKind::Rest}, [this](const app::Command& c) {
        return SaveShot(c.args[0]) ? CommandLanguage::Ok(c.name)
                                   : CommandLanguage::Failed(c.name, "cannot write " + c.args[0]);
    });
    _language->AddWord("key", {ArgKind::Word}, [this](const app::Command& c) {
        // F3 belongs to the window and is not a key of the game, so it is handled apart, as in
        // OnKey.
        if (c.args[0] == "F3") {
            ToggleDebugOverlay();
            return CommandLanguage::Ok(c.name);
        }
        // The game's keys, as the window hands them over.
        const std::optional<engine::KeyEvent> key = engine::ParseKey(c.args[0]);
        if (!key) {
            return CommandLanguage::Failed(c.name, "key needs F3, a digit, a letter, left, right, up, down, enter, "
                                                   "space, esc, tab or backspace, got \"" +
                                                       c.args[0] + "\"");
        }
        _runtime->Input().KeyPress(*key);
        return CommandLanguage::Ok(c.name);
    });
    _language->AddWord("resize", {ArgKind::Int, ArgKind::Int}, [this](const app::Command& c) {
        const int width = c.IntArg(0);
        const int height = c.IntArg(1);
        if (width < 1 || height < 1 || width > CommandLanguage::MaxScreenSide ||
            height > CommandLanguage::MaxScreenSide) {
            return CommandLanguage::Failed(c.name, "resize needs a width and a height from 1 to " +
                                                       std::to_string(CommandLanguage::MaxScreenSide));
        }
        glfwSetWindowSize(_window, width, height);
        // The new size arrives with the window system's events; give it a few frames.
        Advance(5);
        return CommandLanguage::Ok(c.name);
    });
    // As the window system reports a minimised window and a lost focus.
    for (const char* name : {"iconify", "restore"}) {
        _language->AddWord(name, {}, [this](const app::Command& c) {
            // Only the handler is called; the real window is not minimised or restored. The game
            // pauses and holds its drawing just as it would for the real event.
            OnIconify(_window, c.name == "iconify" ? GLFW_TRUE : GLFW_FALSE);
            return CommandLanguage::Ok(c.name);
        });
    }
    _language->AddWord("focus", {ArgKind::Word}, [this](const app::Command& c) {
        if (c.args[0] != "on" && c.args[0] != "off") {
            return CommandLanguage::Failed(c.name, "focus needs on or off, got \"" + c.args[0] + "\"");
        }
        OnFocus(_window, c.args[0] == "on" ? GLFW_TRUE : GLFW_FALSE);
        return CommandLanguage::Ok(c.name);
    });
    // The desktop's state goes to a file, with the window's size and the columns' screen points.
    _language->AddWord("state", {ArgKind::Rest}, [this](const app::Command& c) {
        nlohmann::json state = _language->StateReport();
        // These two fields belong to a command's answer, not to the state written to the file.
        state.erase("ok");
        state.erase("command");
        state["paused"] = _pause->IsPaused();
        state["audio"] = {{"output", std::string(_runtime->Audio().Backend().Name())},
                          {"suspended", _runtime->Audio().Suspended()}};
        state["timeScale"] = _runtime->Loop().TimeScale();
        state["screen"] = {_framebufferWidth, _framebufferHeight};
        state["window"] = {_windowWidth, _windowHeight};
        nlohmann::json points = nlohmann::json::array();
        for (const glm::vec2& p : app::GameReport::ColumnScreenPoints()) {
            points.push_back({p.x, p.y});
        }
        state["columnPoints"] = std::move(points);
        state["texts"] = app::GameReport::ShownTexts(_runtime->World());
        state["glyphs"] = DrawnGlyphs();
        std::ofstream out(c.args[0]);
        out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        // The stream's state covers a file that could not be opened as well as a write that
        // failed.
        return out ? CommandLanguage::Ok(c.name) : CommandLanguage::Failed(c.name, "cannot write " + c.args[0]);
    });
}

// Runs commands one after another in the same frame until one asks for frames to pass, the list
// ends or a quit arrives. A failed command is logged and sets the exit status to 1, but the rest
// still run.
void DesktopGame::RunCommands()
{
    while (_waitFrames == 0 && _nextCommand < _options.commands.size() && !_done) {
        // What a command changes is answered in the frames right after it.
        _runtime->Loop().KeepAwake();
        const std::string& command = _options.commands[_nextCommand++];
        const nlohmann::json result = _language->Execute(command);
        if (!result.is_null() && !result.value("ok", false)) {
            engine::EngineLog::Error("glimmerstack: command \"" + command + "\" failed: " + result.value("error", ""));
            _status = 1;
        }
        if (_language->QuitRequested()) {
            _done = true;
        }
    }
}

// `periods` is how many frame periods this frame stands for: 1 in steady play, more after an idle
// sleep. Counting periods keeps waits and the screenshot delay tied to time although fewer frames
// were run.
void DesktopGame::Frame(int periods)
{
    SyncScreen();
    const auto start = std::chrono::steady_clock::now();
    _runtime->RunFrame();
    // Times the game's frame alone, without commands, swap or sleep. The debug overlay shows it
    // one frame later, since its text is built inside RunFrame.
    _frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    _frames += periods;

    // The back buffer still holds this frame: screenshots read it before the swap.
    RunCommands();
    // Stops at zero: with 2 left and 3 periods gone the wait is over, and RunCommands continues
    // only at exactly 0.
    _waitFrames = std::max(0, _waitFrames - periods);
    if (!_options.screenshot.empty() && _frames >= _options.afterFrames) {
        if (!SaveShot(_options.screenshot)) {
            _status = 1;
        }
        _done = true;
    }
    // After a swap the back buffer's contents are undefined, so presenting it without drawing
    // could show garbage.
    if (_runtime->Render().DrewLastFrame()) {
        glfwSwapBuffers(_window);
    }
    if (engine::Application::IsQuitRequested()) {
        _done = true;
    }
}

// Returns 1 if a command or the final screenshot failed. `next` is the time the coming frame is
// due.
int DesktopGame::Run()
{
    const engine::Clock& clock = *_clock;
    double next = clock.RealtimeSinceStartup();
    int periods = 1;
    while (!_done && glfwWindowShouldClose(_window) == GLFW_FALSE) {
        glfwPollEvents();
        const double frameStart = clock.RealtimeSinceStartup();
        Frame(periods);
        // Read on every turn, as the game may change its target rate while running.
        const int rate =
            engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : DefaultFrameRate;
        const double period = 1.0 / rate;
        // Counting from the previous due time instead of from now keeps small delays from adding
        // up.
        next += period;
        if (const double now = clock.RealtimeSinceStartup(); next < now) {
            // Fell behind: start afresh instead of racing to catch up.
            next = now;
        }
        // One for the coming frame itself plus the whole periods an idle sleep passed over.
        periods = 1 + SleepUntilNextFrame(next, period, frameStart);
        // After an idle wait the due time lies in the past; moving it up keeps that sleep from
        // being taken for lateness.
        next = std::max(next, clock.RealtimeSinceStartup());
    }
    return _status;
}

// Waits until the frame is due, or longer while the loop has nothing to do, and returns the whole
// periods slept beyond the due time. With a period of 0.02 s and a wake-up 0.05 s late, 2.5 is cut
// to 2, and Run counts the next frame as 3 periods.
int DesktopGame::SleepUntilNextFrame(double frameDue, double period, double lastFrame)
{
    const engine::Clock& clock = *_clock;
    const engine::FrameLoop& loop = _runtime->Loop();
    const int width = _framebufferWidth;
    const int height = _framebufferHeight;
    double wake = app::IdlePacing::WakeTime(frameDue, loop.NextDeadline(), lastFrame, _iconified);
    // Fixed before waiting, since wake may be pulled back to the due time by an event.
    const bool idle = wake > frameDue;
    for (double now = clock.RealtimeSinceStartup(); now < wake; now = clock.RealtimeSinceStartup()) {
        // Window events arrive meanwhile; input asks the loop for the next frame, which ends an idle wait.
        glfwWaitEventsTimeout(wake - now);
        int newWidth = 0;
        int newHeight = 0;
        glfwGetFramebufferSize(_window, &newWidth, &newHeight);
        if (glfwWindowShouldClose(_window) == GLFW_TRUE || newWidth != width || newHeight != height) {
            // Closing or resizing ends an idle wait. If the due time has passed the loop stops at
            // once, otherwise it waits only until then.
            wake = frameDue;
            continue;
        }
        // Asked again after each event, because handling it may have moved the loop's deadline.
        wake = app::IdlePacing::WakeTime(frameDue, loop.NextDeadline(), lastFrame, _iconified);
    }
    const double slept = clock.RealtimeSinceStartup() - frameDue;
    // An ordinary wait that overshoots a little reports 0; only an idle one counts skipped
    // periods.
    return idle && slept > 0.0 ? static_cast<int>(slept / period) : 0;
}

} // namespace gs::desktop
