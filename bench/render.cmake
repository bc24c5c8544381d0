# Frames of play with the GL ES 3 renderer on, in a hidden window (run it under xvfb-run on a machine without a
# display); bench/CMakeLists.txt includes this file.
if(TARGET gs::glfw AND TARGET engine::render_gles3)
  add_executable(bench_renderframe ${CMAKE_CURRENT_LIST_DIR}/RenderFrameBench.cpp)
  target_link_libraries(bench_renderframe PRIVATE gs_app_shared engine::render_gles3 gs::glfw gs::gles3
                                                  benchmark::benchmark_main)
  target_compile_definitions(bench_renderframe PRIVATE GS_BENCH_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  gs_warnings(bench_renderframe)
endif()
