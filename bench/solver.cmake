# Level solver benchmarks; bench/CMakeLists.txt includes this file.
add_executable(bench_solver ${CMAKE_CURRENT_LIST_DIR}/SolverBench.cpp)
target_link_libraries(bench_solver PRIVATE gs_board benchmark::benchmark_main)
gs_warnings(bench_solver)
