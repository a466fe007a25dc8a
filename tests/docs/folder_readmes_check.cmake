# The check of the READMEs over a tree made for it: a folder of sources without a README, a file
# its README does not name and a name whose file is gone are each said; a folder without sources
# needs none, and a README that names its files and subfolders passes.
#
# cmake -DCHECK=<folder_readmes.cmake> -DSCRATCH=<dir> -P folder_readmes_check.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${SCRATCH}/src/kept/a.h "")
file(WRITE ${SCRATCH}/src/kept/a.cpp "")
file(WRITE ${SCRATCH}/src/kept/deep/b.h "")
file(WRITE ${SCRATCH}/src/kept/deep/README.md "# deep\n\n- `b.h` the one header\n")
file(WRITE ${SCRATCH}/src/kept/README.md "# kept\n\nWhat it is for.\n\n- `a.h` the header\n- `a.cpp` its code\n- `deep/` more\n")
file(WRITE ${SCRATCH}/src/bare/c.cpp "")
file(WRITE ${SCRATCH}/src/data/notes.txt "")
file(WRITE ${SCRATCH}/src/short/d.h "")
file(WRITE ${SCRATCH}/src/short/CMakeLists.txt "")
file(WRITE ${SCRATCH}/src/short/README.md "# short\n\n- `d.h` a header\n- `gone.cpp` moved away\n")

set(failures "")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH} -DTREES=src -P ${CHECK}
                RESULT_VARIABLE code ERROR_VARIABLE errors)
if(code EQUAL 0)
  string(APPEND failures "\n  it passed")
endif()
foreach(says "src/bare/ has no README.md" "src/short/README.md does not name CMakeLists.txt"
             "src/short/README.md names gone.cpp, which is not there")
  string(FIND "${errors}" "${says}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  it does not say: ${says}")
  endif()
endforeach()
foreach(never kept data)
  string(FIND "${errors}" "src/${never}" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "\n  it names src/${never}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The check of the READMEs is wrong:${failures}\n\nIt said:\n${errors}")
endif()
