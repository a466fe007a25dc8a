// The program's 16 colours, and black for building the screen invisibly.
#pragma once

#include <cstdint>

struct PaletteEntry {
    std::uint8_t red, green, blue;  // 6-bit VGA values
};

extern const PaletteEntry MAIN_PALETTE[16];

// Packs an entry as the graphics library takes it: blue << 16 | green << 8 | red.
std::uint32_t palette_value(PaletteEntry entry);

// One colour of the screen's palette changed, the others left as they are.
void set_palette_entry(int index, PaletteEntry entry);
void set_black_palette();
void set_main_palette();
