# The installer's script "Install.INI" and picture "Install.FMG", drawn by our own generator
# into the installation folder.
find_package(Freetype REQUIRED)
zep_find_dejavu_font(ZEP_INSTALL_TITLE_FONT DejaVuSans-Bold.ttf)
zep_find_dejavu_font(ZEP_INSTALL_LABEL_FONT DejaVuSans.ttf)

add_executable(install_assets_gen install_assets_gen.cpp)
target_include_directories(install_assets_gen PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(install_assets_gen PRIVATE Freetype::Freetype assetgen_support zep_vga_font zep_platform)

# What the script installs: the program files of build/program/ (the top CMakeLists.txt names
# them) and the two texts.
set(ZEP_INSTALLED_FILES ${ZEP_PROGRAM_FILES} HANDBUCH EMS.TXT)

set(ZEP_INSTALL_ASSETS ${ZEP_DISKETTE_DIR}/Install.INI ${ZEP_DISKETTE_DIR}/Install.FMG)
add_custom_command(
  OUTPUT ${ZEP_INSTALL_ASSETS}
  COMMAND install_assets_gen ${ZEP_DISKETTE_DIR} ${ZEP_INSTALL_TITLE_FONT} ${ZEP_INSTALL_LABEL_FONT}
          ${ZEP_INSTALLED_FILES}
  DEPENDS install_assets_gen ${ZEP_INSTALL_TITLE_FONT} ${ZEP_INSTALL_LABEL_FONT}
  COMMENT "Writing the installer's script Install.INI and picture Install.FMG"
  VERBATIM)
add_custom_target(zep_install_assets ALL DEPENDS ${ZEP_INSTALL_ASSETS})
