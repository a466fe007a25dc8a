// The search command's results: the row texts, the view's title, and the flows through the
// running program (one hit, a list, too many hits, none).
#include "search/search_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "block/block_files.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Session;
using test_support::screen_shows;

// Checks how search hits are shown, first as plain text and then on the screen of the running
// program. The ResultRows tests put Hit values straight into the global search_hits and compare
// the row, amount and title texts, converted from CP437 to UTF-8. The SearchResults tests save
// real block files first, then drive a Session with keys and look at the screen in check
// callbacks. Each of these ends with flow::run_all, which must return 0.
struct Hit {
    std::string name, amount = "10,00", purpose = "";
    BlockId block{3, 95, 1};
    std::int16_t kind = KIND_CREDIT;
};

PaymentRecord record(const std::string& name, const std::string& amount, const std::string& purpose,
                     std::int16_t kind) {
    PaymentRecord r{};
    flow::set(r.name, cp437::from_utf8(name).c_str());
    flow::set(r.place, "Bonn");
    flow::set(r.account_number, "4711");
    flow::set(r.bank_code, "37050198");
    flow::set(r.amount, amount.c_str());
    flow::set(r.purpose[0], cp437::from_utf8(purpose).c_str());
    r.kind = kind;
    return r;
}

// Fills the globals a scan would fill, so the layout can be tested without files. An empty list
// sets the last index to -1.
void set_hits(const std::vector<Hit>& hits) {
    for (std::size_t i = 0; i < hits.size(); ++i) {
        search_hits[i].payment = record(hits[i].name, hits[i].amount, hits[i].purpose, hits[i].kind);
        search_hits[i].block = hits[i].block;
    }
    search_hit_last = std::int16_t(int(hits.size()) - 1);
}

// The column widths are worked out anew for each row, so they fit the hits set last.
std::string row(int i) {
    char text[160];
    result_row_text(i, result_columns(), text);
    return cp437::to_utf8(text);
}

// The number column is as wide as the highest row number plus one blank. Rows are numbered from 1,
// so the step comes at 10 hits, whose last index is still 9: the width grows from 2 to 3 and row 9
// is padded to " 9 ".
TEST(ResultRows, NumberWidthsFollowTheLastIndex) {
    struct Case {
        int hits, width;
        int entry;
        const char* begins;
    } cases[] = {
        {2, 2, 1, "2 "}, {9, 2, 8, "9 "}, {10, 3, 8, " 9 "}, {10, 3, 9, "10 "},
        {99, 3, 98, "99 "}, {100, 4, 8, "  9 "}, {100, 4, 99, "100 "},
    };
    for (const Case& c : cases) {
        set_hits(std::vector<Hit>(std::size_t(c.hits), Hit{"Kunz"}));
        EXPECT_EQ(result_columns().number_width, c.width) << c.hits;
        // The added bar makes trailing blanks visible when a comparison fails.
        EXPECT_EQ(row(c.entry).substr(0, std::strlen(c.begins)) + "|", std::string(c.begins) + "|") << c.hits;
        EXPECT_EQ(row(c.entry)[std::strlen(c.begins)], 'K') << c.hits;
    }
}

// Each column is as wide as its longest text, counted in CP437 bytes: Obermüller gives 10, "rech.
// nr. 5" 11 and 1234,56 gives 7. The prefix "Rech. Nr." and the blanks after it are left out, but
// only in this spelling, so the lower-case text stays whole and a bare prefix leaves the column
// empty. The minus of a debit stands outside the amount's width, so the commas stay aligned.
TEST(ResultRows, ColumnsInvoiceTextAndDebits) {
    set_hits({
        {"Adler", "1234,56", "Rech. Nr.   4711", {3, 95, 1}},
        {"Obermüller", "5,00", "Miete Mai", {12, 94, 2}, KIND_DEBIT},
        {"Zander", "99,50", "rech. nr. 5", {1, 5, 3}},
        {"Lenz", "7,00", "Rech. Nr.", {10, 0, 1}},
    });
    const ResultColumns c = result_columns();
    EXPECT_EQ(c.name_width, 10);
    EXPECT_EQ(c.invoice_width, 11);
    EXPECT_EQ(c.amount_width, 7);
    EXPECT_EQ(row(0), "1 Adler       03/95  4711         1234,56");
    EXPECT_EQ(row(1), "2 Obermüller  12/94  Miete Mai       5,00-");
    EXPECT_EQ(row(2), "3 Zander      01/05  rech. nr. 5    99,50");
    EXPECT_EQ(row(3), "4 Lenz        10/00                  7,00");
}

