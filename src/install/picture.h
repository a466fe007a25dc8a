// The installer's picture "Install.FMG": 16 palette entries of 4 bytes (the layout of the
// all-entries palette call: red, green, blue, 0), a header of seven little-endian 16-bit
// words (strip count - 1; byte sizes of strips 0, 1, 2; vertical offsets of strips 0, 1, 2)
// and the strips as image blocks, strip 0 the largest.
#pragma once

#include <cstdint>

inline constexpr const char* PICTURE_NAME = "Install.FMG";
inline constexpr int PICTURE_PALETTE_BYTES = 64;
inline constexpr int PICTURE_HEADER_WORDS = 7;
inline constexpr int PICTURE_MAX_STRIPS = 3;

// Draws the picture at (picture_x, picture_y) with the palette black, then shows its palette
// all at once. A missing file draws nothing; a damaged one draws the strips that are whole and
// never leaves the screen black.
void show_picture();
