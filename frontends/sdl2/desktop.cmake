# zep on a Linux desktop, put in place by `cmake --install`: the desktop entry and the icon in the
# hicolor theme (drawn by assetgen/icon_gen); the manual pages come from packaging/.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/zep.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZEP_DESKTOP_DIR}/zep.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${ZEP_ICON_SIZES})
  install(FILES ${ZEP_DESKTOP_DIR}/zep-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zep.png)
endforeach()
