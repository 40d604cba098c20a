# Runs HW_BINARY with HW_ARGS (a ;-list) and checks its exit status (HW_STATUS) and that
# its standard output or error holds HW_TEXT. With HW_ONE_LINE set, standard error must be
# that one line and standard output empty (command-line errors).
execute_process(COMMAND ${HW_BINARY} ${HW_ARGS}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status STREQUAL "${HW_STATUS}")
  message(FATAL_ERROR "exit status ${status}, wanted ${HW_STATUS}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
string(FIND "${all}" "${HW_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "output lacks: ${HW_TEXT}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(HW_ONE_LINE)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines count)
  string(REGEX MATCH "\n$" ends "${err}")
  if(NOT count EQUAL 1 OR NOT ends OR NOT out STREQUAL "")
    message(FATAL_ERROR "wanted one line on stderr and nothing on stdout\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
endif()
