# The layer graph as the build defines it, written for the layers.check test: which folder
# under src/ each module is, what each target links, and which third-party headers belong to
# which library. Link lines are the truth; this only writes them down.

# hw_third_party_headers(TARGET PATTERNS...): include names (shell patterns, as written between
# <>) that only code linking TARGET may use. First match wins, so list narrow names first.
function(hw_third_party_headers target)
  foreach(pattern IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY HW_THIRD_PARTY_HEADERS "${target}|${pattern}")
  endforeach()
endfunction()

# hw_layer(TARGET [DIR]): marks TARGET as the owner of DIR under src/ (default: the current
# folder). hw_module calls it for every module.
function(hw_layer target)
  if(ARGC GREATER 1)
    set(dir "${ARGV1}")
  else()
    file(RELATIVE_PATH dir "${CMAKE_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(dir STREQUAL "")
    set(dir ".")
  endif()
  set_property(GLOBAL APPEND PROPERTY HW_LAYERS "${target}|${dir}")
endfunction()

# Link lists as plain names: LINK_ONLY wrappers (private links of static libraries) are not
# usable from headers, so they are left out of what a target passes on.
function(hw_layer_links out target property)
  get_target_property(items ${target} ${property})
  if(NOT items)
    set(items "")
  endif()
  list(FILTER items EXCLUDE REGEX "^\\$<LINK_ONLY:")
  string(REPLACE ";" " " items "${items}")
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Writes OUTPUT: "module DIR TARGET", "links TARGET ..." (everything it links),
# "exports TARGET ..." (what it passes on to those who link it), "headers TARGET PATTERN".
function(hw_write_layer_graph output)
  get_property(layers GLOBAL PROPERTY HW_LAYERS)
  get_property(headers GLOBAL PROPERTY HW_THIRD_PARTY_HEADERS)
  set(text "# Written by CMake (cmake/layers.cmake) from the targets' link lines.\n")
  set(pending "")
  foreach(entry IN LISTS layers)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 dir)
    string(APPEND text "module ${dir} ${target}\n")
    list(APPEND pending ${target})
  endforeach()
  foreach(entry IN LISTS headers)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 pattern)
    string(APPEND text "headers ${target} ${pattern}\n")
    list(APPEND pending ${target})
  endforeach()
  # Every target reached from the modules, so that what a library passes on is known too.
  set(done "")
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST done OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND done ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      hw_layer_links(links ${target} LINK_LIBRARIES)
      string(APPEND text "links ${target} ${links}\n")
    endif()
    hw_layer_links(exports ${target} INTERFACE_LINK_LIBRARIES)
    string(APPEND text "exports ${target} ${exports}\n")
    string(REPLACE " " ";" more "${links} ${exports}")
    list(APPEND pending ${more})
    set(links "")
  endwhile()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
endfunction()
