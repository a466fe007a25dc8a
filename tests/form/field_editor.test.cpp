// The field editor on the payment form, driven through the main loop by keys and clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/field_editor.h"
#include "tests/form/form_program.h"
#include "tests/support/screen_text.h"

namespace {

using form_test::field_text;
using headless::Session;

// Clicks and pixel tests below are offsets from the form's origin. Cells are 10 pixels wide and
// the first begins 40 pixels in, so cell n of the name field starts at OX + 40 + 10 * n.
constexpr int OX = FORM_ORIGIN_X, OY = FORM_ORIGIN_Y;

struct Place {
    int field, cell;
};
// Reads the program's global editor state, so it is meant for use inside a check, while the
// program waits for input.
Place cursor() { return {form_editor.current_field, form_editor.cursor}; }

// Runs the form with the steps and hands the state to expect, with the program waiting.
void run_form(const std::function<void(Session&)>& steps, const std::function<void()>& expect) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    // Only queues the keys, along with any checks the steps add themselves; expect is queued
    // behind them, and all of it happens in run() below.
    steps(s);
    s.check(expect);
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, EditingSteps) {
    struct Case {
        const char* what;
        std::function<void(Session&)> keys;
        // In code page 437, as the cells hold it: a typed ü comes out as 0x81 and ß as 0xE1.
        // Trailing blanks are not part of it.
        const char* text;
        // May lie behind the text: "a" and three blanks leave a text of one character but the
        // cursor in cell 4. The name field has 27 cells, so 26 is the highest value, and there the
        // cursor stays however much is typed.
        int cursor;
    } cases[] = {
        {"insert before the text", [](Session& s) { s.type("abc").key("Home").type("X"); }, "Xabc", 1},
        {"delete closes up", [](Session& s) { s.type("abc").key("Left").key("Left").key("Del"); }, "ac", 1},
        {"delete behind the text does nothing", [](Session& s) { s.type("ab").key("Del"); }, "ab", 2},
        {"backspace", [](Session& s) { s.type("abc").key("Backspace"); }, "ab", 2},
        {"backspace in cell 0 does nothing", [](Session& s) { s.type("ab").key("Home").key("Backspace"); }, "ab", 0},
        {"blanks behind the text only move", [](Session& s) { s.type("a   "); }, "a", 4},
        {"typing behind the text leaves a gap", [](Session& s) { s.type("ab").key("Right").key("Right").type("c"); }, "ab  c", 5},
        {"backspace behind the text only moves", [](Session& s) { s.type("ab").key("Right").key("Right").key("Backspace"); }, "ab", 3},
        {"deleting the last character drops trailing blanks", [](Session& s) { s.type("a  b").key("Backspace"); }, "a", 3},
        {"End behind one character", [](Session& s) { s.type("a").key("Home").key("End"); }, "a", 1},
        {"End in a full field", [](Session& s) { s.type(std::string(27, 'a')).key("Home").key("End"); }, "aaaaaaaaaaaaaaaaaaaaaaaaaaa", 26},
        {"insert into a full field loses the last character",
         [](Session& s) { s.type(std::string(26, 'a') + "z").key("Home").type("X"); },
         "Xaaaaaaaaaaaaaaaaaaaaaaaaaa", 1},
        {"typing in the last cell stays there", [](Session& s) { s.type(std::string(28, 'b')); }, "bbbbbbbbbbbbbbbbbbbbbbbbbbb", 26},
        {"umlauts and the accepted signs", [](Session& s) { s.type("Mü ß$%&*+,-./"); }, "M\x81 \xE1$%&*+,-./", 13},
    };
    // One run of the form; every case starts from an empty form with the cursor in cell 0.
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    for (const Case& c : cases) {
        // The reset is queued like the keys, so it runs between the previous case's check and this
        // case's first key. draw_cursor() comes last, to bring the line on the screen to the new
        // cell.
        s.check([] {
            clear_form_fields();
            form_editor.current_field = 0;
            form_editor.cursor = 0;
            draw_cursor(CURSOR_MOVE);
        });
        c.keys(s);
        // c is captured by reference although the check runs only in run() below, after the loop.
        // That works because it refers to an element of cases, which lives until the test ends.
        s.check([&c] {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(form_editor.current_field, FIELD_NAME);
            EXPECT_EQ(field_text(FIELD_NAME), c.text);
            EXPECT_EQ(form_editor.cursor, c.cursor);
        });
    }
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, InsertIntoFullAmountFieldLeavesAGapThatTheCheckRefuses) {
    form_test::FormDir dir;
    // U3_95_9 carries the numbers of the session's date, 9, 3 and 1995, and the form starts with
    // the payment in it.
    dir.write("U3_95_9", form_test::block_file({form_test::payment("Adler", "12,50")}));
    Session s(form_test::on(9, 3, 1995));
    for (int i = 0; i < FIELD_AMOUNT; ++i) s.key("Tab");
    s.check([] {
        EXPECT_EQ(std::string(form_editor.fields[FIELD_AMOUNT].cells, 12), "       12,50");
        EXPECT_EQ(form_editor.fields[FIELD_AMOUNT].last, 11);
    });
    // The amount fills all 12 cells: seven blanks, then 12,50. Inserting 1 in cell 0 moves
    // everything one cell right and pushes the final 0 out, which leaves 1, seven blanks and 12,5.
    s.type("1");
    s.check([] { EXPECT_EQ(field_text(FIELD_AMOUNT), "1       12,5"); });
    s.key("PgDn");
    s.check([] {
        EXPECT_TRUE(test_support::screen_shows("Betrag zusammenhängend und ohne Lücken!"));
    });
    s.key("Enter");
    form_test::settled(s);
    s.check([] {
        EXPECT_EQ(payment_block.current_index, 0);
        EXPECT_EQ(field_text(FIELD_AMOUNT), "1       12,5") << "a refused form stays as typed";
        EXPECT_STREQ(payment_block.slots[0].amount, "12,50");
    });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, LeftAndRightCrossFieldEnds) {
    run_form(
        [](Session& s) {
            s.type("abc").key("Tab").key("Tab").key("Tab").key("Tab");
            s.check([] { EXPECT_EQ(cursor().field, FIELD_BANK_NAME); });
            // From cell 0, Left goes to the last cell of the field before, here cell 7 of the
            // empty eight-cell bank code; Right from there comes back.
            s.key("Left");
            s.check([] {
                EXPECT_EQ(cursor().field, FIELD_BANK_CODE);
                EXPECT_EQ(cursor().cell, 7) << "the last cell, whatever the text";
            });
            s.key("Right");
            s.check([] { EXPECT_EQ(cursor().field, FIELD_BANK_NAME); });
            s.key("Home").key("Shift+Tab").key("Shift+Tab").key("Shift+Tab").key("Shift+Tab").key("Left");
        },
        [] {
            EXPECT_EQ(cursor().field, FIELD_NAME) << "nothing left of field 0";
            EXPECT_EQ(cursor().cell, 0);
        });
}

