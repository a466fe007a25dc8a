/*
 * Checks the slips that accompany a payment file, both by printing them from given totals and by
 * writing a whole file and reading the spool afterwards. On the full path the writer sums the
 * payment block, completes the file, then hands totals and file date to the slip printing, which
 * sets the margin from the pitch and may ask for paper before each slip. The tests cut the spool
 * at its form feeds to count slips and compare their order and contents. Settings, margin and
 * payment block are shared globals, so they must be set before the writer is called.
 */
#include "output/slip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "output/dtaus_writer.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/printer.h"
#include "platform/graphics/graphics.h"
#include "platform/platform_test_seam.h"
#include "printer_output/printer_output.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/output/block_fixture.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using output_test::Payment;
using output_test::set_block;

// A credit slip as the printer gets it with pitch 1 (18 blanks before every text), written out
// by hand from the slip's table for 5 payments of 1234.56 DM in all.
std::string hand_written_credit_slip() {
    // Each entry is one print call and so gets its own margin, even the opening line feeds and the
    // closing form feed. The carriage return at the end of each brings the next margin back to the
    // first column.
    const char* texts[] = {
        "\n\n\n\n\n\n\n\n\n\n" "\n\n\n\n\n\n\n" "\r",  // 10 + 7 line feeds
        "            Disketten-Begleitzettel vom 09.03.95\n\r",
        "              Datei DTAUS1.TXT für Gutschriften\n\n\r",
        "              Auftrag an Sparkasse Musterstadt\n\r",
        "____________________________________________________________\n\n\r",
        "Disketten - Nr.                                            1\n\n\r",
        "Summe  Datensätze C DM:                              1234.56\n\r",
        "Anzahl Datensätze C:                                       5\n\n\r",
        "Summe Kontonummern                                     12345\n\r",
        "Summe Bankleitzahl                                 300250505\n\n\r",
        "Bankleitzahl Absenderbank                           37050198\n\r",
        "Kontonummer  Absender                                1234567\n\n\r",
        "Absendername: Muster GmbH\n\r",
        "              Hauptstraße 1\n\r",
        "              12345 Musterstadt\n\n\n\n\r",
        "______________________________________\n\r",
        "            Unterschrift\n\r",
        "\x0c\r",
    };
    std::string slip;
    for (const char* t : texts) slip += std::string(18, ' ') + cp437::from_utf8(t);
    return slip;
}

// Takes the totals as the zero-padded digit texts the file carries. The amount has no decimal
// point: "0000000123456" is printed as 1234.56, and "0000005" as 5.
ControlTotalTexts totals(const char* count, const char* amount, const char* accounts,
                         const char* bank_codes) {
    ControlTotalTexts t{};
    output_test::set(t.count, count);
    output_test::set(t.amount_sum, amount);
    output_test::set(t.account_sum, accounts);
    output_test::set(t.bank_code_sum, bank_codes);
    return t;
}

// The slips of a spool, each up to and including its form feed and carriage return.
std::vector<std::string> slips_of(const std::string& spool) {
    std::vector<std::string> slips;
    std::size_t start = 0;
    // The step skips both the form feed and its return, so the next slip starts cleanly. Text
    // after the last form feed is dropped: "a\f\rb" yields one slip, so a slip broken off midway
    // is not counted.
    for (std::size_t ff; (ff = spool.find("\x0c\r", start)) != std::string::npos; start = ff + 2)
        slips.push_back(spool.substr(start, ff + 2 - start));
    return slips;
}

