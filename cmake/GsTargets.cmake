# Helpers that keep every target of the project built the same way.

# Warnings are errors in our own code; third-party headers come in as SYSTEM.
function(gs_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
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
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${dir}/include)
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(engine::${name} ALIAS engine_${name})
endfunction()

# gs_test_dir(engine/core LIBS engine::core)
# Every tests/<dir>/*.cpp goes into one GoogleTest program named test_<dir with _>.
function(gs_test_dir dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gs_test_support)
  gs_warnings(${name})
  gs_discover_tests(${name})
endfunction()
