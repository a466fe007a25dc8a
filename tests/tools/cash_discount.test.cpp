// The cash discount: its arithmetic, its purpose note, and the dialog in the running program
// (Alt+K on a checked form).
#include "tools/cash_discount.h"

#include <gtest/gtest.h>

#include <string>

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

// Screen pixels of a point given relative to the dialog's origin (column 19, row 9).
constexpr int sx(int x) { return 8 * 19 + x; }
constexpr int sy(int y) { return 16 * 9 + y; }

// The base is in pfennigs and the rate in tenths of a percent. For 12345 and 20, 2 % of 123,45 is
// 2,469, rounded to 2,47, which leaves 120,98; for 1005 and 25, 25.125 pfennigs round down to 25.
TEST(ComputeDiscount, Examples) {
    struct Case {
        double base, tenths;
        int marks, pfennigs;
        const char *amount, *note;
    } cases[] = {
        {100000, 30, 30, 0, "970,00", "3% Skonto DM 30,00"},
        {12345, 20, 2, 47, "120,98", "2% Skonto DM 2,47"},
        {1005, 25, 0, 25, "9,80", "2.5% Skonto DM 0,25"},
        {100000, 20, 20, 0, "980,00", "2% Skonto DM 20,00"},      // the second discount's base
        {9999, 150, 15, 0, "84,99", "15% Skonto DM 15,00"},        // pfennigs carry into a mark
        {1205, 5, 0, 6, "11,99", "0.5% Skonto DM 0,06"},          // a mark borrowed
        {1500000000, 150, 2250000, 0, "12750000,00", "Skonto DM 2250000,00"},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        const Discount d = compute_discount(c.base, c.tenths);
        EXPECT_EQ(d.marks, c.marks) << c.base << " " << c.tenths;
        EXPECT_EQ(d.pfennigs, c.pfennigs) << c.base << " " << c.tenths;
        EXPECT_STREQ(d.amount, c.amount) << c.base << " " << c.tenths;
        EXPECT_STREQ(d.note, c.note) << c.base << " " << c.tenths;
    }
}

// The wording shrinks as the numbers grow, so that the note keeps to 20 characters. "9% Skonto DM
// 9999,99" fills all 20, hence "Sk." from 1,000 marks at 10 % and more. "14.5% Sk. DM 10000,10"
// would need 21, so the percentage is dropped. The cases sit at or near the limits of each row.
TEST(DiscountNote, EveryRowOfTheTable) {
    struct Case {
        double tenths;
        int marks, pfennigs;
        const char* note;
    } cases[] = {
        // whole, and (marks below 10,000 under 10 %, or below 1,000)
        {30, 30, 5, "3% Skonto DM 30,05"},
        {90, 9999, 99, "9% Skonto DM 9999,99"},
        {150, 999, 10, "15% Skonto DM 999,10"},
        // whole, marks below 1,000,000
        {100, 1000, 0, "10% Sk. DM 1000,00"},
        {150, 999999, 50, "15% Sk. DM 999999,50"},
        // not whole, and (marks below 100 under 10 %, or below 10)
        {25, 99, 1, "2.5% Skonto DM 99,01"},
        {125, 9, 50, "12.5% Skonto DM 9,50"},
        // not whole, marks below 10,000
        {25, 100, 0, "2.5% Sk. DM 100,00"},
        {125, 9999, 99, "12.5% Sk. DM 9999,99"},
        // otherwise
        {150, 1000000, 7, "Skonto DM 1000000,07"},
        {145, 10000, 10, "Skonto DM 10000,10"},
    };
    for (const Case& c : cases) {
        // Twenty characters and the terminating zero.
        char note[21];
        discount_note(c.tenths, c.marks, c.pfennigs, note);
        EXPECT_STREQ(note, c.note) << c.tenths << " " << c.marks;
        EXPECT_LE(std::string(note).size(), 20u);
    }
}

