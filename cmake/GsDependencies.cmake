# Outside libraries, all from Debian's packages, behind the same target names on every platform:
#   nlohmann_json::nlohmann_json  glm::glm  gs::stb       header-only
#   gs::glfw  gs::gles3  gs::openal                       window, OpenGL ES 3 / WebGL2, sound
#   gs::egl                                               off-screen GL context (GL back-end tests, desktop)
#   GTest::gtest  GTest::gtest_main  GTest::gmock          tests
#   benchmark::benchmark  benchmark::benchmark_main        benchmarks (desktop only)

if(GS_WEB)
  include(GsWebDependencies)
  return()
endif()

find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_path(GS_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(gs::stb INTERFACE IMPORTED)
set_target_properties(gs::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GS_STB_INCLUDE_DIR}")

# Desktop window, graphics and sound: optional, so a headless machine still builds the rest.
set(GS_MISSING_DESKTOP_LIBS "")
find_package(glfw3 3.3 QUIET)
if(TARGET glfw)
  add_library(gs::glfw INTERFACE IMPORTED)
  set_target_properties(gs::glfw PROPERTIES INTERFACE_LINK_LIBRARIES glfw)
else()
  list(APPEND GS_MISSING_DESKTOP_LIBS "GLFW (libglfw3-dev)")
endif()
find_path(GS_GLES3_INCLUDE_DIR GLES3/gl3.h)
find_library(GS_GLES3_LIBRARY GLESv2)
if(GS_GLES3_INCLUDE_DIR AND GS_GLES3_LIBRARY)
  add_library(gs::gles3 INTERFACE IMPORTED)
  set_target_properties(gs::gles3 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GS_GLES3_INCLUDE_DIR}"
                                             INTERFACE_LINK_LIBRARIES "${GS_GLES3_LIBRARY}")
else()
  list(APPEND GS_MISSING_DESKTOP_LIBS "OpenGL ES 3 (libgles-dev)")
endif()
# An off-screen GL context for the GL back end's tests.
find_library(GS_EGL_LIBRARY EGL)
if(GS_EGL_LIBRARY)
  add_library(gs::egl INTERFACE IMPORTED)
  set_target_properties(gs::egl PROPERTIES INTERFACE_LINK_LIBRARIES "${GS_EGL_LIBRARY}")
endif()
find_package(OpenAL QUIET)
if(OPENAL_FOUND)
  add_library(gs::openal INTERFACE IMPORTED)
  set_target_properties(gs::openal PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${OPENAL_INCLUDE_DIR}"
                                              INTERFACE_LINK_LIBRARIES "${OPENAL_LIBRARY}")
else()
  list(APPEND GS_MISSING_DESKTOP_LIBS "OpenAL (libopenal-dev)")
endif()
if(GS_MISSING_DESKTOP_LIBS)
  message(STATUS "Not found, targets needing them cannot build: ${GS_MISSING_DESKTOP_LIBS}")
endif()

if(GS_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GS_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
