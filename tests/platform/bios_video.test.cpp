// The BIOS video service in graphics mode: character output rules, teletype controls, scrolling.
#include "platform/bios/video.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/font/vga_font.h"
#include "platform/graphics/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

using test_support::cell_pixel;
using test_support::fill_random;
using test_support::vga_bit;

// The screen has 30 rows of 80 cells, each 8 by 16 pixels. Every test starts with a reset screen
// and the cursor in the top left cell.
class BiosVideo : public ::testing::Test {
protected:
    void SetUp() override {
        screen::reset();
        bios::video_set_cursor(0, 0);
    }
    // Returns both output parameters as a pair, so one comparison checks row and column together.
    static std::pair<int, int> cursor() {
        int r, c;
        bios::video_get_cursor(r, c);
        return {r, c};
    }
};

TEST_F(BiosVideo, TheFullBlockCoversTheWholeCell) {
    // Painting a background with this character relies on it: a gap in the glyph would leave
    // pixels in another colour.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(font::VGA_8X16[0xDB][y], 0xFF) << y;
}

// Interface text: a cell filled in the background colour, then the character XORed in
// (background XOR text colour): the character's pixels end in the text colour.
TEST_F(BiosVideo, XorTeletypeOverABackgroundCellLeavesTextColourOnBackground) {
    // For 'g' on 4 with text colour 15, the XOR value is 4 ^ 15 = 11, and 4 ^ 11 gives 15 again on
    // the glyph's pixels. With equal colours, as for '#', the value is 0 and the cell stays plain.
    const struct { std::uint8_t ch; int bg, fg; } cases[] = {
        {'A', 7, 0}, {'g', 4, 15}, {0x84, 3, 15}, {0xE1, 15, 4}, {'W', 0, 7}, {'#', 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "char " << int(c.ch) << " bg " << c.bg << " fg " << c.fg);
        fill_random(c.ch);
        // The pixels touching the cell on either side, kept to show that drawing stays within its
        // 8 columns.
        const int left = cell_pixel(5, 9, 7, 3), right = cell_pixel(5, 11, 0, 3);
        bios::video_set_cursor(5, 10);
        // Writing a character leaves the cursor in place, so the teletype call below hits the same
        // cell before it moves on.
        bios::video_write_char(0xDB, static_cast<std::uint8_t>(c.bg), 1);
        EXPECT_EQ(cursor(), std::make_pair(5, 10));
        // Bit 7 of the colour selects XOR drawing; the lower bits carry the value to combine.
        bios::video_teletype(c.ch, static_cast<std::uint8_t>((c.bg ^ c.fg) | 0x80));
        EXPECT_EQ(cursor(), std::make_pair(5, 11));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                const int block = vga_bit(0xDB, x, y) ? c.bg : 0;
                const int expected = vga_bit(c.ch, x, y) ? block ^ (c.bg ^ c.fg) : block;
                ASSERT_EQ(cell_pixel(5, 10, x, y), expected) << x << "," << y;
            }
        EXPECT_EQ(cell_pixel(5, 9, 7, 3), left);
        EXPECT_EQ(cell_pixel(5, 11, 0, 3), right);
    }
}

TEST_F(BiosVideo, TeletypeWithoutXorSetsGlyphPixelsAndLeavesTheRest) {
    fill_random(1);
    const auto before = screen::get().pixels;
    bios::video_set_cursor(2, 0);
    bios::video_teletype('K', 12);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(cell_pixel(2, 0, x, y), vga_bit('K', x, y) ? 12 : before[std::size_t(32 + y) * 640 + std::size_t(x)]);
}

TEST_F(BiosVideo, WriteCharRepeatsWithoutMovingAndClearsTheCellBackground) {
    fill_random(2);
    // The first pixel of row 8 is where a run past column 79 would continue.
    const int next_row = screen::at(0, 8 * 16), before_cell = cell_pixel(7, 75, 7, 15);
    bios::video_set_cursor(7, 76);
    // Of the ten repeats only four fit, in columns 76 to 79.
    bios::video_write_char('x', 9, 10);  // stops at the row's end
    EXPECT_EQ(cursor(), std::make_pair(7, 76));
    for (int column = 76; column < 80; ++column)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(cell_pixel(7, column, x, y), vga_bit('x', x, y) ? 9 : 0);
    EXPECT_EQ(screen::at(0, 8 * 16), next_row);  // nothing wrapped into the next row
    EXPECT_EQ(cell_pixel(7, 75, 7, 15), before_cell);
}