class CashDiscount : public ::testing::Test {
protected:
    // Built anew for each test before its body runs, so the program finds its data files in the
    // current directory, and removed after the body ends.
    test_support::ProgramDir dir;
};

// A complete payment on the form, with its amount field as typed (UTF-8, "" for none).
void payment_on_form(const char* amount) {
    flow::fill_slot(0, "Adler", KIND_CREDIT, amount);
    flow::show_block(0, 0);
}

// The percentage stands in its frame on the row of "% Skonto".
bool shows_percentage(const std::string& text) {
    // The first row with "% Skonto" decides, and text may stand anywhere in it. Callers give
    // one-digit rates a leading blank, since "3.0" alone would also match "13.0".
    for (const std::string& row : headless::read_text_grid())
        if (row.find("% Skonto") != std::string::npos) return row.find(text) != std::string::npos;
    return false;
}

std::string field_text(int field) {
    // last is the index of the last cell in use, so the length is one more; -1 gives an empty
    // string.
    const FormField& f = form_editor.fields[field];
    return std::string(f.cells, std::size_t(f.last + 1));
}

// The gross of 100000 pfennigs is kept beside the net of 97000, so the second discount replaces
// the first: 2 % off 1000,00 gives 980,00, where 2 % off 970,00 would give 950,60. The slot's text
// and the block's total are checked after PgDn, because OK changes the form's fields while the
// slot still holds the old text.
TEST_F(CashDiscount, OkRewritesAmountAndNoteAndASecondDiscountStartsFromTheGross) {
    Session s;
    // The payment is put on the form from inside a check step, so that it happens while the
    // program is running.
    s.check([] { payment_on_form("1000,00"); })
        .key("Alt+K")
        .check([] {
            EXPECT_TRUE(screen_shows("Skontoabzug"));
            EXPECT_TRUE(shows_percentage(" 3.0"));
            EXPECT_TRUE(screen_shows("1000.00"));
        })
        .key("Enter")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_EQ(field_text(FIELD_AMOUNT), "      970,00") << "right-aligned in 12 cells";
            EXPECT_EQ(field_text(FIELD_PURPOSE3), "3% Skonto DM 30,00");
            EXPECT_EQ(double(payment_block.slots[0].gross_amount), 100000.0);
            EXPECT_EQ(double(payment_block.slots[0].net_amount), 97000.0);
            EXPECT_STREQ(payment_block.slots[0].amount, "1000,00") << "stored only with the form";
            EXPECT_EQ(form_editor.current_field, 0);
            EXPECT_EQ(form_editor.cursor, 0);
        })
        .key("Alt+K")
        .check([] { EXPECT_TRUE(screen_shows("1000.00")) << "from the amount before"; })
        .key("Down").key("Down")
        .check([] { EXPECT_TRUE(shows_percentage(" 2.0")); })
        .key("F10")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_EQ(field_text(FIELD_AMOUNT), "      980,00");
            EXPECT_EQ(field_text(FIELD_PURPOSE3), "2% Skonto DM 20,00");
        })
        .key("PgDn")  // storing the form brings the slot and the total up to date
        .key(flow::SETTLE)
        .check([] {
            EXPECT_STREQ(payment_block.slots[0].amount, "980,00");
            EXPECT_STREQ(payment_block.slots[0].purpose[2], "2% Skonto DM 20,00");
            EXPECT_EQ(payment_block.total, 98000.0);
        });
    // The calls above make up the session's script; this plays it and expects the program to end
    // with 0.
    EXPECT_EQ(flow::run_all(s), 0);
}