// Currency and amount together fill 15 characters, which with the terminator is all that text[16]
// holds. DM and a blank leave 12 for the amount, EUR and a blank 11. A longer amount is cut and
// ends in » instead: 999999999,99 has 12 characters, so it fits after DM but becomes "999999999,»"
// after EUR.
TEST(ResultRows, ViewAmountsStayInTheirFrame) {
    struct Case {
        const char* amount;
        const char* shown;
        std::int16_t currency = CURRENCY_DM;
    } cases[] = {
        {"1234,56", "DM      1234,56"},
        {"99999999,99", "DM  99999999,99"},
        {"999999999,99", "DM 999999999,99"},
        {"99999999999,99", "DM 99999999999»"},
        {"1234567890123456789", "DM 12345678901»"},
        {"1234,56", "EUR     1234,56", CURRENCY_EURO},
        {"99999999,99", "EUR 99999999,99", CURRENCY_EURO},
        {"999999999,99", "EUR 999999999,»", CURRENCY_EURO},
    };
    for (const Case& c : cases) {
        sepa_settings.currency = c.currency;
        char text[16];
        view_amount_text(c.amount, text);
        EXPECT_EQ(cp437::to_utf8(text), c.shown);
    }
    // The settings are global, and the view tests further down expect amounts in DM.
    sepa_settings.currency = CURRENCY_DM;
}

// The title gives the year without a leading zero, März 5/1, where a result row would show 03/05.
TEST(ResultRows, ViewTitles) {
    SearchHit hit{};
    hit.payment = record("Adler", "1,00", "", KIND_CREDIT);
    char title[48];
    struct Case {
        BlockId block;
        std::int16_t kind;
        const char* title;
    } cases[] = {
        {{12, 94, 2}, KIND_CREDIT, "Überweisung vom Dezember 94/2"},
        {{3, 95, 1}, KIND_DEBIT, "Lastschrift vom März 95/1"},
        {{3, 5, 1}, KIND_CREDIT, "Überweisung vom März 5/1"},
    };
    for (const Case& c : cases) {
        hit.block = c.block;
        hit.payment.kind = c.kind;
        view_title(hit, title);
        EXPECT_EQ(cp437::to_utf8(title), c.title);
    }
}

// ---- through the running program ------------------------------------------------------------

constexpr const char* LIST_TITLE = "Auswahl einer Zahlung";

class SearchResults : public ::testing::Test {
protected:
    // Block files saved by the program's own save_block.
    void save(const char* file, const std::vector<Hit>& payments) {
        // Hit::block plays no part here; the file name decides which block the payments belong to.
        flow::set(payment_block.block_file_name, file);
        for (std::size_t i = 0; i < payments.size(); ++i) {
            payment_block.slots[i] =
                record(payments[i].name, payments[i].amount, payments[i].purpose, payments[i].kind);
            // The bank name and a second purpose line go into every payment so that a test can
            // check that the view shows the one and not the other.
            flow::set(payment_block.slots[i].bank_name, "Sparkasse");
            flow::set(payment_block.slots[i].purpose[1], "Zeile zwei");
        }
        payment_block.save_index = std::int16_t(int(payments.size()) - 1);
        ASSERT_TRUE(save_block());
    }

    // A fixture member, so the directory exists before a test body saves its files or starts its
    // Session.
    test_support::ProgramDir dir;
};

// Fixes the program's date at 9 March 1995; the block saved from the form in the last test is
// named U3_95_1 accordingly.
headless::Options in_march_95() {
    headless::Options o;
    o.today = platform::Date{9, 3, 1995};
    return o;
}

// Opens the search, types the name and confirms.
Session& search_for(Session& s, const char* name) {
    s.key("Alt+D").type("C");
    // Empties the name field, which may still hold the text of an earlier search in the same
    // session; typing "adler" over a remaining "zander" would search for a mixture. An empty name
    // then searches without a name pattern.
    for (int i = 0; i < 27; ++i) s.key("Del");
    if (*name) s.type(name);
    return s.key("F10");
}

// Two payments are stored but only Adler matches, so the view opens with no list before it, and
// none appears when it closes. The view shows the purpose in full, while a list row would shorten
// it to 17.
TEST_F(SearchResults, OneHitOpensTheViewAtOnce) {
    save("U12_94_2", {{"Adler", "1234,56", "Rech. Nr. 17"}, {"Zander"}});
    Session s(in_march_95());
    search_for(s, "adl")
        .check([] {
            EXPECT_FALSE(screen_shows(LIST_TITLE));
            EXPECT_TRUE(screen_shows("Überweisung vom Dezember 94/2"));
            EXPECT_TRUE(screen_shows("Adler"));
            EXPECT_TRUE(screen_shows("Bonn"));
            EXPECT_TRUE(screen_shows("DM      1234,56"));
            EXPECT_TRUE(screen_shows("Rech. Nr. 17"));
            EXPECT_TRUE(screen_shows("Zeile zwei"));
            EXPECT_FALSE(screen_shows("Sparkasse")) << "no bank name in the view";
            // Made from account 4711 and code 37050198; the BIC from the bank information.
            EXPECT_TRUE(screen_shows(" IBAN  ") && screen_shows("DE20 3705 0198 0000 0047 11"));
            EXPECT_TRUE(screen_shows(" BIC  ") && screen_shows("COLSDE33XXX"));
        })
        .key("Enter")  // does not close the view
        .check([] { EXPECT_TRUE(screen_shows("Überweisung vom Dezember 94/2")); })
        .key("Esc")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows("Überweisung vom"));
            EXPECT_FALSE(screen_shows(LIST_TITLE));
        });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Block order puts Kunzmann of December 1994 first, although that file is saved last. Two Downs
