# Proving the shipped level set; bench/CMakeLists.txt includes this file.
add_executable(bench_levels ${CMAKE_CURRENT_LIST_DIR}/LevelSetBench.cpp)
target_link_libraries(bench_levels PRIVATE gs_board benchmark::benchmark_main)
target_compile_definitions(bench_levels PRIVATE GS_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
gs_warnings(bench_levels)
