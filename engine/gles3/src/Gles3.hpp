// The GL ES 3.0 entry points: linked directly on the desktop (libGLESv2) and provided by emscripten for WebGL2.
#pragma once

#include <GLES3/gl3.h>