// and Enter open row 2, Kunz; after the view closes, one more Down reaches row 3, so the list
// keeps its position. The view is closed once with F10 and once with a click.
TEST_F(SearchResults, TheListStaysOpenAfterEachView) {
    save("U1_95_1", {{"Kunz", "10,00", "Miete Mai"}, {"Kunze", "20,00", "", {}, KIND_DEBIT}});
    save("U12_94_1", {{"Kunzmann", "300,00", "Rech. Nr. 99"}});
    Session s(in_march_95());
    search_for(s, "kunz")
        .check([] {
            EXPECT_TRUE(screen_shows(LIST_TITLE));
            EXPECT_TRUE(screen_shows("1 Kunzmann  12/94  99         300,00"));
            EXPECT_TRUE(screen_shows("2 Kunz      01/95  Miete Mai   10,00"));
            EXPECT_TRUE(screen_shows("3 Kunze     01/95              20,00-"));
        })
        .key("Down").key("Down").key("Enter")
        .check([] { EXPECT_TRUE(screen_shows("Überweisung vom Januar 95/1")); })
        .key("F10")
        .key(flow::SETTLE)
        .check([] {
            EXPECT_FALSE(screen_shows("Überweisung vom"));
            EXPECT_TRUE(screen_shows(LIST_TITLE));
            EXPECT_TRUE(screen_shows("3 Kunze"));
        })
        .key("Down").key("Enter")
        .check([] {
            EXPECT_TRUE(screen_shows("Lastschrift vom Januar 95/1"));
            // The view shows a debit's amount without the minus of the list row; the word
            // Lastschrift in the title marks it.
            EXPECT_TRUE(screen_shows("DM        20,00"));
        })
        .click(8 * 17 + 117 + 40, 16 * 5 + 309 + 10);  // the view's OK
    test_support::settle(s)
        .check([] { EXPECT_TRUE(screen_shows(LIST_TITLE)); })
        .key("Esc")
        .key(flow::SETTLE)
        .check([] { EXPECT_FALSE(screen_shows(LIST_TITLE)); });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(SearchResults, TooManyAndNone) {
    // 200 + 81 = 281 matches, one more than the 280 that fit.
    save("U1_95_1", std::vector<Hit>(200, Hit{"Kunz"}));
    save("U2_95_1", std::vector<Hit>(81, Hit{"Kunz"}));
    Session s(in_march_95());
    search_for(s, "")
        .check([] {
            EXPECT_TRUE(screen_shows("Suche: zu viele Treffer!"));
            EXPECT_TRUE(screen_shows("Bitte schränken Sie die Suche weiter ein."));
            EXPECT_FALSE(screen_shows(LIST_TITLE));
        })
        .key("Enter")
        .key(flow::SETTLE);
    search_for(s, "zander")
        .check([] {
            EXPECT_TRUE(screen_shows("Keine Zahlungen gefunden."));
            EXPECT_FALSE(screen_shows(LIST_TITLE));
        })
        .key("Enter")
        .key(flow::SETTLE)
        .check([] { EXPECT_FALSE(screen_shows("Keine Zahlungen gefunden.")); });
    EXPECT_EQ(flow::run_all(s), 0);
}

// Saves Adler from the form, then deletes its five letters and types Zander without saving. The
// search must therefore miss zander and still find adler in the file.
TEST_F(SearchResults, TheBlockOnTheFormIsSearchedAsLastSaved) {
    Session s(in_march_95());
    s.check([] {
         flow::fill_slot(0, "Adler");
         flow::show_block(0, 0);
     })
        .key("Alt+D").type("S")  // "Speichern"
        .key(flow::SETTLE)
        .check([&] { EXPECT_TRUE(dir.exists("U3_95_1")); })
        .key("Del").key("Del").key("Del").key("Del").key("Del")
        .type("Zander");  // on the form only
    search_for(s, "zander")
        .check([] { EXPECT_TRUE(screen_shows("Keine Zahlungen gefunden.")); })
        .key("Enter")
        .key(flow::SETTLE);
    // Adler is the only hit, so its view opens directly, and after it closes the slot in
    // payment_block still reads Adler.
    search_for(s, "adler")
        .check([] { EXPECT_TRUE(screen_shows("Überweisung vom März 95/1")); })
        .key("Esc")
        .key(flow::SETTLE)
        .check([] { EXPECT_STREQ(payment_block.slots[0].name, "Adler"); });
    EXPECT_EQ(flow::run_all(s), 0);
}

}  // namespace
