// "formula.fmg" as generated: its layout, the plain backgrounds the field cells are captured from,
// the grey areas the program writes into, the buttons inside their click rectangles, and the
// labels of one form only vanishing on the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace {

constexpr int OX = 8, OY = 44;  // the form's origin
constexpr int GREY = 7, GROUND = 14;

struct Field {
    const char* name;
    int x, y, length;  // relative to the origin
};
constexpr Field FIELDS[] = {
    {"name", 40, 95, 27},      {"place", 328, 95, 21},     {"account", 40, 128, 10},  {"bank code", 432, 128, 8},
    {"bank name", 40, 160, 27}, {"amount", 392, 192, 12},  {"purpose 1", 40, 229, 27}, {"purpose 2", 40, 256, 27},
    {"purpose 3", 340, 256, 20}, {"originator", 40, 295, 50}, {"originator account", 40, 327, 10},
};

struct Rect {
    int left, top, right, bottom;
};

class FormPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream f(ZEP_PROGRAM_DIR "/formula.fmg", std::ios::binary);
        ASSERT_TRUE(f) << "formula.fmg was not generated";
        data.assign(std::istreambuf_iterator<char>(f), {});
        ASSERT_EQ(data.size(), 153600u);
    }
    // Colour index of a pixel: rows of 320 bytes, four planes of 80 bytes, plane 0 first.
    int pixel(int x, int y) const {
        int colour = 0;
        for (int plane = 0; plane < 4; ++plane)
            if (std::uint8_t(data[std::size_t(y * 320 + plane * 80 + x / 8)]) & (0x80 >> (x % 8))) colour |= 1 << plane;
        return colour;
    }
    std::set<int> colours(Rect r) const {
        std::set<int> seen;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) seen.insert(pixel(x, y));
        return seen;
    }
    std::vector<char> data;
};

TEST_F(FormPicture, EveryFieldCellLiesOnOnePlainBackground) {
    for (const Field& f : FIELDS) {
        std::set<int> field_colours;
        for (int cell = 0; cell < f.length; ++cell) {
            int x = OX + f.x + cell * 10 + 1, y = OY + f.y + 1;
            std::set<int> cell_colours = colours({x, y, x + 7, y + 18});
            EXPECT_EQ(cell_colours.size(), 1u) << f.name << " cell " << cell;
            field_colours.insert(cell_colours.begin(), cell_colours.end());
        }
        ASSERT_EQ(field_colours.size(), 1u) << f.name;
        // The text (9) and the cursor (4) must stand out from it in both forms.
        int background = *field_colours.begin();
        EXPECT_TRUE(background == 15 || background == GROUND) << f.name << " on colour " << background;
    }
}

TEST_F(FormPicture, TheProgramsOwnWritingAreasAreGrey) {
    // Menu titles on row 2 (pixel rows 16-31) up to the total display, and the total itself from
    // text column 63 (x 496) for its 16 characters.
    EXPECT_EQ(colours({0, 16, 431, 31}), std::set<int>{GREY});
    EXPECT_EQ(colours({496, 16, 623, 31}), std::set<int>{GREY});
}

TEST_F(FormPicture, ButtonsFillTheirRectanglesOnGrey) {
    const Rect buttons[] = {
        {5, 436, 152, 468},  {169, 436, 311, 468}, {328, 436, 471, 468}, {487, 436, 634, 468},  // bottom bar
        {600, 60, 634, 83},  {600, 97, 634, 206},  {600, 218, 634, 255}, {600, 268, 634, 375},  // paging
        {600, 389, 634, 412},
    };
    for (Rect b : buttons) {
        // A black outline exactly on the rectangle ...
        EXPECT_EQ(colours({b.left, b.top, b.right, b.top}), std::set<int>{0}) << b.left << "," << b.top;
        EXPECT_EQ(colours({b.left, b.bottom, b.right, b.bottom}), std::set<int>{0}) << b.left << "," << b.top;
        EXPECT_EQ(colours({b.left, b.top, b.left, b.bottom}), std::set<int>{0}) << b.left << "," << b.top;
        EXPECT_EQ(colours({b.right, b.top, b.right, b.bottom}), std::set<int>{0}) << b.left << "," << b.top;
        // ... a lit bevel and a grey face inside it ...
        EXPECT_EQ(pixel(b.left + 1, b.top + 1), 15);
        EXPECT_EQ(pixel(b.right - 1, b.bottom - 1), 8);
        EXPECT_EQ(pixel(b.left + 4, (b.top + b.bottom) / 2), GREY);
        // ... and grey round it, where the pressed look paints grey (3 pixels out, 2 below/right).
        for (Rect ring : {Rect{b.left - 3, b.top - 3, b.right + 2, b.top - 1}, Rect{b.left - 3, b.bottom + 1, b.right + 2, b.bottom + 2},
                          Rect{b.left - 3, b.top, b.left - 1, b.bottom}, Rect{b.right + 1, b.top, b.right + 2, b.bottom}})
            EXPECT_EQ(colours(ring), std::set<int>{GREY}) << b.left << "," << b.top;
    }
}

TEST_F(FormPicture, DisplaysSitInsideTheirClickRectangles) {
    // The text key's box (532,375)-(552,395) inside button 12 (525,364)-(558,395), framed so it shows.
    EXPECT_NE(pixel(531, 380), GROUND);
    EXPECT_NE(pixel(553, 380), GROUND);
    EXPECT_EQ(colours({532, 375, 552, 395}), std::set<int>{GROUND});
    EXPECT_EQ(pixel(525, 366), 15);  // the tile's lit edge
}

TEST_F(FormPicture, OneFormsLabelsLieOnTheGroundOnly) {
    // Index 1 is black on the credit form and ground on the debit form, 5 the other way round. On
    // the other form such a pixel turns to ground: it must not sit in a line or between two other
    // things, where it would leave a visible hole.
    auto foreign = [](int c) { return c != GROUND && c != 0 && c != 1 && c != 5; };
    int credit_ink = 0, debit_ink = 0;
    for (int y = 1; y < 479; ++y)
        for (int x = 1; x < 639; ++x) {
            int c = pixel(x, y);
            if (c != 1 && c != 5) continue;
            (c == 1 ? credit_ink : debit_ink)++;
            EXPECT_FALSE(foreign(pixel(x - 1, y)) && foreign(pixel(x + 1, y))) << x << "," << y;
            EXPECT_FALSE(foreign(pixel(x, y - 1)) && foreign(pixel(x, y + 1))) << x << "," << y;
        }
    // Both forms have labels of their own (heading and four field labels each).
    EXPECT_GT(credit_ink, 300);
    EXPECT_GT(debit_ink, 300);
}

}  // namespace
