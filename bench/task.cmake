# Scheduler benchmark; bench/CMakeLists.txt includes this file.
add_executable(bench_task ${CMAKE_CURRENT_LIST_DIR}/TaskBench.cpp)
target_link_libraries(bench_task PRIVATE engine::task benchmark::benchmark_main)
gs_warnings(bench_task)
