# "Button.img", the 26 button pictures, drawn by our own generator into the program directory.
find_package(Freetype REQUIRED)
zep_find_dejavu_font(ZEP_BUTTON_FONT DejaVuSans-Bold.ttf)

add_executable(button_images_gen button_images_gen.cpp)
target_link_libraries(button_images_gen PRIVATE Freetype::Freetype assetgen_png_preview)

set(ZEP_BUTTON_IMG ${ZEP_PROGRAM_DIR}/Button.img)
add_custom_command(
  OUTPUT ${ZEP_BUTTON_IMG}
  COMMAND button_images_gen ${ZEP_BUTTON_IMG} ${ZEP_BUTTON_FONT}
  DEPENDS button_images_gen ${ZEP_BUTTON_FONT}
  COMMENT "Drawing the button pictures Button.img"
  VERBATIM)
add_custom_target(zep_button_images DEPENDS ${ZEP_BUTTON_IMG})
add_dependencies(zep_data_files zep_button_images)
