// The game in a browser page: WebGL2 on the page's canvas, pointer input, browser storage, OpenAL sound,
// and the small hook the page's tests read.
#pragma once

#include "GamePause.hpp"
#include "Runtime.hpp"

#include <engine/time/SystemClock.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Gles3InterfaceRenderer;
class Gles3RenderBackend;
class GlyphAtlas;
class InterfaceBatch;
} // namespace engine

namespace gs::app {
class AdOverlay;
} // namespace gs::app

namespace gs::web {

enum class PointerKind { Down = 0, Move = 1, Up = 2 };

class WebApp {
public:
    static constexpr const char* CanvasSelector = "#canvas";
    static constexpr const char* ContentFolder = "/content";
    static constexpr const char* InteractiveFlow = "Game.States.GameWaitPlayState";
    static constexpr const char* FontFile = "fonts/NotoSansSC-Subset.otf";
    // Written by the page's later content download with the rest of its files (scripts/split_web_content.py).
    static constexpr const char* LaterContentMark = ".later-content";
    // Loading frames run back to back for this long in each of the browser's animation frames.
    static constexpr double LoadingFramesMs = 12.0;
    static constexpr std::int64_t LoadingFrameLimit = 600;

    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // False, with an error line and a message on the page, when WebGL2 or the content cannot be had.
    bool Start();
    void Frame();

    // Page coordinates: CSS pixels from the canvas's top-left corner.
    void Pointer(PointerKind kind, int pointerId, float cssX, float cssY);
    // A key by its name; false for a name the game has no use for.
    bool Key(const std::string& name);
    bool OverControl(float cssX, float cssY);

    // The driver's state record, as JSON text.
    std::string StateJson();
    // The preference store's values as the game holds them (saved or not), key by key.
    std::string PrefsJson();
    // [[x, y], ...] of the board's columns in page CSS pixels.
    std::string ColumnPointsJson();
    // [x, y] of the button at a node path in page CSS pixels, or null.
    std::string ButtonPointJson(const std::string& path);
    // Presses the button at a node path through the event system; false when absent or hidden.
    bool Click(const std::string& path);
    // The page hidden (another tab, the phone locked) or shown again.
    void SetHidden(bool hidden);
    bool Paused() const { return _pause != nullptr && _pause->IsPaused(); }
    // Frames drawn to the canvas since the start (frames showing nothing new are not drawn).
    std::uint64_t FramesDrawn() const;
    // How long the page may wait before the next animation frame is worth calling Frame for: 0 while something moves
    // or loads; input, a new page size or visibility wake it sooner (the page calls for a frame then).
    double MillisecondsToNextFrame() const;
    // The page could not fetch the later content: loads stop waiting for it and fail as missing files.
    void LaterContentFailed();

private:
    // Matches the canvas's backing store to its CSS size times the pixel ratio and passes on the safe area.
    void SyncScreen();
    bool ReachedFirstScreen() const;
    // True while a content file is still on its way in the later download; its loads wait meanwhile.
    bool LaterContentComing(const std::string& path);
    void AnnounceInteractive();
    float CssScale() const;

    engine::SystemClock _clock;
    std::unique_ptr<app::Runtime> _runtime;
    engine::Gles3RenderBackend* _backend = nullptr;
    std::unique_ptr<engine::GlyphAtlas> _atlas;
    std::unique_ptr<engine::InterfaceBatch> _batch;
    std::unique_ptr<engine::Gles3InterfaceRenderer> _interface;
    std::unique_ptr<app::AdOverlay> _adOverlay;
    std::unique_ptr<app::GamePause> _pause;
    int _logListener = 0;
    int _context = 0;
    int _canvasWidth = 0;
    int _canvasHeight = 0;
    // The page's count of viewport events when the screen was last read.
    int _viewportEpoch = -1;
    bool _audioResumed = false;
    bool _interactive = false;
    bool _laterContentSettled = false;
    bool _laterContentAsked = false;
    // Off until the first screen: loading frames are hidden by the page's cover.
    bool _drawing = false;
    bool _hidden = false;
    // Clock time of the last frame run once drawing began.
    double _lastFrameAt = 0.0;
};

} // namespace gs::web
