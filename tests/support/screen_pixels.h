// The stand-in screen in tests and benchmarks of the drawing code: a noisy background that no
// drawing passes for by chance, and the pixels of the 8 x 16 text cells.
#pragma once

#include <cstdint>
#include <random>

#include "platform/font/vga_font.h"
#include "platform/graphics/screen.h"

namespace test_support {

// Every pixel a colour index drawn from a generator seeded with seed.
inline void fill_random(unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& p : screen::get().pixels) p = static_cast<std::uint8_t>(rng() & 15);
}

// Pixel (x, y) of the text cell in row, column (all from 0).
inline int cell_pixel(int row, int column, int x, int y) { return screen::at(column * 8 + x, row * 16 + y); }

// Whether pixel (x, y) of the interface font's glyph for ch is set.
inline bool vga_bit(std::uint8_t ch, int x, int y) { return font::VGA_8X16[ch][y] & (0x80 >> x); }

}  // namespace test_support
