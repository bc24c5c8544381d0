/*
 * Builds one surfaceless OpenGL ES 3 context on first use and leaves it current on the calling
 * thread. Setup runs from display to API, context and make-current, and stops at the first step
 * that fails. In that case _ok stays false and _reason names the step, so a test can skip itself.
 */
#include "OffscreenGlContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

namespace gs::test {

namespace {

// eglGetError also resets the stored error, so this has to run straight after the failing call.
std::string EglFailure(const char* step)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

} // namespace

OffscreenGlContext& OffscreenGlContext::Get()
{
    // Constructed on the first call only, so a failed setup is not tried again.
    static OffscreenGlContext context;
    return context;
}

OffscreenGlContext::OffscreenGlContext()
{
    // Software rendering gives the same pixels on every machine, with or without a GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // The variable above is set before any EGL call, and a value already in the environment wins.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        _reason = "no OpenGL ES context: EGL lacks eglGetPlatformDisplayEXT";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        _reason = "no OpenGL ES context: surfaceless EGL display: " + EglFailure("eglInitialize") +
                  " (install libegl-mesa0 and libgl1-mesa-dri)";
        return;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        _reason = "no OpenGL ES context: " + EglFailure("eglBindAPI");
        return;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configs);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matches, configs stays 0 and the context is made without one.
    EGLContext context =
        eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        _reason = "no OpenGL ES 3 context: " + EglFailure("eglCreateContext");
        return;
    }
    // Without a surface there is no default framebuffer, so drawing needs a framebuffer object.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        _reason = "no OpenGL ES 3 context: " + EglFailure("eglMakeCurrent");
        return;
    }
    // Lives until the process ends: tests share it, and GL objects are freed by each back end.
    _ok = true;
}

} // namespace gs::test
