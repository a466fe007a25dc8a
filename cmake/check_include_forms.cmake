# Every quoted include in the layered folders names its file from an include root: its first part
# is one of the roots' entries ("ui/text.h", "platform/bios/video.h"). A name relative to the
# including file ("text.h", "../app/zep_main.h") would be found beside the include roots, so that a
# layer could reach a header it does not link; such an include fails the build here.
#
# cmake -DSOURCE_DIR=<project> -DFOLDERS=<dir,...> -DENTRIES=<name,...> [-DSTAMP=<file>]
#       -P check_include_forms.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" ENTRIES "${ENTRIES}")
set(problems "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX MATCH "\"([^\"]*)\"" quoted "${line}")
      set(path "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]*" first "${path}")
      if(NOT path MATCHES "/" OR "/${path}/" MATCHES "/\\.\\.?/" OR NOT first IN_LIST ENTRIES)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND problems "\n  ${shown}: #include \"${path}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that do not start at an include root (write \"<folder>/<file>.h\"):${problems}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
