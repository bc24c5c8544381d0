# Debian's emscripten toolchain, set up so that test programs run under node and builds work
# however they are started (presets, plain ninja, an IDE).

set(GS_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten installation")
set(GS_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where node finds acorn for emcc")

# A private cache per build folder: the shipped libraries are linked in, the lock file is ours.
# Debian's cache is frozen and complete, so nothing is ever built or downloaded into it.
if(NOT DEFINED GS_EM_CACHE)
  set(GS_EM_CACHE "${CMAKE_BINARY_DIR}/em-cache" CACHE PATH "Emscripten cache of this build")
endif()
if(NOT EXISTS "${GS_EM_CACHE}/sysroot")
  file(MAKE_DIRECTORY "${GS_EM_CACHE}")
  file(CREATE_LINK "${GS_EMSCRIPTEN_ROOT}/cache/sysroot" "${GS_EM_CACHE}/sysroot" SYMBOLIC)
  file(COPY "${GS_EMSCRIPTEN_ROOT}/cache/sysroot_install.stamp" DESTINATION "${GS_EM_CACHE}")
  file(TOUCH "${GS_EM_CACHE}/cache.lock")
endif()
set(ENV{EM_CACHE} "${GS_EM_CACHE}")
set(ENV{NODE_PATH} "${GS_NODE_PATH}")

# emcc needs Debian's acorn at link time; launchers carry the environment into every compile and link.
set(_gs_em_env "${CMAKE_COMMAND};-E;env;NODE_PATH=${GS_NODE_PATH};EM_CACHE=${GS_EM_CACHE}")
set(CMAKE_C_COMPILER_LAUNCHER "${_gs_em_env}" CACHE STRING "")
set(CMAKE_CXX_COMPILER_LAUNCHER "${_gs_em_env}" CACHE STRING "")
set(CMAKE_C_LINKER_LAUNCHER "${_gs_em_env}" CACHE STRING "")
set(CMAKE_CXX_LINKER_LAUNCHER "${_gs_em_env}" CACHE STRING "")

# Node 20's built-in fetch breaks emscripten's start-up code in node.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs web programs")

include("${GS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Emit .js (the HTML shell step fails with this emscripten); pages are written by the web app.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
