// Reading interface text back from the frame, whatever colours the BIOS drew it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "frontends/headless/session.h"
#include "platform/bios/video.h"
#include "platform/cp437.h"
#include "platform/font/vga_font.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"

namespace {

bool font_is_real() {
    return std::any_of(std::begin(font::VGA_8X16['A']), std::end(font::VGA_8X16['A']),
                       [](std::uint8_t b) { return b != 0; });
}

void teletype(int row, int column, const char* cp437_text, std::uint8_t colour) {
    bios::video_set_cursor(row, column);
    for (const char* p = cp437_text; *p; ++p) bios::video_teletype(std::uint8_t(*p), colour);
}

std::string rstrip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class TextGrid : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font_is_real()) GTEST_SKIP() << "the interface font is not generated yet";
        screen::reset();
    }
};

TEST_F(TextGrid, ReadsTextWrittenByTheBios) {
    // Plain on black, umlauts included.
    teletype(0, 0, "Überweisung Lastschrift äöüß ÄÖÜ"_cp, 15);
    // Function 9 writes repeated characters in one colour on colour 0.
    bios::video_set_cursor(2, 10);
    bios::video_write_char('=', 14, 5);
    // XOR text over a coloured bar: the colours of the cell are 3 and 3 ^ 9.
    gfx::set_fill_colour(3);
    gfx::bar(0, 16 * 29, 639, 479);
    teletype(29, 70, "Müller"_cp, 0x80 | 9);

    std::vector<std::string> grid = headless::read_text_grid();
    ASSERT_EQ(grid.size(), 30u);
    EXPECT_EQ(rstrip(grid[0]), "Überweisung Lastschrift äöüß ÄÖÜ");
    EXPECT_EQ(rstrip(grid[1]), "");
    EXPECT_EQ(rstrip(grid[2]), "          =====");
    EXPECT_EQ(grid[29], std::string(70, ' ') + "Müller    ");
}

TEST_F(TextGrid, ToleratesAFewStrayPixelsAndMarksTheUnknown) {
    teletype(5, 0, "Ende"_cp, 7);
    screen::at(1 * 8 + 7, 5 * 16 + 15) = 7;  // a stray pixel in the corner of the "n" cell
    // A cell pattern no glyph resembles.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) screen::at(40 + x, 5 * 16 + y) = std::uint8_t(((x + y) % 3 == 0) ? 4 : 0);
    EXPECT_EQ(headless::read_text_row(5).substr(0, 6), "Ende ?");
}

}  // namespace
