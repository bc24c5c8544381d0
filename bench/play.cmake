# Benchmarks over the real runtime and the shipped content; bench/CMakeLists.txt includes this file.
foreach(stem PlayFrameBench LaunchBench)
  string(REGEX REPLACE "Bench$" "" short ${stem})
  string(TOLOWER ${short} short)
  add_executable(bench_${short} ${CMAKE_CURRENT_LIST_DIR}/${stem}.cpp)
  target_link_libraries(bench_${short} PRIVATE gs_app_shared benchmark::benchmark_main)
  target_compile_definitions(bench_${short} PRIVATE GS_BENCH_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  gs_warnings(bench_${short})
endforeach()
