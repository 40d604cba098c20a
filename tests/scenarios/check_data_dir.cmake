# The preference store's folder. With --data-dir two runs share it: the second reads what
# the first wrote. Without it a scenario starts empty (read_clicks fails) and leaves nothing
# behind: neither in the temporary folder nor in the user's data folder.
set(root ${HW_WORK}/data-dir-check)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/tmp ${root}/home ${root}/store)
set(env ${CMAKE_COMMAND} -E env TMPDIR=${root}/tmp HOME=${root}/home XDG_DATA_HOME=${root}/home/data)

function(play expected file)
  execute_process(COMMAND ${env} ${HW_BINARY} --headless --scenario ${file} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${file} ${ARGN}: exit status ${status}, wanted ${expected}\n${out}\n${err}")
  endif()
endfunction()

play(0 data/write_clicks.scn --data-dir ${root}/store)
play(0 data/read_clicks.scn --data-dir ${root}/store)
play(0 data/write_clicks.scn)
play(1 data/read_clicks.scn)

file(GLOB_RECURSE left LIST_DIRECTORIES true ${root}/tmp/* ${root}/home/*)
if(left)
  message(FATAL_ERROR "scenarios without --data-dir left files behind: ${left}")
endif()
file(REMOVE_RECURSE ${root})
