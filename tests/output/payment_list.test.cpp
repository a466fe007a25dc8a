/*
 * Tests the printed payment lists by comparing the printer spool LPT1.PRN with text put together
 * here. The helpers heading, entry and footer build the expected bytes, including the margin that
 * precedes each text sent to the printer. The PaymentList tests fill payment_block and call the
 * print functions directly, queueing keys beforehand where a prompt will want an answer. The
 * PaperPrompts tests instead run the program with scripted keys and count pieces of text in the
 * spool.
 */
#include "output/payment_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "printer_output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/app/flow.h"
#include "tests/output/block_fixture.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using output_test::blanks;
using output_test::left;
using output_test::Payment;
using output_test::set_block;

constexpr std::int16_t CREDIT = KIND_CREDIT;
constexpr std::int16_t DEBIT = KIND_DEBIT;

// A program directory whose printer spool is "LPT1.PRN"; automatic paper feed, 10 cpi.
class PaymentList : public ::testing::Test {
protected:
    // Settings and margin are globals that a test may change, so they are put back here before
    // each one.
    PaymentList() {
        ::unsetenv("ZEP_PRINTER");
        settings = Settings{};
        margin = 0;
    }
    std::string printed() const { return dir.read("LPT1.PRN"); }

    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

// One text as the printer receives it at 10 cpi: six margin blanks first.
std::string sent(const std::string& text) { return blanks(6) + text; }

std::string heading(const char* list) {
    // The margin stands before each text sent, even before a bare line end, so an empty line in
    // the spool is six blanks followed by the line end.
    return sent("\n\r") + sent("  Sparkasse Musterstadt  1234567  Muster GmbH\n\r") +
           sent(std::string("  ") + list + "  DTA-Referenz-Nr:  3950000 1 (" + "März 95/1"_cp + ")\n\r");
}

// The amounts stand right-aligned in the same column whatever the currency.
std::string entry(const char* number, const std::string& text, const std::string& amount,
                  const std::string& purpose0, const std::string& currency = "DM") {
    // Currency and amount share 16 columns, with the blanks between them taking up the difference:
    // DM + 9 + "12,50" and EUR + 8 + "12,50" both make 16. The text before them is padded to 50,
    // which puts the currency at column 55 behind the margin.
    return sent("\n\r") + sent(std::string(number) + " " + left(text, 50) + " " + currency +
                               blanks(16 - currency.size() - amount.size()) + amount + "\n\r") +
           sent("    " + purpose0 + "\n\r") + sent("    " + blanks(27) + "\n\r") +
           sent("    " + blanks(22) + "\n\r");
}

std::string footer(const std::string& total, const std::string& currency = "DM") {
    // The total uses the same columns as the amounts: 4 + 13 + 38 = 55 characters before the
    // currency, then 16. The rule of ten dashes ends at 61 + 10 = 71, the same right edge. The
    // form feed at the end belongs to the footer, so a list that is cancelled does not get it from
    // here.
    return sent(blanks(61) + "----------\n\r") +
           sent("    Gesamtbetrag:" + blanks(38) + currency + blanks(16 - currency.size() - total.size()) + total +
                "\n\r") +
           sent("\x0c\r");
}

void set_title() { output_test::set(payment_block.block_title, "März 95/1"_cp); }

TEST_F(PaymentList, SmallMixedBlockIsPrintedByteForByte) {
    set_block({{CREDIT, "Anna Meier", "10115 Berlin", "100", "10000000", "12,50", 51,
                {"Rechnung 1", "", ""}},
               {DEBIT, "Bert Kunz", "20095 Hamburg", "200", "20000000", "7,05", 5, {"Beitrag", "", ""}},
               {CREDIT, "Carla Roth", "80331 München"_cp, "300", "30000000", "1234,56", 51,
                {"Miete", "", ""}}});
    set_title();
    // The gross amount is in pfennigs and is printed behind the first purpose line, as 1270.00.
    // The other entries show no such amount.
    payment_block.slots[2].gross_amount = 127000.0;  // a cash discount was taken off

    print_payment_lists();

    const std::string expected =
        heading("Gutschriften") +
        entry("  1", "Anna Meier, 10115 Berlin", "12,50", left("Rechnung 1", 27)) +
        entry("  3", "Carla Roth, 80331 München"_cp, "1234,56", left("Miete", 27) + " DM 1270.00") +
        footer("1247.06") +
        heading("Lastschriften") +
        entry("  2", "Bert Kunz, 20095 Hamburg", "7,05", left("Beitrag", 27)) +
        footer("7.05");
    EXPECT_EQ(printed(), expected);
}

TEST_F(PaymentList, EuroListSaysEurInTheSameColumns) {
    sepa_settings.currency = CURRENCY_EURO;
    set_block({{CREDIT, "Carla Roth", "80331 München"_cp, "300", "30000000", "1234,56", 51, {"Miete", "", ""}}});
    set_title();
    payment_block.slots[0].gross_amount = 127000.0;
    print_payment_lists();
    EXPECT_EQ(printed(), heading("Gutschriften") +
                             entry("  1", "Carla Roth, 80331 München"_cp, "1234,56", left("Miete", 27) + " EUR 1270.00",
                                   "EUR") +
                             footer("1234.56", "EUR"));
}

TEST_F(PaymentList, TwelveCreditsTakeTwoPagesOfEleven) {
    std::vector<Payment> payments(12, Payment{CREDIT, "Name", "Ort", "1", "10000000", "1,00"});
    set_block(payments);
    set_title();

    // The result is 1 here and also for a list that has nothing to print, as the test for a
    // missing kind shows.
    EXPECT_EQ(print_payment_list(KIND_CREDIT), 1);

    std::string expected = heading("Gutschriften");
    for (int i = 1; i <= 12; ++i) {
        // Eleven entries fill page one. The twelfth comes after a form feed and three line feeds,
        // and the total counts both pages.
        if (i == 12) expected += sent("\x0c\r") + sent("\n\n\n\r");  // no heading on page two
        // Three digits and the terminator, which is enough for the slot numbers used here.
        char number[4];
        std::snprintf(number, sizeof number, "%3d", i);
        expected += entry(number, "Name, Ort", "1,00", blanks(27));
    }
    expected += footer("12.00");
    EXPECT_EQ(printed(), expected);
}

TEST_F(PaymentList, ListOfAKindThatIsMissingPrintsNothing) {
    set_block({{DEBIT, "Bert Kunz", "20095 Hamburg", "200", "20000000", "7,05", 5}});
    settings.manual_feed = 1;  // a paper prompt would wait here for a key that never comes
    EXPECT_EQ(print_payment_list(KIND_CREDIT), 1);
    EXPECT_EQ(printed(), "");
}

// Single sheets: a prompt before each page. Cancelling the one before the credits' second page
// ends that list where it stands; the debit list still comes with its own prompt.
TEST_F(PaymentList, CancelledPagePromptEndsOnlyItsList) {
    std::vector<Payment> payments(12, Payment{CREDIT, "Name", "Ort", "1", "10000000", "1,00"});
    payments.push_back({DEBIT, "Bert Kunz", "20095 Hamburg", "200", "20000000", "7,05", 5});
    set_block(payments);
    set_title();
    settings.manual_feed = 1;
    // The answers are taken in this order: Enter for the first credit page, Escape for the second
    // and Enter for the debit list.
    for (bios::KeyStroke answer : {bios::KeyStroke{'\r', 0x1C}, bios::KeyStroke{0x1B, 0x01},
                                   bios::KeyStroke{'\r', 0x1C}})
        bios::push_key(answer);

    print_payment_lists();

    std::string expected = heading("Gutschriften");
    for (int i = 1; i <= 11; ++i) {
        char number[4];
        std::snprintf(number, sizeof number, "%3d", i);
        expected += entry(number, "Name, Ort", "1,00", blanks(27));
    }
    // The form feed after page one is sent before the prompt for page two, so it is in the spool
    // although that page is cancelled. The total of the credits is missing, and the debit is
    // number 13 because it follows twelve credits.
    expected += sent("\x0c\r") + heading("Lastschriften") +
                entry(" 13", "Bert Kunz, 20095 Hamburg", "7,05", blanks(27)) + footer("7.05");
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(bios::keys_queued(), 0u) << "three prompts";
}

TEST_F(PaymentList, SlotsBehindSaveIndexAreLeftOut) {
    set_block({{CREDIT, "Anna Meier", "10115 Berlin", "100", "10000000", "12,50"},
               {CREDIT, "Bert Kunz", "20095 Hamburg", "200", "20000000", "7,05"}});
    set_title();
    // save_index is the index of the last slot that counts, so 0 leaves exactly one payment, and
    // the total is 12.50 without the second.
    payment_block.save_index = 0;  // slot 1 is the empty form the user paged onto
    print_payment_list(KIND_CREDIT);
    EXPECT_EQ(printed(), heading("Gutschriften") +
                             entry("  1", "Anna Meier, 10115 Berlin", "12,50", blanks(27)) +
                             footer("12.50"));
}

TEST_F(PaymentList, MarginFollowsThePitch) {
    struct Case {
        std::int16_t pitch;
        std::size_t margin;
    };
    for (Case c : {Case{0, 6}, Case{1, 15}, Case{2, 0}}) {
        // The spool is emptied so that the start compared below belongs to this pitch and not to
        // an earlier one.
        dir.write("LPT1.PRN", "");
        set_block({{CREDIT, "A", "B", "1", "10000000", "1,00"}});
        settings.pitch = c.pitch;
        print_payment_list(KIND_CREDIT);
        // Taking in the line end behind the blanks pins the margin exactly: one blank more or less
        // would shift it.
        EXPECT_EQ(printed().substr(0, c.margin + 2), blanks(c.margin) + "\n\r") << "pitch " << c.pitch;
    }
}

TEST_F(PaymentList, LongestNameAndPlaceKeepTheAmountColumn) {
    // 27 + 2 + 21 = 50, so name, comma and place fill the text column without any padding, and DM,
    // three blanks and the 11 characters of the amount fill the 16 columns behind it.
    const std::string name(27, 'N'), place(21, 'P');
    set_block({{CREDIT, name.c_str(), place.c_str(), "1", "10000000", "99999999,99"}});
    print_payment_list(KIND_CREDIT);
    const std::string line = "  1 " + name + ", " + place + " DM   99999999,99\n\r";
    EXPECT_NE(printed().find(sent(line)), std::string::npos);
}

TEST_F(PaymentList, AmountWithoutCommaEndsTheProgram) {
    set_block({{CREDIT, "A", "B", "1", "10000000", "100"}});
    // The key must be queued before the call, since the box waits for it inside
    // print_payment_list.
    bios::push_key({'\r', 0x1C});  // dismisses the internal-error box
    try {
        print_payment_list(KIND_CREDIT);
        FAIL() << "the list went on";
    } catch (const platform::ProgramExit& e) {
        // The end of the program arrives as an exception, which lets the test look at the exit
        // status and go on.
        EXPECT_EQ(e.status, 255);
    }
}


// Single sheets: the paper prompts in the running program.
class PaperPrompts : public ::testing::Test {
protected:
    // The running program takes its settings from ZEP.ini, so manual feed is written there before
    // the session starts instead of being set in the global.
    PaperPrompts() {
        ::unsetenv("ZEP_PRINTER");
        Settings manual;
        manual.manual_feed = 1;
        dir.write("ZEP.ini", flow::settings_file(manual));
    }
    std::size_t count(const std::string& what) const {
        const std::string spool = dir.read("LPT1.PRN");
        std::size_t n = 0;
        // The search goes on one character behind the last hit, so overlapping matches would count
        // as well.
        for (std::size_t at = spool.find(what); at != std::string::npos; at = spool.find(what, at + 1)) ++n;
        return n;
    }