TEST(FieldEditor, TabStopsAtTheLastField) {
    run_form(
        [](Session& s) {
            // Tab and Enter both move on one field, so alternating them reaches the last one.
            // There neither does anything: the cursor stays in cell 2 behind "xy" instead of
            // jumping to cell 0 or to the first field.
            for (int i = 0; i < FIELD_PURPOSE3; ++i) s.key(i % 2 ? "Enter" : "Tab");
            s.type("xy").key("Tab").key("Enter");
        },
        [] {
            EXPECT_EQ(cursor().field, FIELD_PURPOSE3);
            EXPECT_EQ(cursor().cell, 2);
        });
}

TEST(FieldEditor, VerticalMovesKeepTheColumn) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    auto at = [&](int field, int cell, const char* what) {
        // Copies its values: field, cell and what are gone by the time run() carries out the
        // check, so capturing them by reference would leave it reading dead variables.
        s.check([=] {
            EXPECT_EQ(cursor().field, field) << what;
            EXPECT_EQ(cursor().cell, cell) << what;
        });
    };
    // Ten characters put the cursor in cell 10. Down cannot keep that column in the empty account
    // field and lands in cell 0, yet Up returns to 10, so the starting cell is remembered and not
    // worked out from where the cursor stands.
    s.type("Hans Meier").key("Down");
    at(FIELD_ACCOUNT, 0, "field 2 is nearer; it is empty");
    s.key("Up");
    at(FIELD_NAME, 10, "back to the cell it started from");
    s.type(std::string(15, 'x')).key("Down");  // cell 25, nearer to field 3 than to field 2
    at(FIELD_BANK_CODE, 0, "the nearer field");
    s.key("Up").key("Home").key("Right").key("Right").key("Right").key("Right").key("Right");
    s.key("Tab").key("Tab").type("1").key("Tab").key("Tab");  // field 4, after "1" in field 2
    s.key("Right").key("Right").key("Right").key("Right").key("Right").key("Up");
    at(FIELD_ACCOUNT, 1, "into a field holding one character, away from the column");
    for (int i = 0; i < 5; ++i) s.key("Down");
    at(FIELD_PURPOSE3, 0, "Down from field 7 goes to field 8 on the same row");
    s.key("Down");
    at(FIELD_PURPOSE3, 0, "nothing below the last field");
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, ClickBehindTheTextAndType) {
    run_form(
        [](Session& s) {
            s.type("abc");
            // Three pixels into cell 15, twelve cells beyond the end of the text. The click does
            // not snap back to "abc", and Z typed there leaves cells 3 to 14 blank.
            s.click(OX + 40 + 15 * 10 + 3, OY + 100);
            s.check([] { EXPECT_EQ(cursor().cell, 15); });
            s.type("Z");
            s.click(OX + 30, OY + 128 + 5);  // the account field, left of its first cell
            s.check([] {
                EXPECT_EQ(cursor().field, FIELD_ACCOUNT);
                EXPECT_EQ(cursor().cell, 0);
            });
            // Between two clicks: the main loop's wait for the release after a click would
            // otherwise take the next click of the script as well.
            form_test::settled(s);
            s.click(OX + 540, OY + 95);  // far right in the place field
        },
        [] {
            EXPECT_EQ(field_text(FIELD_NAME), "abc            Z");
            EXPECT_EQ(form_editor.fields[FIELD_NAME].last, 15);
            EXPECT_EQ(cursor().field, FIELD_PLACE);
            EXPECT_EQ(cursor().cell, 20) << "a click beyond the field takes its last cell";
        });
}

