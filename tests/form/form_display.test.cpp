// What the form shows: payment number, right-aligned fields, originator line, mode and key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "block/payment_block.h"
#include "form/form_mode.h"
#include "platform/graphics/screen.h"
#include "tests/form/form_program.h"
#include "ui/text.h"

namespace {

using form_test::field_text;
using headless::Session;

// Positions in the tests below are offsets from the form's origin, in pixels.
constexpr int OX = FORM_ORIGIN_X, OY = FORM_ORIGIN_Y;

// The number always fills four places. Padding and real zeros alike become the letter O, so 10
// turns into "OO1O" and 280 into "O28O".
TEST(FormDisplay, PaymentNumbersWriteZeroAsO) {
    struct Case {
        int number;
        const char* shown;
    } cases[] = {{1, "OOO1"}, {10, "OO1O"}, {99, "OO99"}, {100, "O1OO"}, {280, "O28O"}};
    for (const Case& c : cases) {
        char text[5];
        payment_number_text(c.number, text);
        EXPECT_STREQ(text, c.shown);
    }
}

// The line holds at most 50 characters. Name 20, street 16 and place 10 with two separators of two
// make exactly 50. A street of 20 would make 54, so it is dropped whole rather than cut. An empty
// part takes its separator with it.
TEST(FormDisplay, OriginatorLineLeavesOutALongStreet) {
    struct Case {
        const char *name, *street, *place, *line;
    } cases[] = {
        {"Firma Adler", "Hauptstr. 1", "Bonn", "Firma Adler, Hauptstr. 1, Bonn"},
        {"Name of twenty chars", "Street twenty chars.", "Place ten.", "Name of twenty chars, Place ten."},
        {"Name of twenty chars", "", "Place ten.", "Name of twenty chars, Place ten."},
        {"Name of twenty chars", "Street of 16 ch.", "Place ten.",
         "Name of twenty chars, Street of 16 ch., Place ten."},  // 46 + 4: just fits
        {"Adler", "", "", "Adler"},
        {"", "Hauptstr. 1", "Bonn", "Hauptstr. 1, Bonn"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // This is the program's global block, so each case sets all three parts and inherits
        // nothing from the case before.
        OriginatorRecord& o = payment_block.originator;
        std::strcpy(o.name, c.name);
        std::strcpy(o.street, c.street);
        std::strcpy(o.place, c.place);
        // 50 characters and the terminating NUL.
        char line[51];
        originator_line(line);
        EXPECT_STREQ(line, c.line);
    }
}

// Day, month and year are written without padding, the year modulo 100. The year 2000 therefore
// leaves a single zero, shown as O, and March stays "3".
TEST(FormDisplay, DateTextWritesZeroAsO) {
    char text[15];
    date_text_of(10, 10, 2000, text);
    EXPECT_STREQ(text, "1O.1O.O");
    date_text_of(9, 3, 1995, text);
    EXPECT_STREQ(text, "9.3.95");
}

// True when the screen shows the glyph of the character at (x, y): its pixels in colour over
// a ground of background.
bool shows_glyph(const std::string& font, unsigned char c, int x, int y, int colour, int background) {
    // A character without a glyph gives a negative index. Every pixel must then have the
    // background colour.
    int g = glyph_index(c);
    for (int r = 0; r < FONT_ROWS; ++r)
        for (int col = 0; col < 8; ++col) {
            // Each glyph row is one byte with the leftmost pixel in the top bit: column 0 tests
            // 0x80, column 7 tests 0x01. Testing g first keeps a negative index from reaching the
            // font.
            bool set = g >= 0 && (static_cast<unsigned char>(font[std::size_t(g * FONT_ROWS + r)]) & (0x80 >> col));
            // The glyph starts one pixel to the right of and below (x, y), the corner of its cell.
            if (screen::at(x + 1 + col, y + 1 + r) != (set ? colour : background)) return false;
        }
    return true;
}

TEST(FormDisplay, NumberAndTextKeyInTheFormFont) {
    form_test::FormDir dir;
    std::string font = dir.read("Schrift.fnt");
    // With ten payments Ctrl+End shows index 9, which is payment number 10.
    std::vector<PaymentRecord> slots(10, form_test::payment("Adler", "1,00"));
    dir.write("U3_95_9", form_test::block_file(slots));
    Session s(form_test::on(9, 3, 1995));
    s.key("Ctrl+End");
    // The checks are queued here and run inside s.run() below, so what they capture by reference
    // must live until then.
    s.check([&] {
        const char* number = "OO1O";
        // The cells are 10 pixels apart, which puts the fourth character at OX + 70.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(shows_glyph(font, number[i], OX + 40 + 10 * i, OY + 58, 4, 15)) << i;
        EXPECT_TRUE(shows_glyph(font, '5', OX + 524, OY + 331, 9, 14));
        EXPECT_TRUE(shows_glyph(font, '1', OX + 534, OY + 331, 9, 14));
        // Debit mode changes the text key from 51 to 5. It is shown in two places as "05", with
        // the digit 0 and not the letter O of the payment number.
        set_debit_mode(1);
        EXPECT_TRUE(shows_glyph(font, '0', OX + 524, OY + 331, 9, 14));
        EXPECT_TRUE(shows_glyph(font, '5', OX + 534, OY + 331, 9, 14));
        // Setting the field draws nothing by itself; show_text_key() brings the new value to the
        // screen.
        payment_block.entry_text_key = 53;
        show_text_key();
        EXPECT_TRUE(shows_glyph(font, '3', OX + 534, OY + 331, 9, 14));
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FormDisplay, ShortBankCodeIsRightAlignedAfterPaging) {
    form_test::FormDir dir;
    // A bank code of seven digits leaves one of the field's eight cells blank.
    dir.write("U3_95_9", form_test::block_file({form_test::payment("Adler", "1,00", KIND_CREDIT, "7654321")}));
    Session s(form_test::on(9, 3, 1995));
    // The typed x changes the stored payment, so leaving it raises the payee question that an
    // untouched one would not.
    s.key("Ctrl+End").type("x").key("PgDn").key("Esc");  // no to the new payee
    form_test::settled(s);
    s.key("PgUp");
    s.check([] {
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(std::string(form_editor.fields[FIELD_BANK_CODE].cells, 8), " 7654321");
        // The leading blank counts as a cell of the text, so eight cells end at index 7.
        EXPECT_EQ(form_editor.fields[FIELD_BANK_CODE].last, 7);
        EXPECT_STREQ(payment_block.slots[0].bank_code, "7654321") << "stored without the blank";
        EXPECT_EQ(field_text(FIELD_AMOUNT), "        1,00");
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

// Switching the mode changes palette entries, not pixels. Index 5 has the ground colour in credit
// mode and is black in debit mode, index 1 the other way round, so one set of labels disappears
// into the ground while the other shows.
TEST(FormDisplay, ModeRemapsTheLabelColours) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    // Colour components run from 0 to 63.
    auto rgb = [](int index) {
        screen::Rgb6 c = screen::get().palette[std::size_t(index)];
        return std::vector<int>{c.r, c.g, c.b};
    };
    const std::vector<int> ground{63, 63, 42}, black{0, 0, 0};
    s.check([&] {
        EXPECT_EQ(s.pixel(0, 5), 5) << "the test picture has index 5 here";
        EXPECT_EQ(rgb(5), ground) << "credit form";
        EXPECT_EQ(rgb(1), black);
        EXPECT_EQ(rgb(13), (std::vector<int>{63, 63, 63}));
        set_debit_mode(1);
        EXPECT_EQ(rgb(5), black) << "debit form";
        EXPECT_EQ(rgb(1), ground);
        EXPECT_EQ(rgb(2), (std::vector<int>{48, 48, 48}));
        EXPECT_EQ(rgb(10), (std::vector<int>{61, 0, 0}));
        EXPECT_EQ(rgb(13), (std::vector<int>{61, 0, 0}));
        // The switch also sets the text key: 5 for a debit, 51 for a credit.
        EXPECT_EQ(payment_block.entry_text_key, 5);
        set_credit_mode(1);
        EXPECT_EQ(rgb(5), ground);
        EXPECT_EQ(rgb(2), (std::vector<int>{61, 0, 0}));
        EXPECT_EQ(payment_block.entry_text_key, 51);
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

}  // namespace
