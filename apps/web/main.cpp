// The browser game's entry: starts the game, hands the frame loop to the browser and exports the page's calls.
#include "WebApp.hpp"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

// Lives for the page; the browser's loop calls into it after main has returned.
std::unique_ptr<gs::web::WebApp> app;
// The text handed to the page stays valid until the next call.
std::string reply;

// Starts the page's frame driver (index.html): it calls gs_web_frame at animation frames and sleeps between them
// while the game rests.
EM_JS(void, gs_web_start_frames, (), { Module.startFrames(); });

} // namespace

extern "C" {

// One animation frame; returns the milliseconds until the game next needs one (0: the next animation frame).
EMSCRIPTEN_KEEPALIVE double gs_web_frame()
{
    if (!app) {
        return 0.0;
    }
    app->Frame();
    return app->MillisecondsToNextFrame();
}

EMSCRIPTEN_KEEPALIVE void gs_web_pointer(int kind, int pointerId, float cssX, float cssY)
{
    if (app && kind >= 0 && kind <= 2) {
        app->Pointer(static_cast<gs::web::PointerKind>(kind), pointerId, cssX, cssY);
    }
}

// A key by its name ("a", "7", "left", "ctrl+z", ...); 1 when the game takes it, so the page keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int gs_web_key(const char* name)
{
    return app && name != nullptr && app->Key(name) ? 1 : 0;
}

// 1 when a mouse at that CSS point is over a button or a column a click would reach.
EMSCRIPTEN_KEEPALIVE int gs_web_over_control(float cssX, float cssY)
{
    return app && app->OverControl(cssX, cssY) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* gs_web_state()
{
    reply = app ? app->StateJson() : "null";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gs_web_column_points()
{
    reply = app ? app->ColumnPointsJson() : "[]";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gs_web_button_point(const char* path)
{
    reply = app && path != nullptr ? app->ButtonPointJson(path) : "null";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* gs_web_prefs()
{
    reply = app ? app->PrefsJson() : "null";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void gs_web_set_hidden(int hidden)
{
    if (app) {
        app->SetHidden(hidden != 0);
    }
}

EMSCRIPTEN_KEEPALIVE int gs_web_paused()
{
    return app && app->Paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double gs_web_frames_drawn()
{
    return app ? static_cast<double>(app->FramesDrawn()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void gs_web_later_content_failed()
{
    if (app) {
        app->LaterContentFailed();
    }
}

EMSCRIPTEN_KEEPALIVE int gs_web_click(const char* path)
{
    return app && path != nullptr && app->Click(path) ? 1 : 0;
}
}

int main()
{
    app = std::make_unique<gs::web::WebApp>();
    if (!app->Start()) {
        return 1;
    }
    // The browser's animation frames pace the loop; main returns and the page keeps the program running.
    gs_web_start_frames();
    return 0;
}
