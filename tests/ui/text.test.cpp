// The interface text operations and the form font as the program calls them (not the BIOS or
// VGA layer beneath), and the two palettes.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/font/vga_font.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_pixels.h"
#include "ui/palette.h"

namespace {

// Glyph g of the test font: row 0 is g + 1, so the glyph drawn tells its own number; the other
// rows set the outer columns, so a shifted glyph shows where both its edges land.
std::uint8_t font_row(int glyph, int row) {
    // Row 3 of any glyph is 0x81 | 6 = 0x87. The shift leaves bit 0 free for the right edge, so
    // the row number sits between the two edge bits and a glyph moved up or down shows as well.
    // The + 1 keeps row 0 of glyph 0 from being blank.
    return row == 0 ? static_cast<std::uint8_t>(glyph + 1) : static_cast<std::uint8_t>(0x81 | (row << 1));
}

using test_support::cell_pixel;
using test_support::fill_random;
using test_support::vga_bit;

// Gives each test a fresh screen with the test font loaded. The tests compare pixels with
// font_row() directly, so the font file and that function must stay in step.
class Text : public ::testing::Test {
protected:
    Text() : dir(test_support::EMPTY) {
        std::string font;
        // Glyph by glyph, top row first: row r of glyph g is byte g * FONT_ROWS + r of the file.
        for (int g = 0; g < FONT_GLYPHS; ++g)
            for (int r = 0; r < FONT_ROWS; ++r) font.push_back(char(font_row(g, r)));
        // Must be written before load_font() below, or the glyphs on screen would not be those of
        // font_row().
        dir.write("Schrift.fnt", font);
        gfx::init_graph();
        load_font();
        // Rows 1 to 30 and columns 1 to 80: with cells of 8 by 16 pixels this is the whole 640 by
        // 480 screen.
        gfx::set_text_window(1, 1, 30, 80);
    }
    // Members are built in this order and before the constructor body, so the host and the
    // directory both exist when init_graph() and load_font() run.
    test_support::NullHost host;
    test_support::ProgramDir dir;
};

TEST_F(Text, EveryCharacterDrawsItsGlyphOrNothing) {
    const struct {
        unsigned char ch;
        int glyph;  // -1: no glyph
    } cases[] = {
        {'A', 0},   {'Z', 25},  {'a', 26},  {'z', 51},  {'*', 52},  {'/', 57},  {'0', 58},
        {'9', 67},  {'$', 68},  {'%', 69},  {'&', 70},  {0x84, 71}, {0x94, 72}, {0x81, 73},
        {0x8E, 74}, {0x99, 75}, {0x9A, 76}, {0xE1, 77}, {' ', -1},  {'#', -1},  {'!', -1},
        {')', -1},  {':', -1},  {'\'', -1}, {'@', -1},  {'[', -1},  {0x7F, -1}, {0xFF, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << int(c.ch));
        EXPECT_EQ(glyph_index(c.ch), c.glyph);
        // Clears the glyph of the previous case, so that a character without a glyph can be
        // checked as all 0.
        screen::reset();
        // The glyph lands one pixel right of and below the given position, here at 100, 200.
        draw_glyph(c.ch, 99, 199, 9);
        // The area checked reaches beyond the glyph on each side, so stray pixels next to it are
        // caught too.
        for (int y = 190; y < 230; ++y)
            for (int x = 90; x < 120; ++x) {
                const int gx = x - 100, gy = y - 200;
                const bool inside = c.glyph >= 0 && gx >= 0 && gx < 8 && gy >= 0 && gy < FONT_ROWS;
                // The high bit is the leftmost pixel. Row 0 of 'A' is 1, so only x = 107 is set
                // there.
                const bool set = inside && (font_row(c.glyph, gy) & (0x80 >> gx));
                ASSERT_EQ(screen::at(x, y), set ? 9 : 0) << x << "," << y;
            }
    }
}

TEST_F(Text, GlyphPlacementColourAndTransparency) {
    // The glyph starts one pixel further right: x = 7 begins on a multiple of 8, 6 and 203
    // straddle one, and -1 touches the left screen edge. Colour 0 must leave the screen as it was.
    const struct {
        int x, y, colour;
    } cases[] = {{6, 0, 5}, {7, 30, 15}, {0, 100, 1}, {203, 57, 10}, {-1, 5, 8}, {500, 400, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " colour " << c.colour);
        // The offset keeps the seed positive for x = -1 and gives each case its own background.
        fill_random(unsigned(c.x + 1000));
        // Colour 15 under the whole glyph: every plane must be cleared where colour has none.
        for (int y = 0; y < FONT_ROWS; ++y)
            for (int x = 0; x < 8; ++x) screen::at(c.x + 1 + x, c.y + 1 + y) = 15;
        // Taken after the block of 15 is laid down, so clear glyph pixels are expected to show 15
        // there.
        const auto before = screen::get().pixels;
        draw_glyph('B', c.x, c.y, c.colour);
        for (int y = 0; y < screen::HEIGHT; ++y)
            for (int x = 0; x < screen::WIDTH; ++x) {
                const int gx = x - (c.x + 1), gy = y - (c.y + 1);
                const bool set = c.colour != 0 && gx >= 0 && gx < 8 && gy >= 0 && gy < FONT_ROWS &&
                                 (font_row(1, gy) & (0x80 >> gx));
                ASSERT_EQ(screen::at(x, y), set ? c.colour : before[std::size_t(y) * screen::WIDTH + std::size_t(x)])
                    << x << "," << y;
            }
    }
}

TEST_F(Text, DrawTextPaintsEachCellAndMovesThePositionOn) {
    // Equal colours must give a solid cell, and an empty text must neither paint nor move the
    // position.
    const struct {
        const char* text;
        int fg, bg;
    } cases[] = {{"Ab", 1, 7}, {"\x84\x94\xE1 x", 15, 3}, {"WW", 4, 4}, {"", 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fill_random(7);
        const auto before = screen::get().pixels;
        text_colour = std::int16_t(c.fg);
        background_colour = std::int16_t(c.bg);
        // Text positions count from 1, cell_pixel() from 0: row 4, column 10 is cell 3, 9, with
        // its top left pixel at 72, 48.
        gfx::set_text_position(4, 10);
        draw_text(c.text);
        // One byte is one cell, so the second text is 5 cells long.
        const int length = int(std::string(c.text).size());
        EXPECT_EQ(gfx::text_row(), 4);
        EXPECT_EQ(gfx::text_column(), 10 + length);
        for (int i = 0; i < length; ++i)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(cell_pixel(3, 9 + i, x, y), vga_bit(std::uint8_t(c.text[i]), x, y) ? c.fg : c.bg)
                        << "cell " << i << " pixel " << x << "," << y;
        // Nothing outside the cells written.
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen::at(x, 47), before[47 * 640 + std::size_t(x)]);
        // The pixel columns directly left and right of the text. For "Ab" they are 71 and 88; for
        // the empty text 71 and 72, so a single painted cell would show.
        for (int y = 48; y < 64; ++y) {
            ASSERT_EQ(screen::at(71, y), before[std::size_t(y) * 640 + 71]);
            ASSERT_EQ(screen::at(72 + 8 * length, y), before[std::size_t(y) * 640 + std::size_t(72 + 8 * length)]);
        }
    }
}

TEST_F(Text, DrawLabelHighlightsTheHotLetterAndKeepsTheLastColour) {
    const struct {
        // Index into the label from 0; -1 highlights nothing. In "Speichern unter" 10 is the 'u'.
        // In "Datei" 4 is the last letter, the one case where the hot colour is left in
        // text_colour.
        int hot;
        const char* label;
        int last_colour;
    } cases[] = {{10, "Speichern unter", 0}, {0, "Datei", 0}, {4, "Datei", 4}, {-1, "Ende", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        hot_colour = 4;
        label_colour = 0;
        background_colour = 7;
        // Neither the hot nor the label colour, so the check after the call proves that
        // draw_label() set text_colour itself.
        text_colour = 11;
        gfx::set_text_position(2, 1);
        draw_label(c.hot, c.label);
        EXPECT_EQ(text_colour, c.last_colour);
        for (int i = 0; c.label[i]; ++i) {
            const int fg = i == c.hot ? 4 : 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(cell_pixel(1, i, x, y), vga_bit(std::uint8_t(c.label[i]), x, y) ? fg : 7)
                        << "cell " << i;
        }
    }
}

TEST_F(Text, FillCellsPaintsWholeCellsFromThePosition) {
    fill_random(3);
    const auto before = screen::get().pixels;
    background_colour = 3;
    gfx::set_text_position(6, 20);
    fill_cells(5);
    EXPECT_EQ(gfx::text_column(), 25);
    // Five cells from column 20 cover x = 152 to 191. The full width of the row is compared, so a
    // fill that starts early or runs on is found.
    for (int x = 0; x < 640; ++x)
        for (int y = 80; y < 96; ++y) {
            const bool inside = x >= 19 * 8 && x < 24 * 8;
            ASSERT_EQ(screen::at(x, y), inside ? 3 : before[std::size_t(y) * 640 + std::size_t(x)]) << x << "," << y;
        }
}

// clear_cells takes (left, top, right, mode, bottom) in screen cells from 0, whatever the text
// window is.
TEST_F(Text, ClearCellsScrollsOrClearsItsRectangle) {
    // All four bounds are inclusive: 7 columns by 5 rows.
    const int left = 3, top = 2, right = 9, bottom = 6;
    const struct {
        int mode;
        int shift;  // which source row a row of the rectangle shows: row + shift; 99 = cleared
    } cases[] = {{0, 1}, {1, -1}, {2, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Each cell row in its own colour, so a moved row is recognised.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) screen::at(x, y) = std::uint8_t((y / 16) % 13 + 1);
        // A window that shares no cell with the rectangle, so clearing or scrolling relative to it
        // would change the wrong cells.
        gfx::set_text_window(10, 40, 12, 60);
        // The rows use colours 1 to 13, so 14 can only come from clearing.
        background_colour = 14;
        clear_cells(left, top, right, c.mode, bottom);
        for (int row = 0; row < 30; ++row)
            for (int column = 0; column < 80; ++column) {
                int expected = row % 13 + 1;
                if (column >= left && column <= right && row >= top && row <= bottom) {
                    const int source = row + c.shift;
                    // In mode 0 row 2 shows row 3, while row 6 would need row 7, outside the
                    // rectangle, and is cleared. In mode 1 row 6 shows row 5 and row 2 is cleared.
                    expected = c.shift == 99 || source < top || source > bottom ? 14 : source % 13 + 1;
                }
                // Each cell has a single colour, so one pixel stands for it.
                ASSERT_EQ(cell_pixel(row, column, 3, 7), expected) << "row " << row << " column " << column;
            }
    }
}

TEST(Palette, MainAndBlackPalettes) {
    test_support::NullHost host;
    gfx::init_graph();
    set_main_palette();
    // A reference, not a copy: the last loop reads the palette through it after
    // set_black_palette().
    const auto& p = screen::get().palette;
    const struct {
        // Components run from 0 to 63, the range of the VGA palette registers, not to 255.
        int index, r, g, b;
    } expected[] = {{0, 0, 0, 0},     {1, 0, 0, 0},     {2, 61, 0, 0},    {3, 0, 42, 42},
                    {4, 42, 0, 0},    {5, 63, 63, 42},  {6, 63, 63, 0},   {7, 48, 48, 48},
                    {8, 32, 32, 32},  {9, 21, 21, 63},  {10, 48, 48, 48}, {11, 21, 63, 63},
                    {12, 61, 0, 0},   {13, 63, 63, 63}, {14, 63, 63, 42}, {15, 63, 63, 63}};
    for (const auto& e : expected) {
        EXPECT_EQ(p[std::size_t(e.index)].r, e.r) << e.index;
        EXPECT_EQ(p[std::size_t(e.index)].g, e.g) << e.index;
        EXPECT_EQ(p[std::size_t(e.index)].b, e.b) << e.index;
    }
    EXPECT_EQ(palette_value(PaletteEntry{1, 2, 3}), 0x030201u) << "blue << 16 | green << 8 | red";
    set_black_palette();
    for (const auto& e : p) EXPECT_EQ(e.r + e.g + e.b, 0);
}

}  // namespace
