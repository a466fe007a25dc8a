/*
 * Draws text cells directly into the screen's pixel buffer, one byte per pixel. Character output
 * turns the cursor position into pixel addresses, combines a glyph with the pixels there and then
 * calls screen::touch(); scrolling moves whole pixel rows and touches the screen likewise. The
 * cursor is the state these functions share, and it is kept inside the grid wherever it changes,
 * so the drawing helpers do no range checks of their own.
 */
#include "platform/bios/video.h"

#include <algorithm>
#include <cstring>

#include "platform/font/vga_font.h"
#include "platform/graphics/planar.h"
#include "platform/graphics/screen.h"
#include "platform/platform_state.h"

namespace bios {
namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 30;
constexpr int CELL_W = 8;
constexpr int CELL_H = 16;

int cursor_row = 0;
int cursor_column = 0;

std::uint8_t* cell_row(int row, int column, int line) {
    return screen::get().pixels.data() + std::size_t(row * CELL_H + line) * screen::WIDTH +
           std::size_t(column * CELL_W);
}

enum class GlyphRule { XOR, SET, OPAQUE };

// One 8 x 16 glyph into a cell, eight pixels per row at once.
void draw_glyph_cell(std::uint8_t ch, std::uint8_t colour, int row, int column, GlyphRule rule) {
    // The low nibble alone is the colour; bit 7 has already been turned into a rule by the caller.
    const std::uint64_t fill = planar::ONES * (colour & 0x0F);
    const std::uint8_t* glyph = font::VGA_8X16[ch];
    for (int line = 0; line < CELL_H; ++line) {
        std::uint8_t* p = cell_row(row, column, line);
        const std::uint64_t mask = planar::mask_of(glyph[line]);
        std::uint64_t v = planar::load8(p);
        // XOR of the same glyph and colour a second time brings the old pixels back.
        switch (rule) {
            case GlyphRule::XOR: v ^= mask & fill; break;
            case GlyphRule::SET: v = (v & ~mask) | (mask & fill); break;
            case GlyphRule::OPAQUE: v = mask & fill; break;
        }
        planar::store8(p, v);
    }
}

void fill_rows(int top, int left, int bottom, int right, std::uint8_t colour) {
    const std::size_t x = std::size_t(left * CELL_W), n = std::size_t((right - left + 1) * CELL_W);
    for (int y = top * CELL_H; y < (bottom + 1) * CELL_H; ++y)
        std::memset(screen::get().pixels.data() + std::size_t(y) * screen::WIDTH + x, colour & 0x0F, n);
}

void line_feed() {
    // The column stays as it is. On row 29 the cursor does not move; the text goes up instead.
    if (++cursor_row >= ROWS) {
        cursor_row = ROWS - 1;
        video_scroll(true, 1, 0, 0, 0, ROWS - 1, COLUMNS - 1);
    }
}

}  // namespace

void reset_video_state() { cursor_row = cursor_column = 0; }

void video_set_cursor(int row, int column) {
    cursor_row = std::clamp(row, 0, ROWS - 1);
    cursor_column = std::clamp(column, 0, COLUMNS - 1);
}

void video_get_cursor(int& row, int& column) {
    row = cursor_row;
    column = cursor_column;
}

// With the cursor at column 78, a count of 5 is clamped to 2, so columns 78 and 79 are drawn.
void video_write_char(std::uint8_t ch, std::uint8_t colour, int count) {
    // The repeats run along the row and stop at its end.
    const int last = cursor_column + std::clamp(count, 0, COLUMNS - cursor_column);
    const GlyphRule rule = colour & 0x80 ? GlyphRule::XOR : GlyphRule::OPAQUE;
    for (int c = cursor_column; c < last; ++c) draw_glyph_cell(ch, colour, cursor_row, c, rule);
    screen::touch();
}

void video_teletype(std::uint8_t ch, std::uint8_t colour) {
    switch (ch) {
        case '\r': cursor_column = 0; return;
        case '\n': line_feed(); return;
        case '\b':
            if (cursor_column > 0) --cursor_column;
            return;
        case 0x07: return;  // the bell: no sound here
        default: break;
    }
    draw_glyph_cell(ch, colour, cursor_row, cursor_column, colour & 0x80 ? GlyphRule::XOR : GlyphRule::SET);
    screen::touch();
    // The wrap comes at once, so a glyph at row 29, column 79 already scrolls the screen.
    if (++cursor_column >= COLUMNS) {
        cursor_column = 0;
        line_feed();
    }
}

void video_scroll(bool up, int lines, std::uint8_t colour, int top, int left, int bottom, int right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, ROWS - 1);
    right = std::min(right, COLUMNS - 1);
    // An empty rectangle must end here, because a negative width would become a huge size_t.
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    if (lines <= 0 || lines >= height) {
        fill_rows(top, left, bottom, right, colour);
        screen::touch();
        return;
    }
    std::uint8_t* pixels = screen::get().pixels.data();
    const std::size_t x = std::size_t(left * CELL_W), n = std::size_t((right - left + 1) * CELL_W);
    const int shift = lines * CELL_H;
    if (up) {
        // Going downwards reads each source line before it is overwritten; scrolling down needs
        // the reverse order.
        for (int y = top * CELL_H; y < (bottom + 1) * CELL_H - shift; ++y)
            std::memcpy(pixels + std::size_t(y) * screen::WIDTH + x, pixels + std::size_t(y + shift) * screen::WIDTH + x, n);
        fill_rows(bottom - lines + 1, left, bottom, right, colour);
    } else {
        for (int y = (bottom + 1) * CELL_H - 1; y >= top * CELL_H + shift; --y)
            std::memcpy(pixels + std::size_t(y) * screen::WIDTH + x, pixels + std::size_t(y - shift) * screen::WIDTH + x, n);
        fill_rows(top, left, top + lines - 1, right, colour);
    }
    screen::touch();
}

}  // namespace bios
