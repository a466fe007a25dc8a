# The build's check of the include forms: an include that does not start at an include root fails
# it, whatever way it takes around the roots; one that starts at a root passes.
#
# cmake -DSOURCE_DIR=<project> -DSCRATCH=<dir> -P include_forms.cmake
cmake_minimum_required(VERSION 3.20)

set(FORMS
  # include                      passes?
  "ui/text.h                     YES"
  "platform/bios/video.h         YES"
  "text.h                        NO"   # beside the file, found past the roots
  "../app/zep_main.h             NO"
  "./ui/text.h                   NO"
  "ui/../app/zep_main.h          NO"
  "platform/../src/app/zep_main.h NO"
  "src/app/zep_main.h            NO"
  "tests/support/program_dir.h   NO"
)

set(failures "")
foreach(form IN LISTS FORMS)
  string(REGEX REPLACE " +" ";" form "${form}")
  list(GET form 0 path)
  list(GET form 1 passes)
  file(REMOVE_RECURSE ${SCRATCH})
  file(MAKE_DIRECTORY ${SCRATCH}/ui)
  file(WRITE ${SCRATCH}/ui/menu_bar.cpp "#include \"ui/menu_bar.h\"\n\n#include <cstdio>\n#include \"${path}\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH} -DFOLDERS=${SCRATCH}/ui -DENTRIES=platform,ui,app
            -P ${SOURCE_DIR}/cmake/check_include_forms.cmake
    RESULT_VARIABLE code ERROR_VARIABLE errors)
  if(passes AND NOT code EQUAL 0)
    string(APPEND failures "\n  \"${path}\" was refused: ${errors}")
  elseif(NOT passes AND (code EQUAL 0 OR NOT errors MATCHES "ui/menu_bar.cpp: #include \"${path}\""))
    string(APPEND failures "\n  \"${path}\" passed")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The check of the include forms is wrong:${failures}")
endif()
