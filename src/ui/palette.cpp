/*
 * Packs 6-bit colour entries into the words the graphics library takes and loads them, either all
 * sixteen together, as black or from the table, or one at a time.
 */
#include "ui/palette.h"

#include "platform/graphics/graphics.h"

const PaletteEntry MAIN_PALETTE[16] = {
    {0, 0, 0},    {0, 0, 0},    {61, 0, 0},   {0, 42, 42},  {42, 0, 0},   {63, 63, 42},
    {63, 63, 0},  {48, 48, 48}, {32, 32, 32}, {21, 21, 63}, {48, 48, 48}, {21, 63, 63},
    {61, 0, 0},   {63, 63, 63}, {63, 63, 42}, {63, 63, 63},
};

std::uint32_t palette_value(PaletteEntry e) {
    // The mask keeps each part within 0..63 and clear of its neighbours; {0, 42, 42} becomes
    // 0x2A2A00.
    return std::uint32_t(e.blue & 63) << 16 | std::uint32_t(e.green & 63) << 8 |
           std::uint32_t(e.red & 63);
}

void set_black_palette() {
    std::uint32_t values[16] = {};
    gfx::remap_all_palette(values);
}

void set_main_palette() {
    std::uint32_t values[16];
    for (int i = 0; i < 16; ++i) values[i] = palette_value(MAIN_PALETTE[i]);
    gfx::remap_all_palette(values);
}

void set_palette_entry(int index, PaletteEntry entry) { gfx::remap_palette(index, palette_value(entry)); }
