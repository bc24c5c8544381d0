# The level solver against a plain breadth-first search on the shipped levels; bench/CMakeLists.txt includes this file.
add_executable(bench_breadthfirst ${CMAKE_CURRENT_LIST_DIR}/BreadthFirstBench.cpp ${CMAKE_CURRENT_LIST_DIR}/PlainBreadthFirst.cpp)
target_link_libraries(bench_breadthfirst PRIVATE gs_board benchmark::benchmark_main)
target_compile_definitions(bench_breadthfirst PRIVATE GS_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
gs_warnings(bench_breadthfirst)
