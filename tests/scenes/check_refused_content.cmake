# Runs the game on a copy of the assets (or a data folder) with one file damaged, as named
# by HW_CASE. The game's own content (city, trucks) refused: the line naming file, line,
# column and entry is logged and the run ends with exit status 1, not as a success. The
# player's ad settings refused: the game plays on the defaults with a one-line warning.
# Headless by default; HW_WINDOW_RUNNER (run_under_xvfb.sh) runs it in a window on a virtual
# display.
if(HW_WINDOW_RUNNER)
  set(runner ${HW_WINDOW_RUNNER})
  set(mode "")
  set(work "${HW_WORK}/refused_${HW_CASE}_window")
else()
  set(runner "")
  set(mode --headless)
  set(work "${HW_WORK}/refused_${HW_CASE}_headless")
endif()
set(assets "${work}/assets")
file(REMOVE_RECURSE "${work}")
file(COPY "${HW_ASSETS_DIR}/" DESTINATION "${assets}")
file(MAKE_DIRECTORY "${work}/data")

set(scene Level)
set(status 1)
if(HW_CASE STREQUAL "city_not_json")
  file(WRITE "${assets}/city/city.json" "{ \"roads\": [ }")
  set(expect "${assets}/city/city.json:1:14: roads[0]: not valid JSON: unexpected '}'"
             "the level cannot start: its city data was refused")
elseif(HW_CASE STREQUAL "city_huge_number")
  file(READ "${assets}/city/city.json" text)
  string(REPLACE "\"roadWidth\": 14" "\"roadWidth\": 1e400" text "${text}")
  file(WRITE "${assets}/city/city.json" "${text}")
  set(expect "${assets}/city/city.json:4:16: roadWidth: the number 1e400 is too large"
             "the level cannot start: its city data was refused")
elseif(HW_CASE STREQUAL "city_folder")
  file(REMOVE "${assets}/city/city.json")
  file(MAKE_DIRECTORY "${assets}/city/city.json")
  set(expect "${assets}/city/city.json:1:1: (file): is a folder, not a regular file")
elseif(HW_CASE STREQUAL "trucks_huge_number")
  file(READ "${assets}/trucks.json" text)
  string(REPLACE "\"price\": 0," "\"price\": 1e400," text "${text}")
  file(WRITE "${assets}/trucks.json" "${text}")
  set(expect "${assets}/trucks.json:6:16: trucks[0].price: the number 1e400 is too large"
             "the level cannot start: its truck data was refused")
elseif(HW_CASE STREQUAL "trucks_cut_short")
  file(WRITE "${assets}/trucks.json" "{\"trucks\": [")
  set(scene VehicleSelection)
  set(expect "${assets}/trucks.json:1:13: trucks[0]: not valid JSON: unexpected end of input"
             "the garage cannot open: its truck data was refused")
elseif(HW_CASE STREQUAL "ads_huge_number")
  # With --data-dir the player's settings are read from that folder too.
  file(WRITE "${work}/data/ads.json" "{\"debugLogEnable\": true, \"probeHost\": 1e400}")
  set(scene Startup)
  set(status 0)
  set(expect "${work}/data/ads.json:1:39: probeHost: the number 1e400 is too large; using the built-in ad settings")
else()
  message(FATAL_ERROR "unknown HW_CASE '${HW_CASE}'")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "HW_ASSETS=${assets}"
          ${runner} ${HW_BINARY} ${mode} --scene ${scene} --frames 5 --data-dir "${work}/data"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
file(REMOVE_RECURSE "${work}")
if(NOT result STREQUAL "${status}")
  message(FATAL_ERROR "exit status ${result}, wanted ${status}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
foreach(text IN LISTS expect)
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "output lacks: ${text}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endforeach()
