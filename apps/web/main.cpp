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

void RunFrame()
{
    app->Frame();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void gs_web_pointer(int kind, int pointerId, float cssX, float cssY)
{
    if (app && kind >= 0 && kind <= 2) {
        app->Pointer(static_cast<gs::web::PointerKind>(kind), pointerId, cssX, cssY);
    }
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
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
