# The check of the folder graph over a tree made for it: a circle of three folders is named with
# the include of each step, a folder that only stands on the circle is not, and a tree without a
# circle passes.
#
# cmake -DCHECK=<folder_cycles.cmake> -DSCRATCH=<dir> -P folder_cycles_check.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${SCRATCH}/src/alpha/a.h "#include \"alpha/own.h\"\n#include <cstdio>\n#include \"beta/b.h\"\n")
file(WRITE ${SCRATCH}/src/beta/b.cpp "#include \"beta/b.h\"\n#include \"platform/dos/dos.h\"\n#include \"gamma/c.h\"\n")
file(WRITE ${SCRATCH}/src/gamma/c.h "#include <alpha/a.h>\n")
file(WRITE ${SCRATCH}/src/delta/d.h "#include \"alpha/a.h\"\n")

set(failures "")
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${SCRATCH}/src -P ${CHECK} RESULT_VARIABLE code ERROR_VARIABLE errors)
if(code EQUAL 0)
  string(APPEND failures "\n  the circle passed")
endif()
foreach(says "alpha -> beta -> gamma -> alpha" "src/alpha/a.h includes \"beta/b.h\""
             "src/beta/b.cpp includes \"gamma/c.h\"" "src/gamma/c.h includes \"alpha/a.h\"")
  string(FIND "${errors}" "${says}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  it does not say: ${says}")
  endif()
endforeach()
foreach(never delta platform own.h)
  string(FIND "${errors}" "${never}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "\n  it names ${never}")
  endif()
endforeach()

file(WRITE ${SCRATCH}/src/gamma/c.h "#include <cstdio>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${SCRATCH}/src -P ${CHECK} RESULT_VARIABLE code
                ERROR_VARIABLE without)
if(NOT code EQUAL 0)
  string(APPEND failures "\n  the tree without a circle failed: ${without}")
endif()
if(failures)
  message(FATAL_ERROR "The check of the folder graph is wrong:${failures}\n\nIt said:\n${errors}")
endif()
