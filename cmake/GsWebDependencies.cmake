# The web build's outside libraries. em++ must never see /usr/include (the host's C library would
# shadow emscripten's), so header-only libraries reach it through links in one folder of the build.

# A find root of our own beside emscripten's sysroot: its include/ holds links to just these
# headers, and its lib/cmake/ answers find_package(glm) and find_package(nlohmann_json), so
# folders written for the desktop (find_package, find_path with PATH_SUFFIXES stb) configure here too.
set(GS_WEB_ROOT "${CMAKE_BINARY_DIR}/web-root")
set(GS_WEB_INCLUDE "${GS_WEB_ROOT}/include")
file(MAKE_DIRECTORY "${GS_WEB_INCLUDE}")
foreach(entry nlohmann:/usr/include/nlohmann glm:/usr/include/glm stb:/usr/include/stb)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 source)
  if(EXISTS "${source}" AND NOT EXISTS "${GS_WEB_INCLUDE}/${name}")
    file(CREATE_LINK "${source}" "${GS_WEB_INCLUDE}/${name}" SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS "${GS_WEB_INCLUDE}/nlohmann/json.hpp")
  message(FATAL_ERROR "nlohmann/json.hpp not found in /usr/include (install nlohmann-json3-dev)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GS_WEB_ROOT}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GS_WEB_INCLUDE}")
if(EXISTS "${GS_WEB_INCLUDE}/glm/glm.hpp")
  add_library(glm::glm INTERFACE IMPORTED GLOBAL)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GS_WEB_INCLUDE}")
endif()
if(NOT EXISTS "${GS_WEB_INCLUDE}/stb/stb_image.h")
  message(FATAL_ERROR "stb/stb_image.h not found in /usr/include (install libstb-dev)")
endif()
add_library(gs::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(gs::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GS_WEB_INCLUDE}/stb")
# Package files that only report the targets above; the version files are Debian's own.
foreach(package glm nlohmann_json)
  set(dir "${GS_WEB_ROOT}/lib/cmake/${package}")
  file(WRITE "${dir}/${package}Config.cmake" "# The web build defines the target itself.\nset(${package}_FOUND TRUE)\n")
  if(EXISTS "/usr/share/cmake/${package}/${package}ConfigVersion.cmake")
    configure_file("/usr/share/cmake/${package}/${package}ConfigVersion.cmake" "${dir}/${package}ConfigVersion.cmake" COPYONLY)
  endif()
endforeach()

# Emscripten's own ports, shipped prebuilt with Debian's package: nothing is downloaded.
add_library(gs::glfw INTERFACE IMPORTED)
set_target_properties(gs::glfw PROPERTIES INTERFACE_LINK_OPTIONS "-sUSE_GLFW=3")
add_library(gs::gles3 INTERFACE IMPORTED)
set_target_properties(gs::gles3 PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
add_library(gs::openal INTERFACE IMPORTED)
set_target_properties(gs::openal PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

# One exception model for every web target, GoogleTest included; node 20 and current browsers
# run native wasm exceptions.
set(GS_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "Exception model of the web build")
add_compile_options(${GS_WEB_EXCEPTIONS})
add_link_options(${GS_WEB_EXCEPTIONS})

if(GS_BUILD_TESTS)
  # GoogleTest from Debian's sources, compiled with em++ like the rest.
  set(GS_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources (package googletest)")
  if(NOT EXISTS "${GS_GTEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest sources not found at ${GS_GTEST_SOURCE} (install googletest)")
  endif()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory("${GS_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endif()

# Test programs run under node with the real file system, so tests read content/ and temporary
# folders exactly as on the desktop. Their code is compiled at -O2 like the game's, but they link at -O1: the
# whole-program optimiser then skips its passes over the binary, a tenth of the link time, and the tests run as fast.
function(gs_web_test_options target)
  target_link_options(${target} PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1)
endfunction()

# The web build is single-threaded; code that links Threads still configures, but a std::thread
# started there fails at run time.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()
