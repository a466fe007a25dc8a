# The installation folder build/diskette/: the installer (install-headless is built straight
# into it, the window program is copied in as "install"), its script and picture, the program files and the two texts; and `cmake --install`,
# which puts the same on a Linux system: programs in bin/, the installation files in
# share/zep/, the texts also in share/doc/zep/.
include(GNUInstallDirs)

set(zep_diskette_files
  ${ZEP_PROGRAM_DIR}/zep-headless ${ZEP_PROGRAM_DIR}/zep-blz ${ZEP_PROGRAM_DIR}/zep-block ${ZEP_PROGRAM_DIR}/formula.fmg
  ${ZEP_PROGRAM_DIR}/Schrift.fnt ${ZEP_PROGRAM_DIR}/Button.img ${ZEP_PROGRAM_DIR}/BTree.BLZ
  ${ZEP_PROGRAM_DIR}/Banken.BLZ)
if(ZEP_WITH_SDL2)
  list(PREPEND zep_diskette_files ${ZEP_PROGRAM_DIR}/zep $<TARGET_FILE:zep_install_window>=install)
endif()
set(zep_manual ${PROJECT_SOURCE_DIR}/docs/HANDBUCH.txt)
set(zep_ems_note ${PROJECT_SOURCE_DIR}/docs/EMS.TXT)

# Every build refreshes the folder; a program file that is not built is named (the installer's
# own check would name it too).
set(zep_copies ${zep_diskette_files} ${zep_manual}=HANDBUCH ${zep_ems_note}=EMS.TXT)
string(REPLACE ";" "|" zep_copies "${zep_copies}")
add_custom_target(zep_diskette ALL
  COMMAND ${CMAKE_COMMAND} -DFILES=${zep_copies} -DDESTINATION=${ZEP_DISKETTE_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/fill_diskette.cmake
  COMMENT "Filling the installation folder ${ZEP_DISKETTE_DIR}"
  VERBATIM)
add_dependencies(zep_diskette zep_data_files zep_install_assets install-headless zep-headless zep-blz zep-block)
if(ZEP_WITH_SDL2)
  add_dependencies(zep_diskette zep zep_install_window)
endif()

# "install" would shadow the system's install(1), so the installers are zep-install and
# zep-install-headless in bin/; they find their files in share/zep/ (see install_paths.h).
set(zep_share ${CMAKE_INSTALL_DATADIR}/zep)
install(PROGRAMS ${ZEP_DISKETTE_DIR}/install-headless DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME zep-install-headless)
install(PROGRAMS ${ZEP_PROGRAM_DIR}/zep-headless DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${ZEP_PROGRAM_DIR}/zep-dtaus ${ZEP_PROGRAM_DIR}/zep-blz ${ZEP_PROGRAM_DIR}/zep-block
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/zep-block.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(ZEP_WITH_SDL2)
  install(PROGRAMS ${ZEP_DISKETTE_DIR}/install DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zep-install)
  install(PROGRAMS ${ZEP_PROGRAM_DIR}/zep DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${ZEP_DISKETTE_DIR}/Install.INI ${ZEP_DISKETTE_DIR}/Install.FMG
              ${ZEP_PROGRAM_DIR}/formula.fmg ${ZEP_PROGRAM_DIR}/Schrift.fnt
              ${ZEP_PROGRAM_DIR}/Button.img ${ZEP_PROGRAM_DIR}/BTree.BLZ ${ZEP_PROGRAM_DIR}/Banken.BLZ
              ${ZEP_DISKETTE_DIR}/HANDBUCH ${ZEP_DISKETTE_DIR}/EMS.TXT
        DESTINATION ${zep_share})
install(FILES ${zep_manual} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME HANDBUCH)
install(FILES ${zep_ems_note} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The script names the programs in the installation folder: links to the ones in bin/.
foreach(program zep-headless zep-blz zep-block)
  file(RELATIVE_PATH zep_program_link_target /prefix/${zep_share} /prefix/${CMAKE_INSTALL_BINDIR}/${program})
  install(CODE "file(CREATE_LINK \"${zep_program_link_target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zep_share}/${program}\" SYMBOLIC)")
endforeach()
if(ZEP_WITH_SDL2)
  file(RELATIVE_PATH zep_link_target /prefix/${zep_share} /prefix/${CMAKE_INSTALL_BINDIR}/zep)
  install(CODE "file(CREATE_LINK \"${zep_link_target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zep_share}/zep\" SYMBOLIC)")
endif()