// Drives the rate past both ends by keys, then tries the arrow buttons at each limit, where a
// click must change nothing.
TEST_F(CashDiscount, PercentageStaysWithinHalfAndFifteenPercent) {
    Session s;
    s.check([] { payment_on_form("100,00"); }).key("Alt+K");
    // From 3.0 to 15.0 there are 24 half-percent steps, so 30 presses go beyond the limit even if
    // PgUp moved no further than Up.
    for (int i = 0; i < 30; ++i) s.key(i % 2 ? "Up" : "PgUp");
    s.check([] { EXPECT_TRUE(shows_percentage("15.0")); });
    s.click(sx(240), sy(55));  // the up arrow at the limit
    s.check([] { EXPECT_TRUE(shows_percentage("15.0")); });
    // From 15.0 down to 0.5 there are 29 half-percent steps, fewer than the 40 presses.
    for (int i = 0; i < 40; ++i) s.key(i % 2 ? "Down" : "PgDn");
    s.check([] { EXPECT_TRUE(shows_percentage(" 0.5")); });
    s.click(sx(240), sy(85));  // the down arrow at the limit
    s.check([] { EXPECT_TRUE(shows_percentage(" 0.5")); });
    // Two clicks of half a percent lead from 0.5 to 1.5, which shows that the presses beyond the
    // limit were not stored up. The discount on 100,00 is then 1,50, leaving 98,50.
    s.click(sx(240), sy(55)).click(sx(240), sy(55));
    s.check([] { EXPECT_TRUE(shows_percentage(" 1.5")); });
    s.click(sx(90), sy(127));  // OK
    s.key(flow::SETTLE).check([] {
        EXPECT_FALSE(screen_shows("Skontoabzug"));
        EXPECT_EQ(field_text(FIELD_AMOUNT), "       98,50");
        EXPECT_EQ(field_text(FIELD_PURPOSE3), "1.5% Skonto DM 1,50");
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

// The amount is typed with a point and without a second decimal, so a field that had been
// reformatted would show. The dialog displays 12.50 while the field must stay "12,5". The rate is
// changed before cancelling, to make sure the change is dropped. The dialog is then opened again
// and closed with Esc instead of the button.
TEST_F(CashDiscount, CancelLeavesTheFieldExactlyAsTyped) {
    Session s;
    // The form starts without an amount. Five Tabs lead to the amount field, and one more to the
    // first purpose line.
    s.check([] { payment_on_form(""); })
        .key("Tab").key("Tab").key("Tab").key("Tab").key("Tab")
        .type("12.5")
        .key("Tab")
        .type("Miete")
        .check([] { EXPECT_EQ(field_text(FIELD_AMOUNT), "12,5"); })
        .key("Alt+K")
        .check([] { EXPECT_TRUE(screen_shows("12.50")); })
        .key("Up")
        .click(sx(196), sy(127))  // cancel
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows("Skontoabzug"));
            EXPECT_EQ(field_text(FIELD_AMOUNT), "12,5");
            // Four characters in cells 0 to 3, neither padded nor right-aligned as after OK.
            EXPECT_EQ(form_editor.fields[FIELD_AMOUNT].last, 3);
            EXPECT_EQ(field_text(FIELD_PURPOSE1), "Miete");
            EXPECT_EQ(field_text(FIELD_PURPOSE3), "");
            EXPECT_EQ(form_editor.current_field, FIELD_PURPOSE1) << "the cursor where it was";
            // Behind the five letters of "Miete".
            EXPECT_EQ(form_editor.cursor, 5);
            // Cancelling leaves -1 here, whereas OK in the first test leaves the gross amount in
            // pfennigs.
            EXPECT_EQ(double(payment_block.slots[0].gross_amount), -1.0);
        })
        .key("Esc")
        .key("Alt+K")
        .key("Esc")
        .key(flow::SETTLE)
        .check([] { EXPECT_EQ(field_text(FIELD_AMOUNT), "12,5"); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// No payment is put on the form here, so Alt+K meets the missing account number and shows that
// message instead of the dialog.
TEST_F(CashDiscount, ARefusedFormOpensNoDialog) {
    Session s;
    s.key("Alt+K").check([] {
        EXPECT_TRUE(screen_shows("Fehlende Kontonummer!"));
        EXPECT_FALSE(screen_shows("Skontoabzug"));
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
