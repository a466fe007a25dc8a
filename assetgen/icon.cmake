# The desktop icon, drawn by our own generator with cairo: build/desktop/zep.svg and
# zep-<size>.png, installed into the hicolor icon theme (frontends/sdl2/desktop.cmake).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICON_CAIRO REQUIRED IMPORTED_TARGET cairo)

add_executable(icon_gen icon_gen.cpp)
target_link_libraries(icon_gen PRIVATE PkgConfig::ICON_CAIRO assetgen_png_preview)

set(zep_icons ${ZEP_DESKTOP_DIR}/zep.svg)
foreach(size ${ZEP_ICON_SIZES})
  list(APPEND zep_icons ${ZEP_DESKTOP_DIR}/zep-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${zep_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEP_DESKTOP_DIR}
  COMMAND icon_gen ${ZEP_DESKTOP_DIR} ${ZEP_ICON_SIZES}
  DEPENDS icon_gen
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(zep_icon ALL DEPENDS ${zep_icons})
