# Plays HW_SCENARIO three times with --dump-scene: twice with one seed (the dumps must be
# the same, byte for byte) and once with another (its dump must differ, or the seed would
# not reach the game's random draws).
function(play seed result)
  execute_process(COMMAND ${HW_BINARY} --headless --scenario ${HW_SCENARIO} --seed ${seed} --fps 30 --dump-scene
          ${HW_EXTRA}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: exit status ${status}\n${out}\n${err}")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

play(11 first)
play(11 second)
play(12 other)
if(NOT first STREQUAL second)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/determinism-first.txt "${first}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/determinism-second.txt "${second}")
  message(FATAL_ERROR "two runs with seed 11 ended in different dumps (see determinism-*.txt in ${CMAKE_CURRENT_BINARY_DIR})")
endif()
if(first STREQUAL other)
  message(FATAL_ERROR "seeds 11 and 12 ended in the same dump: the seed does not reach the game")
endif()
string(FIND "${first}" "scenario passed:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no passed line:\n${first}")
endif()
