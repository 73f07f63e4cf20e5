# Strict builds.
#  GALDRUN_WERROR   (ON)  every warning is an error.
#  GALDRUN_SANITIZE (OFF) AddressSanitizer and UndefinedBehaviorSanitizer together; any finding stops the
#                         program. The tests run with the leak suppressions of cmake/lsan.supp (leaks of
#                         the system libraries we call, never of our own code).
# Debug and sanitizer builds also check the bounds of standard containers (_GLIBCXX_ASSERTIONS).
option(GALDRUN_WERROR "Treat compiler warnings as errors" ON)
option(GALDRUN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GALDRUN_WERROR)
  add_compile_options(-Werror)
endif()

add_compile_definitions($<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

set(GALDRUN_TEST_ENVIRONMENT)
if(GALDRUN_SANITIZE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc's flow analysis gives false "may be used uninitialized" reports inside libstdc++ (std::regex,
    # std::function) once ASan instruments the code; the plain builds keep the warning.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  set(GALDRUN_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
endif()

# galdrun_test_environment(): gives every test added so far in the current folder's CMakeLists the
# sanitizer environment (appended, so a test's own variables stay). Call it at the end of a CMakeLists
# that adds tests with add_test.
function(galdrun_test_environment)
  if(NOT GALDRUN_TEST_ENVIRONMENT)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t ${tests})
    set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT ${GALDRUN_TEST_ENVIRONMENT})
  endforeach()
endfunction()
