# Helpers that keep every target of the project built the same way.

# Engine modules that build and test in the browser build (their tests run under node); the game
# library always does. The GL back end's tests need a desktop GL context and stay desktop only.
set(GS_WEB_MODULES base core reflect time task tween asset prefs physics input render ui audio ads verify)

# Warnings are errors in our own code; third-party headers come in as SYSTEM.
function(gs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 at -O2/-O3 reports false positives inside libstdc++: -Wrestrict in char_traits::copy for "x" + std::string (GCC bug 105329) and -Wmaybe-uninitialized in std::vector members of aggregates.
  target_compile_options(${target} PRIVATE $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>:-Wno-error=restrict;-Wno-error=maybe-uninitialized>)
endfunction()

# Keeps a target out of the web build's default targets (for example anything opening a desktop window).
function(gs_desktop_only target)
  if(GS_WEB)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# gs_engine_module(core DEPS app)
# engine/<name>/include/engine/<name>/*.hpp are public, engine/<name>/src/*.cpp the sources.
# The target is engine_<name>, with the alias engine::<name>.
function(gs_engine_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/engine/${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/src/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/include/*.hpp)
  if(srcs)
    add_library(engine_${name} STATIC ${srcs} ${hdrs})
    target_include_directories(engine_${name} PUBLIC ${dir}/include PRIVATE ${dir}/src)
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    gs_warnings(engine_${name})
    if(NOT name IN_LIST GS_WEB_MODULES)
      gs_desktop_only(engine_${name})
    endif()
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${dir}/include)
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(engine::${name} ALIAS engine_${name})
  set_property(GLOBAL APPEND PROPERTY GS_ENGINE_TARGETS engine::${name})
endfunction()

# Test code (the programs' own sources and their helper libraries) compiles without optimisation in the sanitizer
# build: the sanitizers check it just as well and it compiles in two thirds of the time. The engine and the game
# keep the preset's -O1.
function(gs_test_code target)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# Whether tests/<dir> runs in the web build: the game's tests and those of web-capable modules.
function(gs_web_test_dir dir out)
  set(result FALSE)
  if(dir MATCHES "^game(/|$)")
    set(result TRUE)
  elseif(dir MATCHES "^engine/render/gles3")
    set(result FALSE)
  elseif(dir MATCHES "^engine/([^/]+)")
    if(CMAKE_MATCH_1 IN_LIST GS_WEB_MODULES)
      set(result TRUE)
    endif()
  elseif(dir STREQUAL "web")
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# gs_test_dir(engine/core SOURCES WorldTest.cpp ... LIBS engine::core [TIMEOUT seconds])
# The listed tests/<dir>/ sources make one GoogleTest program named test_<dir with _>.
# On the desktop each test case is its own ctest entry; on the web each program is one entry run by node.
# TIMEOUT (default 300 s) is for folders whose cases run long on purpose, such as the kill test.
function(gs_test_dir dir)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "gs_test_dir(${dir}) lists no SOURCES")
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/tests/${dir}/)
  string(REPLACE "/" "_" name "test_${dir}")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gs_test_support)
  gs_warnings(${name})
  gs_test_code(${name})
  if(GS_TEST_PCH)
    # The outside and standard headers every test source includes, parsed once for all programs (tests/CMakeLists.txt).
    target_precompile_headers(${name} REUSE_FROM gs_test_support)
  endif()
  if(GS_WEB)
    gs_web_test_dir(${dir} web_capable)
    if(NOT web_capable)
      # Still defined, so the folder's own settings on it apply, but neither built nor run.
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
      return()
    endif()
  endif()
  gs_discover_tests(${name} ${ARG_TIMEOUT})
endfunction()

# Registers a GoogleTest program with ctest (the web build runs it under node as one entry).
# gs_discover_tests(target [timeout seconds, default 300])
function(gs_discover_tests target)
  set(timeout 300)
  if(ARGC GREATER 1)
    set(timeout ${ARGV1})
  endif()
  if(GS_WEB)
    gs_web_test_options(${target})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${timeout})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
  endif()
endfunction()
