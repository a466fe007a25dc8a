// The VGA screen in mode 18: 640 x 480 colour indices 0..15 and 16 palette entries.
// Front ends read it to present; everything else draws through graphics.h, vga.h or bios/video.h.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

inline constexpr int WIDTH = 640;
inline constexpr int HEIGHT = 480;

struct Rgb6 {
    std::uint8_t r, g, b;  // 6-bit VGA DAC values 0..63
};

struct Screen {
    std::array<std::uint8_t, WIDTH * HEIGHT> pixels{};  // colour index per pixel, row-major
    std::array<Rgb6, 16> palette{};                      // DAC entry per index
    bool graphics_mode = false;                          // mode 18 is on
    std::uint32_t generation = 0;                        // bumped on every change (present hint)
};

namespace detail {
extern Screen instance;  // defined in screen.cpp; reached through get()
}
// Inline: the drawing code reaches pixels through it in its inner loops.
inline Screen& get() { return detail::instance; }

inline std::uint8_t& at(int x, int y) { return get().pixels[std::size_t(y) * WIDTH + std::size_t(x)]; }
inline void touch() { ++get().generation; }

// 6-bit DAC value scaled to 8 bits as 255/63 (rounded).
constexpr std::uint8_t dac_to_8bit(std::uint8_t v) {
    return static_cast<std::uint8_t>((unsigned(v & 63) * 255u + 31u) / 63u);
}

// The adapter's standard 16 colours, restored by every mode set.
extern const std::array<Rgb6, 16> STANDARD_PALETTE;

// Mode set: clears the pixels, restores the standard palette.
void reset();

}  // namespace screen
