# Starts the game headless with an empty database schema script in its application folder (a copy of
# the generated one made of links): the start-up stops on its error screen naming the script, and the
# program exits with status 4.
# Usage: cmake -DGALDRUN=<program> -DAPP_DIR=<generated assets> -DWORK_DIR=<folder> -P StartupStopped.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(GLOB_RECURSE files RELATIVE ${APP_DIR} ${APP_DIR}/*)
foreach(f ${files})
  get_filename_component(d ${WORK_DIR}/app/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  if(f STREQUAL "localdb_schema.sql")
    file(WRITE ${WORK_DIR}/app/${f} "")
  else()
    file(CREATE_LINK ${APP_DIR}/${f} ${WORK_DIR}/app/${f} SYMBOLIC)
  endif()
endforeach()
execute_process(COMMAND ${GALDRUN} --headless --frames 200 --app-dir ${WORK_DIR}/app --data-dir ${WORK_DIR}/data
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT out MATCHES "galdrun: start-up stopped: [^\n]*localdb_schema.sql")
  message(FATAL_ERROR "the start-up did not stop on the empty schema script (${rc}):\n${out}\n${err}")
endif()
if(NOT rc EQUAL 4)
  message(FATAL_ERROR "a stopped start-up exited with status ${rc}, not 4:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "the stopped start-up exited with status 4")