class Slip : public ::testing::Test {
protected:
    Slip() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_PRINTER");
        bios::printer_reset();
        // Stands in for the diskette in drive A; the writer puts dtaus1.txt here.
        std::filesystem::create_directory(dir.file("A"));
        settings = Settings{};
        // Starting from 0 shows that a margin found later was set by the slip printing itself.
        margin = 0;
    }

    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_F(Slip, WholeCreditSlipWithPitch1) {
    test_support::NullHost host;
    output_test::set_originator();
    settings.pitch = 1;
    DtausContents contents;
    // Only the credit side is marked present, so exactly one slip is due and the debit totals can
    // stay empty.
    contents.has_credits = true;
    contents.credits = totals("0000005", "0000000123456", "00000000000012345", "00000000300250505");
    // The date comes in as DDMMYY and is printed as 09.03.95.
    ASSERT_EQ(print_transfer_slips(contents, "090395"), 1);  // the file's date
    EXPECT_EQ(margin, 18);
    EXPECT_EQ(dir.read("LPT1.PRN"), hand_written_credit_slip());
}

TEST_F(Slip, MarginFollowsThePitch) {
    EXPECT_EQ(slip_margin(0), 11);
    EXPECT_EQ(slip_margin(1), 18);
    // Pitches other than 0 and 1 get no margin, on either side of the range.
    EXPECT_EQ(slip_margin(2), 0);
    EXPECT_EQ(slip_margin(-1), 0);
}

// The writer hands the E record texts on: 5 credits of 1234,56 DM in all.
TEST_F(Slip, WriterPrintsTheControlTotalsOfTheFile) {
    test_support::NullHost host;
    // The amounts add up to 1234.56, the accounts to 12000 + 300 + 40 + 5 + 0 = 12345 and the bank
    // codes to 100250505. The addends fill different digits, so a payment left out shows in the
    // sums.
    set_block({{KIND_CREDIT, "A", "B", "12000", "20000000", "1000,00"},
               {KIND_CREDIT, "A", "B", "300", "50000", "200,00"},
               {KIND_CREDIT, "A", "B", "40", "200000", "34,00"},
               {KIND_CREDIT, "A", "B", "5", "505", "0,50"},
               {KIND_CREDIT, "A", "B", "0", "80000000", "0,06"}});
    write_dtaus_file();
    std::vector<std::string> slips = slips_of(dir.read("LPT1.PRN"));
    ASSERT_EQ(slips.size(), 1u);
    // The default pitch 0 gives a margin of 11.
    const std::string m(11, ' ');
    EXPECT_NE(slips[0].find(m + "Summe  Datensätze C DM:                        "_cp +
                            "      1234.56\n\r"),
              std::string::npos);
    EXPECT_NE(slips[0].find(m + "Anzahl Datensätze C:                                 "_cp +
                            "      5\n\n\r"),
              std::string::npos);
    // The blanks in front belong to the match: they rule out a longer number that merely ends in
    // these digits.
    EXPECT_NE(slips[0].find("            12345\n\r"), std::string::npos);
    EXPECT_NE(slips[0].find("        100250505\n\n\r"), std::string::npos);
}

// In euro the slip names the currency and sums the euro amounts.
TEST_F(Slip, EuroFileSlipSaysEur) {
    test_support::NullHost host;
    sepa_settings.currency = CURRENCY_EURO;
    // 1000.00 + 234.56 gives the same 1234.56 as the DM test, so only the currency name differs in
    // the amount line.
    set_block({{KIND_CREDIT, "A", "B", "12000", "20000000", "1000,00"},
               {KIND_CREDIT, "A", "B", "300", "50000", "234,56"}});
    write_dtaus_file();
    const std::vector<std::string> slips = slips_of(dir.read("LPT1.PRN"));
    ASSERT_EQ(slips.size(), 1u);
    const std::string m(11, ' ');
    EXPECT_NE(slips[0].find(m + "Summe  Datensätze C EUR:                       "_cp + "      1234.56\n\r"),
              std::string::npos)
        << slips[0];
    // Searching the whole slip also catches a DM left in some other line.
    EXPECT_EQ(slips[0].find(" DM"), std::string::npos);
}

