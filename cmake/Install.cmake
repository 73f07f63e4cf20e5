# The shipped data and the install rules.
#
# The build tree mirrors the installed layout: <build>/assets holds the packages the generator makes
# (gen/assetgen) and a copy of the plain data of assets/ (configuration, language files, layout
# descriptions, database schema, fonts), so the program finds all of it from its own location and never
# reads the source tree. Installed: <prefix>/bin/galdrun and <prefix>/share/galdrun/ (see
# platform/runtime/InstallFolders).

# Everything in assets/ but the generator's sources is shipped as it stands.
set(galdrun_generator_sources symbols maps)
file(GLOB galdrun_asset_entries RELATIVE ${CMAKE_SOURCE_DIR}/assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(galdrun_shipped_commands)
set(galdrun_shipped_files)
foreach(entry ${galdrun_asset_entries})
  if(entry IN_LIST galdrun_generator_sources)
    continue()
  endif()
  set(from ${CMAKE_SOURCE_DIR}/assets/${entry})
  if(IS_DIRECTORY ${from})
    file(GLOB_RECURSE inside CONFIGURE_DEPENDS ${from}/*)
    list(APPEND galdrun_shipped_files ${inside})
    list(APPEND galdrun_shipped_commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${from}
         ${CMAKE_BINARY_DIR}/assets/${entry})
  else()
    list(APPEND galdrun_shipped_files ${from})
    list(APPEND galdrun_shipped_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from}
         ${CMAKE_BINARY_DIR}/assets/${entry})
  endif()
endforeach()
set(galdrun_shipped_stamp ${CMAKE_BINARY_DIR}/assets/.shipped)
add_custom_command(
  OUTPUT ${galdrun_shipped_stamp}
  ${galdrun_shipped_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${galdrun_shipped_stamp}
  DEPENDS ${galdrun_shipped_files}
  COMMENT "Copying the shipped data into the build tree"
  VERBATIM)
add_custom_target(galdrun_shipped_data ALL DEPENDS ${galdrun_shipped_stamp})
add_dependencies(galdrun_all galdrun_shipped_data)

if(TARGET galdrun)
  install(TARGETS galdrun RUNTIME DESTINATION bin)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION share/galdrun
          PATTERN ".generated" EXCLUDE PATTERN ".shipped" EXCLUDE)

  # Installs into a fresh prefix and runs the installed program headless from there. In builds without
  # sanitizers (whose instrumentation records source file names) the stripped program must not hold the
  # source or build folder's path.
  if(GALDRUN_SANITIZE)
    set(galdrun_check_paths OFF)
  else()
    set(galdrun_check_paths ON)
  endif()
  add_test(NAME galdrun_installed_runs
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install-check -DCHECK_PATHS=${galdrun_check_paths}
                   -P ${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake)
  set_tests_properties(galdrun_installed_runs PROPERTIES LABELS core TIMEOUT 180)
endif()
