# Strict builds.
#  GALDRUN_WERROR   (ON)  every warning is an error.
#  GALDRUN_SANITIZE (OFF) AddressSanitizer and UndefinedBehaviorSanitizer together; any finding stops the
#                         program. Every program is built with the leak suppressions of cmake/lsan.supp
#                         (leaks of the system libraries we call, never of our own code), so a test
#                         program run by hand reads them as its ctest runs do.
# Debug and sanitizer builds also check the bounds of standard containers (_GLIBCXX_ASSERTIONS).
option(GALDRUN_WERROR "Treat compiler warnings as errors" ON)
option(GALDRUN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GALDRUN_WERROR)
  add_compile_options(-Werror)
endif()

add_compile_definitions($<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

if(GALDRUN_SANITIZE)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc's flow analysis gives false "may be used uninitialized" reports inside libstdc++ (std::regex,
    # std::function) once ASan instruments the code; the plain builds keep the warning.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # LeakSanitizer asks each program for its default suppressions and options: the suppressions file is
  # compiled into one object that every target made after this links.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/lsan.supp)
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/lsan.supp lsan_rules REGEX "^leak:")
  list(JOIN lsan_rules "\\n" lsan_text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lsan_defaults.cpp @ONLY CONTENT [=[
// Made by cmake/StrictBuild.cmake from cmake/lsan.supp.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "@lsan_text@"; }
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "print_suppressions=0"; }
]=])
  add_library(galdrun_lsan_defaults OBJECT ${CMAKE_BINARY_DIR}/lsan_defaults.cpp)
  link_libraries(galdrun_lsan_defaults)
endif()
