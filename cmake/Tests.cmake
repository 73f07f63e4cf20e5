# Tests mirror the source folders: tests/platform/display holds the tests of platform/display. Each test
# file names its CTest label on its first line ("// ctest-label: battle"), and every folder becomes one
# GoogleTest program per label it holds (test_platform_display_core, ...), so `ctest -L battle` runs the
# tests of one subject whatever folders they stand in. Shared fixtures live in tests/support.
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/(support|fuzz|reports)/")
set(test_groups)
foreach(src ${test_sources})
  file(STRINGS ${src} label_line LIMIT_COUNT 1 REGEX "^// ctest-label: [a-z0-9_]+$")
  if(NOT label_line)
    message(FATAL_ERROR "${src}: the first line must name the test's label, as in // ctest-label: core")
  endif()
  string(REGEX REPLACE "^// ctest-label: " "" label "${label_line}")
  get_filename_component(d ${src} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
  string(REPLACE "/" "_" group "test_${rel}_${label}")
  list(APPEND test_groups ${group})
  list(APPEND ${group}_sources ${src})
  set(${group}_label ${label})
  set(${group}_dir ${d})
endforeach()
list(REMOVE_DUPLICATES test_groups)
foreach(tname ${test_groups})
  add_executable(${tname} ${${tname}_sources} ${CMAKE_SOURCE_DIR}/tests/support/BattlePerTest.cpp)
  target_link_libraries(${tname} PRIVATE galdrun_app galdrun_dev_paths GTest::gtest GTest::gmock GTest::gtest_main
                                         PkgConfig::HTTPLIB)
  target_compile_definitions(${tname} PRIVATE GALDRUN_TEST_DIR="${${tname}_dir}"
                                              GALDRUN_ASSETGEN="$<TARGET_FILE:galdrun_assetgen>")
  gtest_discover_tests(${tname} PROPERTIES LABELS ${${tname}_label} DISCOVERY_TIMEOUT 120)
  # The whole program once more, its tests in a random order, twice over: a test that leans on what
  # another left behind fails here. GoogleTest prints the seed first ("Randomizing tests' orders with a
  # seed of N"); --gtest_random_seed=N replays that order.
  # The window runs (suites named ...Window) play the built program in a process of its own under
  # xvfb: no test's leftovers can reach them, and twice over they would cost minutes, so they run once,
  # in the normal run.
  add_test(NAME ${tname}_in_any_order COMMAND ${tname} --gtest_shuffle --gtest_repeat=2 "--gtest_filter=-*Window.*")
  set_tests_properties(${tname}_in_any_order PROPERTIES LABELS order)
endforeach()

# Reports of the test tools: tests/reports/CampaignReport.cpp -> galdrun_campaign_report (the campaign run
# by the reference defence, scripts/campaign-report).
add_executable(galdrun_campaign_report ${CMAKE_SOURCE_DIR}/tests/reports/CampaignReport.cpp)
target_link_libraries(galdrun_campaign_report PRIVATE galdrun_app galdrun_dev_paths PkgConfig::CAIRO)

# Benchmarks: bench/<name>.cpp -> bench_<name>. CTest runs each one very briefly (label "bench")
# so that they keep building and running; real measurements are taken by running them by hand.
# Their entry (bench/support/BenchMain.cpp) starts them as the game starts, heap pages included.
add_library(galdrun_bench_main STATIC ${CMAKE_SOURCE_DIR}/bench/support/BenchMain.cpp)
target_link_libraries(galdrun_bench_main PRIVATE galdrun_app benchmark::benchmark)
file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${bench_sources})
  get_filename_component(n ${src} NAME_WE)
  add_executable(bench_${n} ${src})
  target_link_libraries(bench_${n} PRIVATE galdrun_app galdrun_dev_paths benchmark::benchmark galdrun_bench_main)
  add_test(NAME bench_${n} COMMAND bench_${n} --benchmark_min_time=0.001)
  # A benchmark that gives up on a wrong state (SkipWithError) still exits 0: its message fails the test.
  set_tests_properties(bench_${n} PROPERTIES LABELS bench FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endforeach()

# The seeded tower fight gives the same state digest in two processes.
if(TARGET test_brast_lvld_sprites_towers_towers)
  add_test(NAME towers_same_digest_in_two_processes
           COMMAND ${CMAKE_COMMAND} -DTEST_BIN=$<TARGET_FILE:test_brast_lvld_sprites_towers_towers>
                   -DTEST_FILTER=Towers.SeededFightOfEveryClassEndsTheSameWay
                   -P ${CMAKE_SOURCE_DIR}/cmake/SameDigestTwice.cmake)
  set_tests_properties(towers_same_digest_in_two_processes PROPERTIES LABELS towers)
endif()

# The net tests and benchmark start the built game server.
if(TARGET galdrun-server)
  foreach(t test_net_net bench_net_gateway)
    if(TARGET ${t})
      add_dependencies(${t} galdrun-server)
    endif()
  endforeach()
endif()

# The server's tests drive its library and start the built server (on SQLite and on PostgreSQL).
if(TARGET test_server_server)
  target_link_libraries(test_server_server PRIVATE galdrun_server)
  add_dependencies(test_server_server galdrun-server)
endif()
if(TARGET bench_server_load)
  target_link_libraries(bench_server_load PRIVATE galdrun_server)
  add_dependencies(bench_server_load galdrun-server)
endif()

# The app's flow and newcomer tests run the built program (in its window or headless) and talk to the
# built game server.
foreach(t test_app_flow test_app_newcomer test_app_replay)
  if(TARGET ${t} AND TARGET galdrun AND TARGET galdrun-server)
    add_dependencies(${t} galdrun galdrun-server)
  endif()
endforeach()

# The sources follow .clang-format (scripts/check-format); the check must also catch a file that does not.
add_test(NAME format_check COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format)
add_test(NAME format_check_catches_a_misformatted_file
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-format --expect-misformatted
                 ${CMAKE_SOURCE_DIR}/tests/cmake/fixtures/misformatted.cpp.txt)
set_tests_properties(format_check format_check_catches_a_misformatted_file PROPERTIES LABELS quality)

add_subdirectory(tests/fuzz)
