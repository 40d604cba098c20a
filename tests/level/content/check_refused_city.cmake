# Runs the game in the Level scene on a copy of the assets whose city.json is not valid
# JSON: the refusal must be logged with the file and line, and the run must end with exit
# status 1, not as a success. Headless by default; HW_WINDOW_RUNNER (xvfb-run) runs it in
# a window on a virtual display instead.
if(HW_WINDOW_RUNNER)
  set(runner ${HW_WINDOW_RUNNER} -a)
  set(mode "")
  set(work "${HW_WORK}/refused_city_window")
else()
  set(runner "")
  set(mode --headless)
  set(work "${HW_WORK}/refused_city_headless")
endif()
set(assets "${work}/assets")
file(REMOVE_RECURSE "${work}")
file(COPY "${HW_ASSETS_DIR}/" DESTINATION "${assets}")
file(WRITE "${assets}/city/city.json" "{ \"roads\": [ }")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "HW_ASSETS=${assets}"
          ${runner} ${HW_BINARY} ${mode} --scene Level --frames 5 --data-dir "${work}/data"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
file(REMOVE_RECURSE "${work}")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, wanted 1\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
foreach(text "city.json: line 1: not valid JSON" "the level cannot start: its city data was refused")
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${text}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
