// BIOS video service (interrupt 0x10) in graphics mode 18: cursor, character output with the
// embedded 8 x 16 code page 437 font, and window scrolling. Rows 0..29, columns 0..79.
#pragma once

#include <cstdint>

namespace bios {

void video_set_cursor(int row, int column);
void video_get_cursor(int& row, int& column);

// Function 0x09: writes the character count times from the cursor on without moving it.
// Colour bit 7 set: the glyph's pixels are XORed with colour & 0x0F; clear: glyph pixels get the
// colour, the rest of the cell colour 0.
void video_write_char(std::uint8_t ch, std::uint8_t colour, int count);

// Function 0x0E: draws the glyph pixels (XOR when bit 7 is set, otherwise set, leaving the
// other pixels of the cell alone) and advances the cursor; CR, LF, BS and BEL act as controls;
// wraps after column 79 and scrolls the screen up after row 29.
void video_teletype(std::uint8_t ch, std::uint8_t colour);

// Functions 0x06 (up) / 0x07 (down): scroll the cell rectangle by lines (0 clears it),
// filling the new rows with colour.
void video_scroll(bool up, int lines, std::uint8_t colour, int top, int left, int bottom, int right);

}  // namespace bios
