# "formula.fmg", the picture of the main screen with both payment forms, drawn by our own generator.
find_package(Freetype REQUIRED)
zep_find_dejavu_font(ZEP_FORM_LABEL_FONT DejaVuSans.ttf)
zep_find_dejavu_font(ZEP_FORM_BOLD_FONT DejaVuSans-Bold.ttf)

add_executable(form_picture_gen form_picture_gen.cpp)
target_link_libraries(form_picture_gen PRIVATE Freetype::Freetype assetgen_png_preview)

# With it the table of the currency beside the amount ("DM", "EUR") in the picture's lettering,
# which the form library draws from when the amounts are euro.
set(ZEP_FORM_PICTURE ${ZEP_PROGRAM_DIR}/formula.fmg)
set(ZEP_CURRENCY_LABELS_CPP ${ZEP_GENERATED_DIR}/currency_labels.cpp)
add_custom_command(
  OUTPUT ${ZEP_FORM_PICTURE} ${ZEP_CURRENCY_LABELS_CPP}
  COMMAND form_picture_gen ${ZEP_FORM_PICTURE} ${ZEP_FORM_LABEL_FONT} ${ZEP_FORM_BOLD_FONT}
          --currency-labels ${ZEP_CURRENCY_LABELS_CPP}
  DEPENDS form_picture_gen ${ZEP_FORM_LABEL_FONT} ${ZEP_FORM_BOLD_FONT}
  COMMENT "Drawing the form picture formula.fmg"
  VERBATIM)
add_custom_target(zep_form_picture DEPENDS ${ZEP_FORM_PICTURE})
add_dependencies(zep_data_files zep_form_picture)
add_library(zep_currency_labels STATIC ${ZEP_CURRENCY_LABELS_CPP})
target_include_directories(zep_currency_labels PRIVATE ${PROJECT_SOURCE_DIR}/src)

# Not part of the build: `cmake --build build --target form_picture_previews` writes how the
# credit and the debit form show into build/previews/ (copies live in docs/).
set(zep_previews ${CMAKE_BINARY_DIR}/previews)
add_custom_target(form_picture_previews
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zep_previews}
  COMMAND form_picture_gen ${zep_previews}/formula.fmg ${ZEP_FORM_LABEL_FONT} ${ZEP_FORM_BOLD_FONT}
          --png ${zep_previews}/form-credit.png ${zep_previews}/form-debit.png
  DEPENDS form_picture_gen
  VERBATIM)
