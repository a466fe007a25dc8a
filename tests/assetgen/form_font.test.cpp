// "Schrift.fnt" as generated: size, glyph order and the vertical alignment the form relies on.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr int ROWS = 19;
// With one byte per row the file holds 78 * 19 = 1482 bytes.
constexpr int GLYPHS = 78;

// Glyph numbers of the file's character table.
constexpr int glyph_of(char c) {
    // Capitals take 0 to 25, small letters 26 to 51, '*' to '9' 52 to 67, and $ % & 68 to 70.
    // Other characters are not rejected: a space would give 64, the glyph of '6'.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + c - 'a';
    if (c >= '*' && c <= '9') return c + 10;
    return c + 32;  // $ % &
}
// Continues after '&' at 70 and ends at 77, the last glyph.
enum Umlaut { SMALL_AE = 71, SMALL_OE, SMALL_UE, CAPITAL_AE, CAPITAL_OE, CAPITAL_UE, SHARP_S };

class FormFont : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream f(ZEP_PROGRAM_DIR "/Schrift.fnt", std::ios::binary);
        ASSERT_TRUE(f) << "Schrift.fnt was not generated";
        data.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Glyphs lie one after another, so row 2 of glyph 1 is byte 21. The index is not checked
    // against the file size.
    std::uint8_t row(int glyph, int r) const { return std::uint8_t(data[std::size_t(glyph * ROWS + r)]); }
    // First row with a pixel set. A blank glyph gives ROWS here and -1 from bottom, so top <=
    // bottom fails exactly for blank glyphs.
    int top(int glyph) const {
        for (int r = 0; r < ROWS; ++r)
            if (row(glyph, r)) return r;
        return ROWS;
    }
    int bottom(int glyph) const {
        for (int r = ROWS - 1; r >= 0; --r)
            if (row(glyph, r)) return r;
        return -1;
    }
    bool same(int a, int b) const {
        for (int r = 0; r < ROWS; ++r)
            if (row(a, r) != row(b, r)) return false;
        return true;
    }
    std::vector<char> data;
};

TEST_F(FormFont, HoldsSeventyEightDistinctGlyphs) {
    // Has to stop the test on a wrong size, because the loops below index the data without a
    // check.
    ASSERT_EQ(data.size(), 1482u);
    for (int g = 0; g < GLYPHS; ++g) EXPECT_LE(top(g), bottom(g)) << "glyph " << g << " is empty";
    EXPECT_FALSE(same(glyph_of('A'), glyph_of('a')));
    // Characters that are easily confused when their shapes are close.
    for (auto [a, b] : {std::pair{'0', 'O'}, {'1', 'l'}, {'8', 'B'}, {',', '.'}, {'-', '+'}, {'5', 'S'}})
        EXPECT_FALSE(same(glyph_of(a), glyph_of(b))) << a << " " << b;
    EXPECT_FALSE(same(SHARP_S, glyph_of('B')));
    // The comma hangs below the line the full stop sits on.
    EXPECT_GT(bottom(glyph_of(',')), bottom(glyph_of('.')));
}

TEST_F(FormFont, LettersShareOneBaseline) {
    const int baseline = bottom(glyph_of('A'));
    for (char c : {'B', 'E', 'H', 'Z', 'a', 'e', 'm', 'x', '0', '7', '.'}) EXPECT_EQ(bottom(glyph_of(c)), baseline) << c;
    // Descenders must reach at least two rows below the baseline.
    for (char c : {'g', 'p', 'y', 'q', 'j'}) EXPECT_GT(bottom(glyph_of(c)), baseline + 1) << c;
    // Capitals and digits of one height, the small letters lower.
    for (char c : {'B', 'E', 'H', 'Z', '0'}) EXPECT_EQ(top(glyph_of(c)), top(glyph_of('E'))) << c;
    EXPECT_GT(top(glyph_of('x')), top(glyph_of('E')) + 2);
}

TEST_F(FormFont, UmlautsAddDotsAboveTheirBaseLetter) {
    for (auto [umlaut, base] : {std::pair{SMALL_AE, 'a'}, {SMALL_OE, 'o'}, {SMALL_UE, 'u'}}) {
        const int b = glyph_of(base), x_height = top(b);
        // From the top of the base letter downwards, the umlaut must match it row for row.
        for (int r = x_height; r < ROWS; ++r) EXPECT_EQ(row(umlaut, r), row(b, r)) << base << " row " << r;
        // Two separate dots above the letter, with a clear row between dots and letter.
        ASSERT_LT(top(umlaut), x_height - 1) << base;
        // The assertion above also guarantees that x_height - 1 is a valid row.
        EXPECT_EQ(row(umlaut, x_height - 1), 0) << base;
        const std::uint8_t dots = row(umlaut, top(umlaut));
        EXPECT_GE(std::popcount(dots), 2) << base;
    }
    for (auto [umlaut, base] : {std::pair{CAPITAL_AE, 'A'}, {CAPITAL_OE, 'O'}, {CAPITAL_UE, 'U'}}) {
        EXPECT_FALSE(same(umlaut, glyph_of(base)));
        // At least two rows higher than the plain capital. The letter's own rows are not compared
        // as they are for the small umlauts, just its bottom row, so the capital's shape may
        // differ.
        EXPECT_LT(top(umlaut), top(glyph_of(base)) - 1) << base;
        EXPECT_EQ(bottom(umlaut), bottom(glyph_of(base))) << base;
        EXPECT_GE(std::popcount(row(umlaut, top(umlaut))), 2) << base;
    }
    EXPECT_LT(top(SHARP_S), top(glyph_of('a')));  // ß rises like a capital
}

}  // namespace
