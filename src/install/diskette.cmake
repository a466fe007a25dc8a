# The installation folder build/diskette/: the installer (install-headless is built straight
# into it, the window program is copied in as "install"), its script and picture, the program
# files (ZEP_PROGRAM_FILES, the top CMakeLists.txt) and the two texts; and `cmake --install`,
# which puts the same on a Linux system: programs in bin/, the installation files and the
# template Vorlage-Zahlungen.csv in share/zep/, the texts also in share/doc/zep/.
include(GNUInstallDirs)

list(TRANSFORM ZEP_PROGRAM_FILES PREPEND ${ZEP_PROGRAM_DIR}/ OUTPUT_VARIABLE zep_diskette_files)
if(ZEP_WITH_SDL2)
  list(PREPEND zep_diskette_files $<TARGET_FILE:zep_install_window>=install)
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
add_dependencies(zep_diskette zep_install_assets install-headless ${ZEP_PROGRAMS} zep_data_files)
if(ZEP_WITH_SDL2)
  add_dependencies(zep_diskette zep_install_window)
endif()

# "install" would shadow the system's install(1), so the installers are zep-install and
# zep-install-headless in bin/; they find their files in share/zep/ (see install_paths.h).
set(zep_share ${CMAKE_INSTALL_DATADIR}/zep)
zep_install_program(${ZEP_DISKETTE_DIR}/install-headless RENAME zep-install-headless)
# The programs of the program directory into bin/, its data files into share/zep/; the script
# names the programs in the installation folder, so share/zep/ has links to the ones in bin/.
foreach(program ${ZEP_PROGRAMS})
  zep_install_program(${ZEP_PROGRAM_DIR}/${program})
endforeach()
if(ZEP_WITH_SDL2)
  zep_install_program(${ZEP_DISKETTE_DIR}/install RENAME zep-install)
endif()
list(TRANSFORM ZEP_DATA_FILES PREPEND ${ZEP_PROGRAM_DIR}/ OUTPUT_VARIABLE zep_data_paths)
# The template for payments from a spreadsheet too, which the installed zep copies into a home
# that has none (the installer's script cannot name it).
install(FILES ${ZEP_DISKETTE_DIR}/Install.INI ${ZEP_DISKETTE_DIR}/Install.FMG ${zep_data_paths}
              ${ZEP_DISKETTE_DIR}/HANDBUCH ${ZEP_DISKETTE_DIR}/EMS.TXT ${ZEP_PROGRAM_DIR}/Vorlage-Zahlungen.csv
        DESTINATION ${zep_share})
install(FILES ${zep_manual} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME HANDBUCH)
install(FILES ${zep_ems_note} DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(program ${ZEP_PROGRAMS})
  file(RELATIVE_PATH zep_program_link_target /prefix/${zep_share} /prefix/${CMAKE_INSTALL_BINDIR}/${program})
  install(CODE "file(CREATE_LINK \"${zep_program_link_target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zep_share}/${program}\" SYMBOLIC)")
endforeach()
