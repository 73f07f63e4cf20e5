# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DCHECK_PATHS=ON|OFF -P InstallCheck.cmake
# Installs the build into PREFIX (emptied first) and runs the installed program headless from a folder
# outside the build, with a storage folder of its own.
foreach(v BUILD_DIR SOURCE_DIR PREFIX)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
set(strip)
if(CHECK_PATHS)
  set(strip --strip)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${strip}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/galdrun share/galdrun/fonts/fonts.txt share/galdrun/config_game.xml
          share/galdrun/i18n/lang.en.xml share/galdrun/version_1024)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

if(CHECK_PATHS)
  foreach(dir ${BUILD_DIR} ${SOURCE_DIR})
    file(STRINGS ${PREFIX}/bin/galdrun hits REGEX "${dir}")
    if(hits)
      message(FATAL_ERROR "the installed program holds the path ${dir}: ${hits}")
    endif()
  endforeach()
endif()

set(run ${PREFIX}/run)
file(MAKE_DIRECTORY ${run}/data)
set(env ${CMAKE_COMMAND} -E env HOME=${run} XDG_DATA_HOME=${run}/data --unset=GALDRUN_FONT_DIR)
execute_process(COMMAND ${env} ${PREFIX}/bin/galdrun --headless --frames 30
                WORKING_DIRECTORY ${run} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${rc}):\n${out}\n${err}")
endif()
# The contact sheet loads every installed package and draws it with the installed fonts; any symbol
# that cannot be found or loaded is reported on stderr.
execute_process(COMMAND ${env} ${PREFIX}/bin/galdrun --headless --frames 2 --contact-sheet 1024
                        --screenshot ${run}/sheet.png
                WORKING_DIRECTORY ${run} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "" OR NOT EXISTS ${run}/sheet.png)
  message(FATAL_ERROR "the installed program did not draw its contact sheet (${rc}):\n${out}\n${err}")
endif()
message(STATUS "installed into ${PREFIX}; the installed program ran headless")
