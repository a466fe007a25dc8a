// The frame as people see it: colour indices through the 16 DAC entries to 8-bit RGB.
// Shared by the window (texture upload), the headless shots and the present benchmark.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/graphics/screen.h"

namespace frontend {

// 0x00RRGGBB of a DAC entry.
inline std::uint32_t xrgb(const screen::Rgb6& c) {
    return std::uint32_t(screen::dac_to_8bit(c.r)) << 16 | std::uint32_t(screen::dac_to_8bit(c.g)) << 8 |
           std::uint32_t(screen::dac_to_8bit(c.b));
}

inline std::array<std::uint32_t, 16> palette_xrgb(const screen::Screen& s) {
    std::array<std::uint32_t, 16> lut{};
    for (std::size_t i = 0; i < 16; ++i) lut[i] = xrgb(s.palette[i]);
    return lut;
}

// One row of WIDTH pixels as 0x00RRGGBB words.
inline void row_to_xrgb(const screen::Screen& s, const std::array<std::uint32_t, 16>& lut, int y,
                        std::uint32_t* __restrict out) {
    const std::uint8_t* __restrict in = s.pixels.data() + std::size_t(y) * screen::WIDTH;
    const std::array<std::uint32_t, 16> colours = lut;  // a local copy that the stores cannot alias
    for (int x = 0; x < screen::WIDTH; ++x) out[x] = colours[in[x] & 15];
}

// The whole frame into rows of pitch_words words each.
inline void frame_to_xrgb(const screen::Screen& s, std::uint32_t* out, std::size_t pitch_words) {
    const auto lut = palette_xrgb(s);
    for (int y = 0; y < screen::HEIGHT; ++y) row_to_xrgb(s, lut, y, out + std::size_t(y) * pitch_words);
}

}  // namespace frontend
