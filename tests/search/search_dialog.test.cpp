// The search dialog in the running program: "Suchen" in the "Datei" menu.
#include "search/search_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "form/form_layout.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

// Screen pixels of a point relative to the dialog's origin (column 17, row 5).
constexpr int sx(int x) { return 8 * 17 + x; }
// A text row is 16 pixels high and a column 8 wide, so the dialog's origin lies at pixel 136, 80.
constexpr int sy(int y) { return 16 * 5 + y; }
// The added 40 and 10 move the point from a button's corner to its inside: OK is clicked at 240,
// 367 and Cancel at 346, 367.
constexpr int OK_X = sx(64 + 40), CANCEL_X = sx(170 + 40), BUTTON_Y = sy(277 + 10);

constexpr const char* BAD_DATE = "Suchdatum ist nicht korrekt!";
constexpr const char* NOTHING_FOUND = "Keine Zahlungen gefunden.";

// An empty date is valid and sets no starting month. Otherwise exactly four digits are needed with
// a month from 01 to 12; every two-digit year passes, so "0100" and "0589" are valid while "0095"
// and "1395" fail on the month.
TEST(SinceDate, MonthsOneToTwelveAndEveryYear) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},      {"0195", true},  {"1299", true},  {"0100", true},   {"0125", true},
        {"0589", true},  {"1395", false}, {"0095", false}, {"195", false},   {"01955", false},
        {"01a5", false}, {"  95", false},
    };
    for (const Case& c : cases) EXPECT_EQ(since_date_is_valid(c.text), c.valid) << '"' << c.text << '"';
}

// Takes the cells by length, up to and including the last used one, so blanks in front are kept. A
// last index of -1 gives an empty text.
std::string field_text(int field) {
    const FormField& f = form_editor.fields[field];
    return cp437::to_utf8(std::string(f.cells, std::size_t(f.last + 1)));
}

class SearchDialog : public ::testing::Test {
protected:
    test_support::ProgramDir dir;
};

// Alt+D opens the "Datei" menu and C picks "Suchen". The session is returned so that the steps can
// go on in one chain.
Session& open_search(Session& s) { return s.key("Alt+D").type("C"); }

