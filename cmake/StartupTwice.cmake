# Starts the game headless twice on one storage folder: the first run reaches the slot choice with the
# encrypted database made in the folder and writes its screenshot; the second reaches it again on the same
# database, with nothing kept aside.
# Usage: cmake -DGALDRUN=<program> -DDATA_DIR=<empty folder> -P StartupTwice.cmake
file(REMOVE_RECURSE ${DATA_DIR})
foreach(run 1 2)
  set(shot ${DATA_DIR}-shot${run}.png)
  execute_process(COMMAND ${GALDRUN} --headless --frames 200 --data-dir ${DATA_DIR} --screenshot ${shot}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "galdrun: screen GUIChooseSlot")
    message(FATAL_ERROR "run ${run} did not reach the slot choice:\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${DATA_DIR}/localdb_content.sqlite OR NOT EXISTS ${shot})
    message(FATAL_ERROR "run ${run} left no database or no screenshot")
  endif()
  file(READ ${DATA_DIR}/localdb_content.sqlite head LIMIT 15)
  if(head STREQUAL "SQLite format 3")
    message(FATAL_ERROR "the database is not encrypted")
  endif()
  file(GLOB aside ${DATA_DIR}/*unreadable*)
  if(aside)
    message(FATAL_ERROR "run ${run} kept the database aside: ${aside}")
  endif()
endforeach()
message(STATUS "both runs reached the slot choice on one database")
