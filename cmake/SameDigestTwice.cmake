# Runs one test of a GoogleTest program in two processes and checks that both print the same
# "fight digest <hex>" line: a seeded battle gives the same state from one run of the program to the next.
# Usage: cmake -DTEST_BIN=<program> -DTEST_FILTER=<gtest filter> -P SameDigestTwice.cmake
set(digests)
foreach(run 1 2)
  execute_process(COMMAND ${TEST_BIN} --gtest_filter=${TEST_FILTER} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  string(REGEX MATCH "fight digest ([0-9a-f]+)" line "${out}")
  if(NOT line)
    message(FATAL_ERROR "run ${run} printed no digest:\n${out}")
  endif()
  list(APPEND digests ${CMAKE_MATCH_1})
endforeach()
list(GET digests 0 first)
list(GET digests 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs differ: ${first} and ${second}")
endif()
message(STATUS "both runs give ${first}")
