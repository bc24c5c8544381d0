# Pointer dispatch benchmark; bench/CMakeLists.txt includes this file.
add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp)
target_link_libraries(bench_ui PRIVATE engine::ui benchmark::benchmark_main)
gs_warnings(bench_ui)