// The seven fields are filled in Tab order: name, place, account, bank code, amount, purpose and
// date. F10 first meets the month 13 and must store nothing; after the date is corrected, the same
// entries are stored in cleaned form.
TEST_F(SearchDialog, DateCheckAndTheCriteriaAsStored) {
    Session s;
    // Puts a known payment on the form, so the end of the test can tell whether the form's own
    // fields came back after the dialog.
    s.check([] {
        flow::fill_slot(0, "Adler");
        flow::show_block(0, 0);
    });
    open_search(s)
        .check([] {
            EXPECT_TRUE(screen_shows("Suchen"));
            EXPECT_TRUE(screen_shows(" Suche ab Datum"));
            EXPECT_TRUE(screen_shows("(MMJJ)"));
            EXPECT_TRUE(screen_shows(" Endbetrag"));
            EXPECT_EQ(form_editor.field_count, 7);
        })
        .type("  Müller").key("Tab")
        .type(" Bonn").key("Tab")
        .type("12").key("Right").type("3").key("Tab")  // a gap in the digits
        .type("3705").key("Tab")
        .type("1 234,56").key("Tab")
        .type(" rech").key("Tab")
        .type("1395")
        .key("F10")
        .check([] {
            EXPECT_TRUE(screen_shows("Eingabe"));
            EXPECT_TRUE(screen_shows(BAD_DATE));
        })
        .key("Enter")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows(BAD_DATE));
            EXPECT_TRUE(screen_shows(" Suche ab Datum")) << "the dialog goes on";
            EXPECT_EQ(field_text(0), "  Müller") << "with its fields as they are";
            // The date is checked before anything is stored, so even the valid name has not
            // reached the criteria.
            EXPECT_STREQ(search_criteria.name_pattern, "");
        })
        .key("Backspace").key("Backspace").key("Backspace").key("Backspace")
        .type("0100")  // January 2000
        .key("F10")
        .check([] {
            EXPECT_TRUE(screen_shows(NOTHING_FOUND));
            // The blanks in front were still in the field above but are dropped on storing.
            EXPECT_EQ(cp437::to_utf8(search_criteria.name_pattern), "Müller");
            EXPECT_STREQ(search_criteria.place_pattern, "Bonn");
            // The field held "12", an empty cell and "3"; the digits are stored without the gap.
            EXPECT_STREQ(search_criteria.account_pattern, "123");
            EXPECT_STREQ(search_criteria.bank_code_pattern, "3705");
            // The blank typed within the amount is removed as well, since a search for "1 234,56"
            // as text would miss "1234,56".
            EXPECT_STREQ(search_criteria.amount_pattern, "1234,56");
            EXPECT_STREQ(search_criteria.purpose_pattern, "rech");
            EXPECT_STREQ(search_criteria.since_date, "0100");
        })
        .key("Enter")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_EQ(form_editor.text_mode, 0);
            // The dialog uses the same form editor as the payment form, so its seven fields have
            // to give way to the form's own again.
            EXPECT_EQ(form_editor.field_count, PAYMENT_FIELD_COUNT);
            EXPECT_EQ(field_text(FIELD_NAME), "Adler") << "the form's fields are back";
            EXPECT_EQ(form_editor.current_field, 0);
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Confirmed criteria survive even a search without hits and fill the dialog next time. Text typed
// before a cancel is dropped, whether Esc or the button ends the dialog.
TEST_F(SearchDialog, OpensWithTheConfirmedCriteriaAndForgetsCancelledEdits) {
    Session s;
    // Four Tabs lead from the name, field 0, to the amount, field 4.
    open_search(s).type("Kunz").key("Tab").key("Tab").key("Tab").key("Tab").type("10,00").key("F10")
        .key("Enter")  // nothing found
        .key(flow::SETTLE);
    open_search(s)
        .check([] {
            EXPECT_EQ(field_text(0), "Kunz");
            EXPECT_EQ(field_text(4), "10,00");
            // Reads the screen itself, because the field's cells could be right without having
            // been drawn.
            EXPECT_NE(headless::read_text_row(16).find("10,00"), std::string::npos);
        })
        .type("Obermeier")
        .key("Esc")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows(" Suche ab Datum"));
            EXPECT_FALSE(screen_shows(NOTHING_FOUND)) << "a cancel searches nothing";
            EXPECT_STREQ(search_criteria.name_pattern, "Kunz");
        });
    open_search(s)
        .check([] { EXPECT_EQ(field_text(0), "Kunz"); })
        .click(CANCEL_X, BUTTON_Y)
        .key(flow::SETTLE)
        .check([] { EXPECT_FALSE(screen_shows(" Suche ab Datum")); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// "012" has only three digits and is refused. The cursor stays in the date field behind them, so
// typing "5" completes "0125" without another click.
TEST_F(SearchDialog, TheOkButtonChecksTheDateLikeF10) {
    Session s;
    open_search(s)
        .click(sx(178), sy(246))  // into the date field, cell 0
        .type("012")
        .click(OK_X, BUTTON_Y);
    // The click has to be worked through before the check can look for the message.
    test_support::settle(s)
        .check([] { EXPECT_TRUE(screen_shows(BAD_DATE)); })
        .key("Enter")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_TRUE(screen_shows(" Suche ab Datum"));
            EXPECT_STREQ(search_criteria.since_date, "");
        })
        .type("5")
        .click(OK_X, BUTTON_Y);
    test_support::settle(s)
        .check([] {
            EXPECT_TRUE(screen_shows(NOTHING_FOUND));
            EXPECT_STREQ(search_criteria.since_date, "0125");
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