TEST_F(BiosVideo, TeletypeControlsAndWrap) {
    bios::video_set_cursor(3, 10);
    bios::video_teletype('\r', 7);
    EXPECT_EQ(cursor(), std::make_pair(3, 0));
    // At column 0 a backspace stays put; it does not go back to the row above.
    bios::video_teletype('\b', 7);
    EXPECT_EQ(cursor(), std::make_pair(3, 0));
    bios::video_teletype('\n', 7);
    EXPECT_EQ(cursor(), std::make_pair(4, 0));
    bios::video_set_cursor(4, 5);
    bios::video_teletype('\b', 7);
    bios::video_teletype(0x07, 7);
    EXPECT_EQ(cursor(), std::make_pair(4, 4));
    // This must come before the block below is drawn, while the screen is still as the reset left
    // it.
    EXPECT_EQ(screen::get().pixels, decltype(screen::get().pixels){});  // controls draw nothing

    // The block is drawn in the last column of row 4 first, and the cursor then wraps at once to
    // the start of row 5.
    bios::video_set_cursor(4, 79);
    bios::video_teletype(0xDB, 2);
    EXPECT_EQ(cursor(), std::make_pair(5, 0));
    EXPECT_EQ(screen::at(639, 4 * 16), 2);
}

TEST_F(BiosVideo, WritingPastTheLastRowScrollsTheScreenUp) {
    bios::video_set_cursor(0, 0);
    bios::video_teletype(0xDB, 5);
    bios::video_set_cursor(1, 0);
    bios::video_teletype(0xDB, 6);
    // In the bottom right cell the wrap has no next row. The character is drawn, the screen moves
    // up one row and the cursor stays on row 29.
    bios::video_set_cursor(29, 79);
    bios::video_teletype(0xDB, 3);
    EXPECT_EQ(cursor(), std::make_pair(29, 0));
    EXPECT_EQ(cell_pixel(0, 0, 0, 0), 6);        // row 1 moved to row 0
    EXPECT_EQ(cell_pixel(28, 79, 7, 15), 3);     // the last row moved up
    EXPECT_EQ(cell_pixel(29, 79, 7, 15), 0);     // a new empty row
    // A line feed on the last row scrolls as well, so the block goes on from row 28 to row 27.
    bios::video_teletype('\n', 0);
    EXPECT_EQ(cursor(), std::make_pair(29, 0));
    EXPECT_EQ(cell_pixel(27, 79, 0, 0), 3);
}

// Mark every cell with its own colour pattern so any moved or lost row shows.
int marker(int row, int column) { return (row * 3 + column) % 15 + 1; }

// The whole cell gets one colour from 1 to 15, never 0. Going down one row shifts the colour by 3
// places in the cycle of 15: cell (4,10) holds 8 and cell (5,10) holds 11.
void mark_cells() {
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 80; ++c)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) screen::at(c * 8 + x, r * 16 + y) = static_cast<std::uint8_t>(marker(r, c));
}

TEST_F(BiosVideo, ScrollAndClearACellRectangle) {
    // Besides plain moves, the cases cover 0 lines and more lines than the rectangle is high,
    // which both clear it, and a rectangle reaching beyond the screen.
    const struct { bool up; int lines; int top, left, bottom, right; } cases[] = {
        {true, 1, 4, 10, 12, 30}, {false, 1, 4, 10, 12, 30}, {true, 3, 0, 0, 29, 79},
        {false, 2, 20, 70, 29, 79}, {true, 0, 2, 3, 5, 9}, {false, 9, 2, 3, 5, 9}, {true, 1, 28, 75, 35, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.up ? "up " : "down ") << c.lines << " (" << c.top << "," << c.left << ")-("
                                        << c.bottom << "," << c.right << ")");
        mark_cells();
        bios::video_scroll(c.up, c.lines, 11, c.top, c.left, c.bottom, c.right);
        // The service is expected to clip to the screen, so bottom 35 and right 99 count as 29 and
        // 79.
        const int bottom = std::min(c.bottom, 29), right = std::min(c.right, 79);
        const int height = bottom - c.top + 1;
        const bool clear = c.lines == 0 || c.lines >= height;
        for (int r = 0; r < 30; ++r)
            for (int col = 0; col < 80; ++col) {
                int expected = marker(r, col);
                if (r >= c.top && r <= bottom && col >= c.left && col <= right) {
                    // The row whose content should now stand here. Scrolling rows 4 to 12 up by
                    // one, row 4 takes row 5, while row 12 would need row 13 outside the rectangle
                    // and gets the fill colour 11.
                    const int from = c.up ? r + c.lines : r - c.lines;
                    expected = clear || from < c.top || from > bottom ? 11 : marker(from, col);
                }
                // Two opposite corners are compared, so a cell moved by only part of its height or
                // width is noticed.
                ASSERT_EQ(cell_pixel(r, col, 0, 0), expected) << r << "," << col;
                ASSERT_EQ(cell_pixel(r, col, 7, 15), expected) << r << "," << col;
            }
    }
}

}  // namespace