TEST_F(Slip, MixedBlockWithDuplicatePrintsFourSlipsInOrder) {
    test_support::NullHost host;
    settings.duplicate = 1;
    // The block starts with a debit, so the order of the slips cannot simply follow the order of
    // the payments: credits come first, each slip directly followed by its duplicate.
    set_block({{KIND_DEBIT, "A", "B", "1", "1", "2,00", 5},
               {KIND_CREDIT, "C", "D", "2", "2", "1,00"},
               {KIND_DEBIT, "E", "F", "3", "3", "3,00", 5}});
    write_dtaus_file();
    std::vector<std::string> slips = slips_of(dir.read("LPT1.PRN"));
    ASSERT_EQ(slips.size(), 4u);
    // Debit slips use this same label; only the number tells the one credit from the two debits.
    const std::string count_line = "Anzahl Datensätze C:                                 "_cp;
    struct Expect {
        const char* file;
        bool duplicate;
        const char* count;
    } order[] = {{"Gutschriften", false, "      1\n\n\r"},
                 {"Gutschriften", true, "      1\n\n\r"},
                 {"Lastschriften", false, "      2\n\n\r"},
                 {"Lastschriften", true, "      2\n\n\r"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(slips[i].find(order[i].file), std::string::npos) << "slip " << i;
        // Compares both ways, so an original wrongly marked as a duplicate fails as well.
        EXPECT_EQ(slips[i].find("(Duplikat)") != std::string::npos, order[i].duplicate) << "slip " << i;
        EXPECT_NE(slips[i].find(count_line + order[i].count), std::string::npos) << "slip " << i;
    }
}

// The slip carries the file's date, also when the paper prompt is answered after midnight.
TEST_F(Slip, DateIsTheFilesAfterMidnightToo) {
    // Moves the clock to 10 March as soon as the program polls the host, which here happens while
    // it waits at the paper prompt. The file has its date by then.
    struct MidnightHost : test_support::NullHost {
        void poll(bool wait) override {
            NullHost::poll(wait);
            date = {10, 3, 1995};
        }
    } host;
    set_block({{KIND_CREDIT, "A", "B", "1", "1", "1,00"}});
    settings.manual_feed = 1;
    // The Enter key is queued beforehand, because nobody can answer the prompt once the writer is
    // running.
    bios::push_key({'\r', 0x1C});  // the paper is in
    write_dtaus_file();
    // The file date takes six bytes from offset 50 of the first record. File and slip must agree
    // on the 9th although the host already says the 10th.
    EXPECT_EQ(dir.read("A/dtaus1.txt").substr(50, 6), "090395");
    EXPECT_NE(dir.read("LPT1.PRN").find("Disketten-Begleitzettel vom 09.03.95\n\r"), std::string::npos);
}

// With single sheets the paper prompt comes before every slip, duplicates included; cancelling it
// ends all printing.
TEST_F(Slip, PaperPromptBeforeEverySlip) {
    set_block({{KIND_CREDIT, "A", "B", "1", "1", "1,00"}, {KIND_DEBIT, "C", "D", "2", "2", "2,00", 5}});
    settings.manual_feed = 1;
    settings.duplicate = 1;
    headless::Session session;
    std::vector<std::size_t> printed_at_prompt;
    // Records how many complete slips the spool holds each time the prompt is up, which proves
    // that the prompt comes before its slip and not after it.
    auto prompt = [&] {
        EXPECT_TRUE(test_support::screen_shows("Nach Papierzuführung OK wählen!"));
        printed_at_prompt.push_back(slips_of(dir.read("LPT1.PRN")).size());
    };
    session.check(prompt).key("Enter");
    test_support::settle(session).check(prompt).key("Enter");
    // The third prompt belongs to the debit slip. Esc here also drops its duplicate, so no fourth
    // prompt comes.
    test_support::settle(session).check(prompt).key("Esc");
    test_support::settle(session).run([] {
        gfx::init_graph();
        write_dtaus_file();
        return 0;
    });
    EXPECT_EQ(printed_at_prompt, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(slips_of(dir.read("LPT1.PRN")).size(), 2u) << "the debit slip was cancelled";
    // Cancelling the paper only costs slips; the payment file was already written when the first
    // prompt appeared.
    EXPECT_TRUE(dir.exists("A/dtaus1.txt")) << "the file is complete before the slips";
}

}  // namespace
