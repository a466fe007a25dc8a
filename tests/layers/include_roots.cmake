# The include roots hold the layers apart. For every layer with sources, with the compile command
# the build uses for it: every header of the project is found exactly when the layer links the
# layer that owns it (or owns it itself), no include folder of the command lies in the source tree
# (it would let the layer see past its roots), and the named edges below, the circles the layers
# broke and the parts of a subsystem that stand in a layer of their own, compile or fail as they
# say.
#
# cmake -DLAYERS_FILE=<build>/layers/layers.cmake -DCOMPILE_COMMANDS=<build>/compile_commands.json
#       -DSOURCE_DIR=<project> -DSCRATCH=<dir> -P include_roots.cmake
cmake_minimum_required(VERSION 3.20)
include(${LAYERS_FILE})
get_filename_component(roots ${LAYERS_FILE} DIRECTORY)

set(EDGES
  # layer               header                          found?
  "zep_ui               app/command_table.h             NO"   # the menu bar ran the dispatcher
  "zep_ui               block/payment_block.h           NO"   # menu and help read the form mode
  "zep_ui               ems/ems_buffer.h                YES"  # the window stores
  "zep_ui               dos/critical_error.h            NO"
  "zep_modal            ui/dialog.h                     NO"
  "zep_ems              ui/dialog.h                     NO"
  "zep_platform         ui/text.h                       NO"
  "zep_settings         printer_output/printer_output.h YES"  # the file-error messages
  "zep_settings         output/dtaus_writer.h           NO"
  "zep_printer_output   settings/settings.h             NO"
  "zep_block            master_records/records.h        YES"  # the block's originator
  "zep_block            master_data/master_files.h      NO"
  "zep_block            form/form_layout.h              NO"   # loading showed the form
  "zep_bank_codes       form/amount_entry.h             NO"
  "zep_form             bank_codes/bank_code_index.h    YES"
  "zep_form             master_data/update_prompts.h    NO"   # paging asked about the payee
  "zep_output           form/form_paging.h              NO"
  "zep_search           tools/replace_purpose.h         NO"
  "zep_tools            search/archive_scan.h           YES"
  "zep_install_core     modal/modal_dialog.h            YES"
  "zep_install_core     ui/dialog.h                     NO"   # the installer shares nothing
  "zep_headless         app/zep_main.h                  NO"
)

# The compiler and flags of each library's first source, without its source, object and
# dependency file.
file(READ ${COMPILE_COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON command GET "${commands}" ${i} command)
  if(NOT command MATCHES "CMakeFiles/([A-Za-z0-9_]+)\\.dir/")
    continue()
  endif()
  set(library ${CMAKE_MATCH_1})
  if(DEFINED flags_${library})
    continue()
  endif()
  separate_arguments(args UNIX_COMMAND "${command}")
  set(kept "")
  set(skip FALSE)
  foreach(arg IN LISTS args)
    if(skip)
      set(skip FALSE)
    elseif(arg MATCHES "^-(o|c|MT|MF)$")
      set(skip TRUE)
    elseif(NOT arg STREQUAL "-MD")
      list(APPEND kept "${arg}")
    endif()
  endforeach()
  set(flags_${library} "${kept}")
endforeach()

function(preprocess flags source result output)
  execute_process(COMMAND ${flags} -E -P ${source} RESULT_VARIABLE code OUTPUT_VARIABLE text
                  ERROR_VARIABLE errors)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${text}${errors}" PARENT_SCOPE)
endfunction()

# Which layers' roots hold each include path.
set(paths "")
foreach(layer IN LISTS ZEP_LAYERS)
  file(GLOB_RECURSE headers FOLLOW_SYMLINKS RELATIVE ${${layer}_ROOT} ${${layer}_ROOT}/*.h)
  foreach(path IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${path}" key)
    list(APPEND owners_${key} ${layer})
    list(APPEND paths ${path})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES paths)

file(MAKE_DIRECTORY ${SCRATCH})
set(failures "")
set(checked 0)
foreach(layer IN LISTS ZEP_LAYERS)
  set(flags "${flags_${layer}}")
  if(NOT flags)
    continue()  # header-only
  endif()
  math(EXPR checked "${checked} + 1")
  foreach(arg IN LISTS flags)
    if(arg MATCHES "^-(I|isystem|iquote)(.+)$")
      get_filename_component(dir "${CMAKE_MATCH_2}" ABSOLUTE)
      string(FIND "${dir}/" "${SOURCE_DIR}/" in_sources)
      string(FIND "${dir}/" "${roots}/" in_roots)
      if(in_sources EQUAL 0 AND NOT in_roots EQUAL 0)
        string(APPEND failures "\n  ${layer} sees the source folder ${dir} beside its include roots")
      endif()
    endif()
  endforeach()

  set(probe "")
  foreach(path IN LISTS paths)
    string(APPEND probe "#if __has_include(\"${path}\")\n\"found ${path}\"\n#else\n\"missing ${path}\"\n#endif\n")
  endforeach()
  file(WRITE ${SCRATCH}/${layer}.cpp "${probe}")
  preprocess("${flags}" ${SCRATCH}/${layer}.cpp code text)
  if(NOT code EQUAL 0)
    string(APPEND failures "\n  ${layer}: the probe did not preprocess: ${text}")
    continue()
  endif()
  foreach(path IN LISTS paths)
    string(MAKE_C_IDENTIFIER "${path}" key)
    set(expected missing)
    foreach(owner IN LISTS owners_${key})
      if(owner STREQUAL layer OR owner IN_LIST ${layer}_SEES)
        set(expected found)
      endif()
    endforeach()
    string(FIND "${text}" "\"${expected} ${path}\"" at)
    if(at EQUAL -1)
      string(APPEND failures "\n  ${layer}: ${path} should be ${expected}")
    endif()
  endforeach()
endforeach()
if(checked LESS 10)
  string(APPEND failures "\n  only ${checked} layers had a compile command in ${COMPILE_COMMANDS}")
endif()

foreach(edge IN LISTS EDGES)
  string(REGEX REPLACE " +" ";" edge "${edge}")
  list(GET edge 0 layer)
  list(GET edge 1 header)
  list(GET edge 2 found)
  set(flags "${flags_${layer}}")
  file(WRITE ${SCRATCH}/edge.cpp "#include \"${header}\"\n")
  preprocess("${flags}" ${SCRATCH}/edge.cpp code text)
  if(found AND NOT code EQUAL 0)
    string(APPEND failures "\n  ${layer} cannot include ${header}: ${text}")
  elseif(NOT found AND (code EQUAL 0 OR NOT text MATCHES "${header}: No such file or directory"))
    string(APPEND failures "\n  ${layer} includes ${header}, a layer it does not link")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The include roots do not hold the layers apart:${failures}")
endif()
