# Placeholder until the console-font converter lands: an empty 8 x 16 table.
set(ZEP_VGA_FONT_CPP ${ZEP_GENERATED_DIR}/vga_font.cpp)
file(WRITE ${ZEP_VGA_FONT_CPP} "#include \"platform/font/vga_font.h\"\nnamespace font { const std::uint8_t VGA_8X16[256][16] = {}; }\n")
add_library(zep_vga_font STATIC ${ZEP_VGA_FONT_CPP})
target_include_directories(zep_vga_font PUBLIC ${PROJECT_SOURCE_DIR})
