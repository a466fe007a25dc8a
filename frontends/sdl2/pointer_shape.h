// The mouse pointer the window draws over the frame: an arrow with its tip at the hot spot,
// white with a black edge so it shows on every colour of the palette.
#pragma once

#include <cstdint>

namespace sdl_front {

inline constexpr int POINTER_W = 11;
inline constexpr int POINTER_H = 18;
// 'B' black, 'W' white, ' ' frame shows through.
inline constexpr const char* POINTER_SHAPE[POINTER_H] = {
    "B          ",
    "BB         ",
    "BWB        ",
    "BWWB       ",
    "BWWWB      ",
    "BWWWWB     ",
    "BWWWWWB    ",
    "BWWWWWWB   ",
    "BWWWWWWWB  ",
    "BWWWWWWWWB ",
    "BWWWWWWWWWB",
    "BWWWWWWBBBB",
    "BWWWBWWB   ",
    "BWWB BWWB  ",
    "BWB  BWWB  ",
    "BB    BWWB ",
    "      BWWB ",
    "       BB  ",
};

// Draws the pointer with its tip at (x, y) into 640 x 480 rows of 0x00RRGGBB words.
inline void draw_pointer(std::uint32_t* pixels, int pitch_words, int x, int y) {
    for (int r = 0; r < POINTER_H; ++r) {
        int py = y + r;
        if (py < 0 || py >= 480) continue;
        for (int c = 0; c < POINTER_W; ++c) {
            int px = x + c;
            char k = POINTER_SHAPE[r][c];
            if (px < 0 || px >= 640 || k == ' ') continue;
            pixels[py * pitch_words + px] = k == 'W' ? 0xFFFFFFu : 0x000000u;
        }
    }
}

}  // namespace sdl_front
