# The check of the writable globals over a module and a state file made for it: it names each
# global that is state outside the state file and each wrong line of its list, and nothing else.
#
# cmake -DCHECK=<writable_globals.sh> -DNM=<nm> -DLIST=<list> -DARCHIVE=<library> -P writable_globals.cmake
cmake_minimum_required(VERSION 3.20)

set(SAYS
  "(module.cpp.o): stray_counter  ->  fixture_state.cpp, reset_fixture_state()"
  "(module.cpp.o): count_calls()::calls  ->  fixture_state.cpp, reset_fixture_state()"
  "(module.cpp.o): reset_forgotten: no state file calls reset_forgotten_part"
  "(module.cpp.o): reset_elsewhere: reset_fixture_state is not defined in module.cpp.o"
  "globals.txt:7: module.cpp.o has no writable removed_long_ago (remove the line)"
  "globals.txt:8: the reason is reset <function>, scratch: <why> or cache: <why>"
)
# Listed, read-only, in the state file, or made by the compiler and the sanitizers.
set(NEVER line_buffer cached_name kept_by_module READ_ONLY fixture_value guard asan DW.ref ioinit)

execute_process(COMMAND bash ${CHECK} ${NM} ${LIST} ${ARCHIVE} RESULT_VARIABLE code ERROR_VARIABLE errors)
set(failures "")
if(code EQUAL 0)
  string(APPEND failures "\n  it passed")
endif()
foreach(line IN LISTS SAYS)
  string(FIND "${errors}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  it does not say: ${line}")
  endif()
endforeach()
foreach(word IN LISTS NEVER)
  string(FIND "${errors}" "${word}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "\n  it names ${word}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The check of the writable globals is wrong:${failures}\n\nIt said:\n${errors}")
endif()
