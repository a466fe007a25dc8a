// Interface text on the 80 x 30 grid of 8 x 16 cells, and the form font "Schrift.fnt".
#pragma once

#include <cstdint>

#include "modal/keep_values.h"
#include "platform/graphics/graphics.h"

extern std::int16_t text_colour;
extern std::int16_t background_colour;
extern std::int16_t hot_colour;    // initially 4
extern std::int16_t label_colour;  // initially 0

// What KeepColours puts back besides the colour variables, when asked.
inline constexpr unsigned KEEP_VIEWPORT = gfx::KEEP_VIEWPORT;
inline constexpr unsigned KEEP_TEXT_WINDOW = gfx::KEEP_TEXT_WINDOW;
inline constexpr unsigned KEEP_DRAWING_COLOUR = gfx::KEEP_DRAWING_COLOUR;
inline constexpr unsigned KEEP_FILL_COLOUR = gfx::KEEP_FILL_COLOUR;
inline constexpr unsigned KEEP_DRAWING_COLOURS = KEEP_DRAWING_COLOUR | KEEP_FILL_COLOUR;

// Puts text_colour and background_colour back when its scope ends, and what `what` names of the
// graphics library's settings.
class KeepColours {
public:
    explicit KeepColours(unsigned what = 0) : graphics_(what), colours_(text_colour, background_colour) {}

private:
    gfx::KeptSettings graphics_;  // put back after the colours
    modal::KeepValues<std::int16_t, std::int16_t> colours_;
};

inline constexpr int FONT_GLYPHS = 78;
inline constexpr int FONT_ROWS = 19;
inline constexpr int FONT_FILE_SIZE = FONT_GLYPHS * FONT_ROWS;  // 1,482 bytes

// The text position in the current text window, rows and columns from 1: where the next text goes.
void set_text_cell(int row, int column);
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