    test_support::ProgramDir dir;
};

TEST_F(PaperPrompts, EveryPageAsksAndACancelEndsTheList) {
    headless::Session s;
    s.check([] {
         // Twelve payments are one more than a page holds, which is what brings up the second
         // prompt.
         for (int i = 0; i < 12; ++i) flow::fill_slot(i, "Name");
         flow::show_block(11, 0);
     })
        .key("Alt+R")
        .key(flow::SETTLE)
        .check([] { EXPECT_TRUE(test_support::screen_shows("Nach Papierzuführung OK wählen!")); })
        .key("Enter")  // page one
        .check([] { EXPECT_TRUE(test_support::screen_shows("Nach Papierzuführung OK wählen!")); })
        .key("Esc");   // no paper for page two
    EXPECT_EQ(flow::run_all(s), 0);
    // The text is the end of an entry line, so its count is the number of entries printed: eleven,
    // with the twelfth cancelled.
    EXPECT_EQ(count(" DM         10,00\n\r"), 11u) << "page one only";
    EXPECT_EQ(count("\x0c\r"), 1u) << "the page break, no final form feed";
    EXPECT_EQ(count("Gesamtbetrag"), 0u);
}

TEST_F(PaperPrompts, TheDebitListAsksAgainAfterTheCreditListWasCancelled) {
    headless::Session s;
    s.check([] {
         flow::fill_slot(0, "Anna", KIND_CREDIT);
         flow::fill_slot(1, "Bert", KIND_DEBIT);
         flow::show_block(1, 0);
     })
        .key("Alt+R")
        .key(flow::SETTLE)
        .key("Esc")    // the credit list
        .check([] { EXPECT_TRUE(test_support::screen_shows("Nach Papierzuführung OK wählen!")); })
        .key("Enter");  // the debit list
    EXPECT_EQ(flow::run_all(s), 0);
    // The prompt comes before the heading, so cancelling the first page leaves no trace of the
    // credit list in the spool.
    EXPECT_EQ(count("Gutschriften"), 0u);
    EXPECT_EQ(count("Lastschriften"), 1u);
    EXPECT_EQ(count("Bert"), 1u);
}

}  // namespace
