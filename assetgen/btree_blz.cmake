# The bank-code directory "BTree.BLZ", built from the Bundesbank lists of the ktoblzcheck package.
file(GLOB ZEP_BLZ_LISTS /usr/share/ktoblzcheck/blz_*.txt)
if(NOT ZEP_BLZ_LISTS)
  message(FATAL_ERROR "No bank-code list found (/usr/share/ktoblzcheck/blz_*.txt): install ktoblzcheck.")
endif()

add_executable(btree_blz_gen btree_blz_gen.cpp)
target_link_libraries(btree_blz_gen PRIVATE assetgen_support zep_layouts)

set(ZEP_BTREE_BLZ ${ZEP_PROGRAM_DIR}/BTree.BLZ)
add_custom_command(
  OUTPUT ${ZEP_BTREE_BLZ}
  COMMAND btree_blz_gen ${ZEP_BTREE_BLZ} ${ZEP_BLZ_LISTS}
  DEPENDS btree_blz_gen ${ZEP_BLZ_LISTS}
  COMMENT "Building the bank-code directory BTree.BLZ"
  VERBATIM)
add_custom_target(zep_btree_blz DEPENDS ${ZEP_BTREE_BLZ})
add_dependencies(zep_data_files zep_btree_blz)