// Records the keys that reach the handler after the form.
std::vector<int> passed_on;
// Keeps only positive keys, in order of arrival. The vector is global because a plain function
// like this has no object of its own to keep them in.
int record(int key, int extended) {
    if (key > 0) passed_on.push_back(key);
    (void)extended;
    return 0;
}

TEST(FieldEditor, RefusedCharactersGoOnToTheNextHandler) {
    passed_on.clear();
    form_test::second_handler = record;
    run_form([](Session& s) { s.type("A#b!é@1").key("Tab").type("x"); s.key("Tab").type("7a"); },
             [] {
                 EXPECT_EQ(field_text(FIELD_NAME), "Ab1");
                 EXPECT_EQ(field_text(FIELD_PLACE), "x");
                 EXPECT_EQ(field_text(FIELD_ACCOUNT), "7") << "the account field takes digits only";
                 EXPECT_EQ(passed_on, (std::vector<int>{'#', '!', 0x82, '@', 'a'}));
             });
    form_test::second_handler = nullptr;  // the other form tests run without it
}

TEST(FieldEditor, CursorLineFollowsTheCell) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    auto line_at = [&](int x, int y) {
        for (int i = 0; i < 10; ++i)
            if (s.pixel(x + i, y) != 4) return false;
        return true;
    };
    const int x0 = OX + 40, y0 = OY + 95 + 19;
    s.check([&] { EXPECT_TRUE(line_at(x0, y0)) << "under cell 0 of the name at start"; });
    s.key("Right");
    s.check([&] {
        EXPECT_TRUE(line_at(x0 + 10, y0));
        // The background has a pattern pixel wherever (x + 2 * y) % 7 is 0, so ten pixels in a row
        // hold at least one, and a line erased with a flat colour would be noticed.
        for (int x = x0; x < x0 + 10; ++x)  // the picture is back under the old place
            EXPECT_EQ(s.pixel(x, y0), (x + 2 * y0) % 7 == 0 ? form_test::PATTERN : form_test::GROUND);
    });
    s.key("Down");
    s.check([&] { EXPECT_TRUE(line_at(OX + 40, OY + 128 + 19)) << "the account field"; });
    // Drawing the originator again (a new one picked) puts the cursor at the first field: the
    // line goes with it, so that the next key lands where the line is.
    s.key("Right").key("Right");
    s.check([&] {
        show_originator();
        EXPECT_TRUE(line_at(x0, y0)) << "under cell 0 of the name";
        EXPECT_FALSE(line_at(OX + 40 + 20, OY + 128 + 19)) << "gone from the account field";
    });
    s.type("X");
    s.check([&] { EXPECT_EQ(field_text(FIELD_NAME), "X"); });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, F1ShowsTheFieldsHelp) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    s.key("F1");
    s.check([] { EXPECT_TRUE(test_support::screen_shows("Vorname/Firma des")); });
    s.key("Esc");  // closes the bubble and does nothing else
    form_test::settled(s);
    for (int field = FIELD_PURPOSE1; field <= FIELD_PURPOSE3; ++field) {
        s.check([field] {
            form_editor.current_field = std::int16_t(field);
            EXPECT_FALSE(test_support::screen_shows("Kundennummer und Vermerk"));
        });
        s.key("F1");
        s.check([] { EXPECT_TRUE(test_support::screen_shows("Kundennummer und Vermerk")); });
        s.key("Enter");
        form_test::settled(s);
    }
    s.check([] { EXPECT_EQ(form_editor.current_field, FIELD_PURPOSE3) << "Enter went to the bubble"; });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

TEST(FieldEditor, ErasedCellsShowThePictureAgain) {
    form_test::FormDir dir;
    Session s(form_test::on(9, 3, 1995));
    std::vector<std::uint8_t> before;
    s.check([&] { before = s.frame(); });
    s.type("Wgyß").key("Tab").type("Köln").key("Home");
    // Without this, typing that drew nothing would pass the comparison at the end.
    s.check([&] { EXPECT_NE(s.frame(), before); });
    // Home put the cursor in cell 0, so each Del removes the first character and the rest closes
    // up. Shift+Tab leads to cell 0 of the name, where the cursor was at the start; the frames
    // include its line, so they could not match otherwise.
    s.key("Del").key("Del").key("Del").key("Del").key("Shift+Tab");
    s.key("Del").key("Del").key("Del").key("Del");
    s.check([&] { EXPECT_EQ(s.frame(), before); });
    EXPECT_EQ(s.run(form_test::form_program), 0);
}

}  // namespace
