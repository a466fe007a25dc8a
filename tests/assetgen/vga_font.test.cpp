// The interface font converted from the console font: spot checks of glyphs the screens rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/font/vga_font.h"

namespace {

using Rows = const std::uint8_t (&)[16];

Rows glyph(int code) { return font::VGA_8X16[code]; }

bool blank(int code) {
    return std::all_of(std::begin(glyph(code)), std::end(glyph(code)), [](std::uint8_t r) { return r == 0; });
}

bool same(int a, int b) { return std::equal(std::begin(glyph(a)), std::end(glyph(a)), std::begin(glyph(b))); }

TEST(VgaFont, BlocksAndBlanks) {
    for (std::uint8_t row : glyph(0xDB)) EXPECT_EQ(row, 0xFF);  // full block
    EXPECT_TRUE(blank(0x00));
    EXPECT_TRUE(blank(0x20));
}

TEST(VgaFont, LettersAreDrawnAndDistinct) {
    for (int c = 0x21; c < 0x7F; ++c) EXPECT_FALSE(blank(c)) << "code " << c;
    EXPECT_FALSE(same('A', 'B'));
    EXPECT_FALSE(same('a', 'o'));
    EXPECT_FALSE(same('0', 'O'));
}

TEST(VgaFont, BoxDrawingCrossesTheCell) {
    auto full_row = [](int code) {
        return std::any_of(std::begin(glyph(code)), std::end(glyph(code)), [](std::uint8_t r) { return r == 0xFF; });
    };
    auto column_through = [](int code, std::uint8_t mask) {
        return std::all_of(std::begin(glyph(code)), std::end(glyph(code)), [mask](std::uint8_t r) { return r & mask; });
    };
    EXPECT_TRUE(full_row(0xC4));  // ─
    EXPECT_TRUE(full_row(0xCD));  // ═
    EXPECT_TRUE(full_row(0xC5));  // ┼
    // │ and ┼ run from the top to the bottom row in one pixel column.
    bool vertical = false, cross = false;
    for (int bit = 0; bit < 8; ++bit) {
        vertical |= column_through(0xB3, std::uint8_t(1 << bit));
        cross |= column_through(0xC5, std::uint8_t(1 << bit));
    }
    EXPECT_TRUE(vertical);
    EXPECT_TRUE(cross);
    EXPECT_TRUE(glyph(0xC4)[0] == 0 && glyph(0xC4)[15] == 0);
    // The double lines are their own glyphs, not the single ones some console fonts substitute.
    for (auto [dbl, single] : {std::pair{0xCD, 0xC4}, {0xBA, 0xB3}, {0xC9, 0xDA}, {0xCE, 0xC5}})
        EXPECT_FALSE(same(dbl, single)) << dbl;
    int double_rows = 0;
    for (std::uint8_t row : glyph(0xCD)) double_rows += row == 0xFF;
    EXPECT_EQ(double_rows, 2);
}

TEST(VgaFont, GermanLettersAndSymbols) {
    struct Pair { int accented, base; };
    for (Pair p : {Pair{0x84, 'a'}, Pair{0x94, 'o'}, Pair{0x81, 'u'}, Pair{0x8E, 'A'}, Pair{0x99, 'O'},
                   Pair{0x9A, 'U'}, Pair{0xE1, 'B'}}) {
        EXPECT_FALSE(blank(p.accented)) << p.accented;
        EXPECT_FALSE(same(p.accented, p.base)) << p.accented;
    }
    EXPECT_FALSE(same(0x1E, 0x18));  // ▲ is a triangle, not the up arrow
    for (int code : {0xFA, 0xAF, 0xAE, 0x10, 0x11, 0x18, 0x19, 0x1A, 0x1B, 0x7F, 0xB0, 0xB1, 0xB2})
        EXPECT_FALSE(blank(code)) << code;
    // The middle dot is a small mark in the middle rows, nothing at the top or bottom.
    int dot_rows = 0;
    for (int r = 0; r < 16; ++r) dot_rows += glyph(0xFA)[r] != 0;
    EXPECT_LE(dot_rows, 3);
    EXPECT_EQ(glyph(0xFA)[0] | glyph(0xFA)[15], 0);
}

}  // namespace
