# Tween update benchmark; bench/CMakeLists.txt includes this file.
add_executable(bench_tween ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp)
target_link_libraries(bench_tween PRIVATE engine::tween benchmark::benchmark_main)
gs_warnings(bench_tween)
