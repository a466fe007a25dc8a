# The embedded 8 x 16 code page 437 interface font, converted from a console-setup font.
find_package(ZLIB REQUIRED)
find_file(ZEP_CONSOLE_FONT
  NAMES Uni2-VGA16.psf.gz Lat15-VGA16.psf.gz Uni1-VGA16.psf.gz
  PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts
  NO_DEFAULT_PATH)
if(NOT ZEP_CONSOLE_FONT)
  message(FATAL_ERROR "No 8x16 VGA console font found (Uni2-VGA16.psf.gz, Lat15-VGA16.psf.gz or "
                      "Uni1-VGA16.psf.gz in /usr/share/consolefonts): install console-setup-linux.")
endif()

# The VGA-style Greek font of the same family carries the BIOS control-code symbols (smileys, card
# suits, arrows) the Latin fonts lack; it only fills gaps, the first font gives the look.
find_file(ZEP_CONSOLE_FONT_SUPPLEMENT
  NAMES FullGreek-VGA16.psf.gz
  PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts
  NO_DEFAULT_PATH)
set(zep_console_fonts ${ZEP_CONSOLE_FONT})
if(ZEP_CONSOLE_FONT_SUPPLEMENT)
  list(APPEND zep_console_fonts ${ZEP_CONSOLE_FONT_SUPPLEMENT})
endif()

add_executable(vga_font_gen vga_font_gen.cpp)
target_include_directories(vga_font_gen PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(vga_font_gen PRIVATE ZLIB::ZLIB assetgen_support)

set(ZEP_VGA_FONT_CPP ${ZEP_GENERATED_DIR}/vga_font.cpp)
add_custom_command(
  OUTPUT ${ZEP_VGA_FONT_CPP}
  COMMAND vga_font_gen ${ZEP_VGA_FONT_CPP} ${zep_console_fonts}
  DEPENDS vga_font_gen ${zep_console_fonts}
  COMMENT "Converting ${ZEP_CONSOLE_FONT} into the code page 437 interface font"
  VERBATIM)
add_library(zep_vga_font STATIC ${ZEP_VGA_FONT_CPP})
target_include_directories(zep_vga_font PRIVATE ${PROJECT_SOURCE_DIR})
