# "Schrift.fnt", the form font, rasterised from DejaVu Sans Mono.
find_package(Freetype REQUIRED)
zep_find_dejavu_font(ZEP_FORM_FONT_SOURCE DejaVuSansMono.ttf)

add_executable(form_font_gen form_font_gen.cpp)
target_link_libraries(form_font_gen PRIVATE Freetype::Freetype assetgen_support)

set(ZEP_FORM_FONT ${ZEP_PROGRAM_DIR}/Schrift.fnt)
add_custom_command(
  OUTPUT ${ZEP_FORM_FONT}
  COMMAND form_font_gen ${ZEP_FORM_FONT_SOURCE} ${ZEP_FORM_FONT}
  DEPENDS form_font_gen ${ZEP_FORM_FONT_SOURCE}
  COMMENT "Rasterising the form font Schrift.fnt"
  VERBATIM)
add_custom_target(zep_form_font DEPENDS ${ZEP_FORM_FONT})
add_dependencies(zep_data_files zep_form_font)
