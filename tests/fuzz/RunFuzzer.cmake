# cmake -DFUZZER=exe -DCORPUS=dir -DWORK=dir -DSECONDS=n [-DDICT=file] -P RunFuzzer.cmake
# Runs a libFuzzer target for SECONDS over a fresh copy of its seed corpus (crash-* reproducers left out),
# so that the corpus in the source tree is not grown, with its dictionary of words when it has one; a
# finding is written below WORK and fails the run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds LIST_DIRECTORIES false ${CORPUS}/*)
set(count 0)
foreach(seed ${seeds})
  get_filename_component(n ${seed} NAME)
  if(NOT n MATCHES "^crash-")
    file(COPY ${seed} DESTINATION ${WORK}/corpus)
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${CORPUS}: no seed input")
endif()
set(dict_option)
if(DICT AND EXISTS ${DICT})
  set(dict_option -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -print_final_stats=1 ${dict_option}
                        -artifact_prefix=${WORK}/findings/ ${WORK}/corpus
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER}: finding (exit status ${rc}); the input is in ${WORK}/findings")
endif()
