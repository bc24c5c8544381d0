// The game in a desktop window: GLFW with a GL ES 3 context, mouse as the pointer, OpenAL sound, saves in
// the user's data folder, the interface drawn over the cameras, the ad player and an F3 debug overlay.
#pragma once

#include "CommandHost.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace engine {
class FrameSignature;
class Gles3InterfaceRenderer;
class Gles3RenderBackend;
class GlyphAtlas;
class InterfaceBatch;
class SystemClock;
} // namespace engine

namespace gs::app {
class AdOverlay;
class CommandLanguage;
class GamePause;
class Runtime;
} // namespace gs::app

namespace gs::desktop {

struct DesktopOptions {
    // Empty: the default user data folder.
    std::string dataDir;
    // Empty: the installed content.
    std::string contentDir;
    // Written after `afterFrames` frames, then the game exits.
    std::string screenshot;
    int afterFrames = 120;
    // Above 0: a player without saved progress starts at this level (for pictures and tests of later levels).
    int startLevel = 0;
    // From 0, with startLevel: that player plays on this ground style (for pictures of every ground).
    int startGround = -1;
    // The design size of the first window, fitted to the work area; with sizeGiven the window takes it exactly
    // where the monitor has room.
    int width = 540;
    int height = 960;
    // Given on the command line: the window opens at this size instead of where the player left it.
    bool sizeGiven = false;
    // Lines of the shared command language, run once the game is up, each word when the frames the one before let
    // pass have passed; the desktop adds "shot FILE", "key NAME" (F3 or a game key), "resize W H" (window units) and
    // "state FILE" (the game's state as JSON in a file), "iconify" / "restore" and "focus off|on" (as the window system
    // reports them).
    std::vector<std::string> commands;
    bool hidden = false;
};

class DesktopGame final : private app::CommandHost {
public:
    explicit DesktopGame(DesktopOptions options);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // False, with the reason in the log and on stderr, when no window or context could be made.
    bool Open();
    // Runs until the window closes, Application::Quit, or the screenshot; the process exit status.
    int Run();

    // The last error of Open.
    const std::string& Error() const { return _error; }

    // A cursor position in window coordinates (top-left origin, window units) as screen pixels (bottom-left
    // origin, framebuffer pixels); the two differ on high-DPI screens.
    static glm::vec2 WindowToScreen(double x, double y, glm::ivec2 window, glm::ivec2 framebuffer);

private:
    // Runs one frame; `periods` counts it with the frame times slept through before it, for the frame counts
    // commands and screenshots wait on (nothing changed in those).
    void Frame(int periods);
    // Waits for the frame due at `frameDue`, or longer while nothing asks for a frame; input, a new window size or
    // a closed window end the wait early. Returns the frame times slept through beyond frameDue.
    int SleepUntilNextFrame(double frameDue, double period, double lastFrame);
    void SyncScreen();
    void ToggleDebugOverlay();
    // Remembers the window's place and size for the next run (beside the saves).
    void SavePlacement();
    // Builds this frame's interface batch (and the F3 overlay) and adds it to the frame's signature.
    void BuildInterface(engine::FrameSignature& signature);
    void AddDesktopWords();
    void RunCommands();
    app::Runtime* Running() override { return _runtime.get(); }
    bool Start(std::string& error) override;
    void Advance(int count) override;
    void ClickPointer(glm::vec2 screen) override;
    bool SaveShot(const std::string& path);
    nlohmann::json DrawnGlyphs() const;
    glm::vec2 PointerPosition(double x, double y) const;
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnRefresh(GLFWwindow* window);
    // Minimised or without focus: the game holds still until it is back and focused.
    void SyncPause();

    DesktopOptions _options;
    std::string _error;
    GLFWwindow* _window = nullptr;
    std::unique_ptr<engine::SystemClock> _clock;
    engine::Gles3RenderBackend* _backend = nullptr;
    std::unique_ptr<engine::GlyphAtlas> _atlas;
    std::unique_ptr<engine::InterfaceBatch> _batch;
    std::unique_ptr<engine::Gles3InterfaceRenderer> _interface;
    std::unique_ptr<app::Runtime> _runtime;
    std::unique_ptr<app::AdOverlay> _adOverlay;
    std::unique_ptr<app::CommandLanguage> _language;
    std::unique_ptr<app::GamePause> _pause;
    bool _iconified = false;
    bool _unfocused = false;
    bool _mouseDown = false;
    bool _debugOverlay = false;
    std::string _debugText;
    double _frameMs = 0.0;
    std::int64_t _frames = 0;
    int _framebufferWidth = 1;
    int _framebufferHeight = 1;
    int _windowWidth = 1;
    int _windowHeight = 1;
    std::size_t _nextCommand = 0;
    int _waitFrames = 0;
    int _status = 0;
    bool _done = false;
};

} // namespace gs::desktop
