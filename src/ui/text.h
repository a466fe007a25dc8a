// Interface text on the 80 x 30 grid of 8 x 16 cells, and the form font "Schrift.fnt".
#pragma once

#include <cstdint>

#include "modal/keep_screen.h"

extern std::int16_t text_colour;
extern std::int16_t background_colour;
extern std::int16_t hot_colour;    // initially 4
extern std::int16_t label_colour;  // initially 0

// Puts text_colour and background_colour back when its scope ends, and what `what` names of the
// modal layer's KEEP_ flags.
struct KeepColours : modal::KeepScreen<std::int16_t, std::int16_t> {
    explicit KeepColours(unsigned what = 0) : KeepScreen(what, text_colour, background_colour) {}
};

inline constexpr int FONT_GLYPHS = 78;
inline constexpr int FONT_ROWS = 19;
inline constexpr int FONT_FILE_SIZE = FONT_GLYPHS * FONT_ROWS;  // 1,482 bytes

void draw_text(const char* text);
void draw_label(int hot_index, const char* text);
void fill_cells(int count);
// BIOS window scroll over screen cells (left, top)-(right, bottom), counted from 0:
// mode 0 up one row, 1 down one row, 2 clear.
void clear_cells(int left, int top, int right, int mode, int bottom);

void load_font();
// Glyph of a code page 437 character, or -1 when it has none.
int glyph_index(unsigned char character);
void draw_glyph(unsigned char character, int x, int y, int colour);
