# Outside libraries, all from Debian's packages.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
if(GS_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(GS_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

function(gs_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
