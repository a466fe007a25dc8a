# The layers of the program. Every subsystem is a static library whose include root holds its own
# folder alone, so that a source sees only the headers of its library and of the libraries it
# links; an include of a higher layer is not found and fails the build. docs/ARCHITECTURE.md
# draws the layers.

set(ZEP_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# zep_layer(<name> [TARGET <target>] [HEADER_ONLY] [LINKS <library>...])
# The library <target> (default zep_<name>) over the folder <name> beside the CMakeLists.txt that
# declares it, whose own CMakeLists.txt adds the sources: one folder, one layer. Its include root
# holds one entry, a link to the folder, so that its headers are included as "<name>/<file>.h".
# LINKS are the layers beneath it that it uses; they must be declared before it, and what they
# see it sees too.
function(zep_layer name)
  cmake_parse_arguments(ZL "HEADER_ONLY" "TARGET" "LINKS" ${ARGN})
  if(NOT ZL_TARGET)
    set(ZL_TARGET zep_${name})
  endif()
  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  set(root ${ZEP_LAYER_ROOTS}/${name})
  zep_include_root(${root} ${folder})
  if(ZL_HEADER_ONLY)
    add_library(${ZL_TARGET} INTERFACE)
    target_include_directories(${ZL_TARGET} INTERFACE ${root})
    target_link_libraries(${ZL_TARGET} INTERFACE ${ZL_LINKS})
  else()
    add_library(${ZL_TARGET} STATIC)
    target_include_directories(${ZL_TARGET} PUBLIC ${root})
    target_link_libraries(${ZL_TARGET} PUBLIC ${ZL_LINKS})
  endif()
  zep_register_layer(${ZL_TARGET} ${folder} ${root})
  if(EXISTS ${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endfunction()

# zep_front_end(<target> [LINKS <library>...])
# One library of the front ends (frontends/): the shells that make the programs of the platform,
# not layers of ZEP. They share one folder and one include root, "frontends/<end>/<file>.h", and
# stand on the platform; the executables beside them add the program they run.
function(zep_front_end target)
  cmake_parse_arguments(ZF "" "" "LINKS" ${ARGN})
  set(folder ${PROJECT_SOURCE_DIR}/frontends)
  set(root ${ZEP_LAYER_ROOTS}/frontends)
  if(NOT EXISTS ${root}/frontends)
    zep_include_root(${root} ${folder})
  endif()
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ZF_LINKS})
  zep_register_layer(${target} ${folder} ${root})
endfunction()

# The include root <root> with its one entry, a link to <folder> named like it.
function(zep_include_root root folder)
  get_filename_component(entry ${folder} NAME)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${entry} SYMBOLIC)
endfunction()

function(zep_register_layer target folder root)
  get_filename_component(entry ${folder} NAME)
  set_property(GLOBAL APPEND PROPERTY ZEP_LAYERS ${target})
  set_property(GLOBAL APPEND PROPERTY ZEP_LAYER_FOLDERS ${folder})
  set_property(GLOBAL APPEND PROPERTY ZEP_LAYER_ENTRIES ${entry})
  set_property(TARGET ${target} PROPERTY ZEP_LAYER_ROOT ${root})
  set_property(TARGET ${target} PROPERTY ZEP_LAYER_FOLDER ${folder})
endfunction()

# Once every layer is declared: no layer links one declared after it (which would let it see
# that layer's headers), every quoted include starts at an include root, checked whenever a
# source changes, and the layers are written down for the test of the include roots.
function(zep_check_layers)
  get_property(layers GLOBAL PROPERTY ZEP_LAYERS)
  get_property(folders GLOBAL PROPERTY ZEP_LAYER_FOLDERS)
  get_property(entries GLOBAL PROPERTY ZEP_LAYER_ENTRIES)
  list(REMOVE_DUPLICATES folders)
  list(REMOVE_DUPLICATES entries)
  set(description "set(ZEP_LAYERS ${layers})\n")
  foreach(layer IN LISTS layers)
    list(FIND layers ${layer} rank)
    get_target_property(links ${layer} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${layer} TYPE)
    if(NOT type STREQUAL INTERFACE_LIBRARY)
      get_target_property(own_links ${layer} LINK_LIBRARIES)
      list(APPEND links ${own_links})
    endif()
    set(sees "")
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(FIND layers "${link}" link_rank)
      if(link_rank EQUAL -1)
        continue()
      endif()
      if(link_rank GREATER_EQUAL rank)
        message(FATAL_ERROR "${layer} links ${link}, which is declared after it: a layer links only "
                            "layers beneath it (src/CMakeLists.txt declares them from the bottom up)")
      endif()
      list(APPEND sees ${link} ${${link}_sees})
    endforeach()
    list(REMOVE_DUPLICATES sees)
    set(${layer}_sees ${sees})
    get_target_property(root ${layer} ZEP_LAYER_ROOT)
    string(APPEND description "set(${layer}_ROOT ${root})\nset(${layer}_SEES ${sees})\n")
  endforeach()
  file(WRITE ${ZEP_LAYER_ROOTS}/layers.cmake "${description}")

  set(sources "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  string(REPLACE ";" "," folder_arg "${folders}")
  string(REPLACE ";" "," entry_arg "${entries}")
  set(stamp ${ZEP_LAYER_ROOTS}/include_forms.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DFOLDERS=${folder_arg} -DENTRIES=${entry_arg} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_include_forms.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_include_forms.cmake
    COMMENT "Checking that every include starts at an include root"
    VERBATIM)
  add_custom_target(zep_include_forms ALL DEPENDS ${stamp})
  foreach(layer IN LISTS layers)
    add_dependencies(${layer} zep_include_forms)
  endforeach()

  # Each layer's objects, all of them, link with the layers beneath it alone.
  foreach(layer IN LISTS layers)
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
      continue()
    endif()
    add_executable(${layer}_links_alone ${PROJECT_SOURCE_DIR}/cmake/layer_link_check.cpp)
    target_link_libraries(${layer}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
    set_target_properties(${layer}_links_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZEP_LAYER_ROOTS})
  endforeach()
endfunction()
