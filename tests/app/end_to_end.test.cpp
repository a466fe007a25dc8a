// A whole session with zep-headless on a fresh program directory (tests/scripts/end_to_end.zep):
// two credits and a debit typed in, sorted, the lists printed, the diskette written, the block
// saved. Then the files are checked: "dtaus1.txt" through the OBanToo parser, the printer spool
// line by line, the block file and the payee file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "output/dtaus_readback.h"
#include "platform/cp437.h"
#include "tests/support/program_dir.h"
#include "tests/support/record_text.h"
#include "tests/support/shell_command.h"

namespace {

using test_support::blanks;
using test_support::left;

// One fixed-width text field, NUL-filled. Padding is counted after the conversion to CP437, where
// "ß" is one byte: "Hauptstraße 1" gives 13 bytes and 15 NULs in a field of 28. The converted text
// must not be longer than size, because the subtraction is unsigned.
std::string field(const char* utf8, std::size_t size) {
    std::string text = cp437::from_utf8(utf8);
    return text + std::string(size - text.size(), '\0');
}

// The default originator: a fixture until the master-data editor can set it.
std::string default_originator_file() {
    // Nine header bytes, then one record of 4 * 28 + 9 + 11 = 132 bytes, 141 in all. The order and
    // the widths of the fields are the file format, so a changed width shifts everything behind
    // it.
    return std::string("\xFF\xFFZEP 5.0") + field("Muster GmbH", 28) + field("Hauptstraße 1", 28) +
           field("12345 Musterstadt", 28) + field("Sparkasse Musterstadt", 28) +
           field("37050198", 9) + field("1234567", 11);
}

// Each test gets its own fixture object and with it a full run of the session, so a test may
// change or add files without disturbing the others.
class EndToEnd : public ::testing::Test {
protected:
    // The variables are removed before the program starts because it inherits this environment;
    // drives or a printer set on the developer's machine would otherwise reach the session.
    void SetUp() override {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        ::unsetenv("ZEP_PRINTER");
        std::filesystem::create_directory(dir.file("A"));
        dir.write("OAuftrag.DTB", default_originator_file());
        int status = 0;
        // The fixed date makes the results repeatable: it comes back as 09.03.95 on the slips and
        // as 090395 in the diskette comparison. Error output is merged in, so a failed run
        // explains itself.
        output = test_support::run_command(test_support::built_program_dir() + "/zep-headless --today 1995-03-09 " +
                         ZEP_SOURCE_DIR + "/tests/scripts/end_to_end.zep 2>&1",
                     status);
        // A fatal failure here keeps the test body from running on the files of a broken session.
        ASSERT_EQ(status, 0) << output;
    }

    test_support::ProgramDir dir;
    std::string output;
};

TEST_F(EndToEnd, ScreensOnTheWay) {
    // The text is searched for as UTF-8, without conversion: the saved screens are UTF-8, unlike
    // the printer spool, which is CP437.
    auto shows = [&](const char* file, const char* text) {
        return dir.read(file).find(text) != std::string::npos;
    };
    EXPECT_TRUE(shows("diskette_prompt.txt", "Diskette für Kreditinstitut einlegen!"));
    EXPECT_TRUE(shows("quit_question.txt", "Hiermit beenden Sie ZEP!"));
    EXPECT_TRUE(shows("entered.txt", "Datei  Bearbeiten  Stammdaten  Optionen  Ende"));
}

TEST_F(EndToEnd, TheListsOnThePrinter) {
    const std::string spool = dir.read("LPT1.PRN");
    // Every piece sent to the printer starts with the left margin of six blanks, even one that
    // holds just a line end or the form feed.
    auto sent = [](const std::string& text) { return blanks(6) + text; };
    // Five lines for one payment: a blank one, the payment, its purpose and two empty purpose
    // lines. The amount is right-aligned in 14 columns, so "1234,56" gets 7 blanks before it.
    auto entry = [&](const char* number, const char* text, const char* amount, const char* purpose) {
        std::string a = amount;
        return sent("\n\r") +
               sent(std::string(number) + " " + left(cp437::from_utf8(text), 50) + " DM" +
                    blanks(14 - a.size()) + a + "\n\r") +
               sent("    " + left(cp437::from_utf8(purpose), 27) + "\n\r") +
               sent("    " + blanks(27) + "\n\r") + sent("    " + blanks(22) + "\n\r");
    };
    auto heading = [&](const char* list) {
        return sent("\n\r") + sent("  Sparkasse Musterstadt  1234567  Muster GmbH\n\r") +
               sent(std::string("  ") + list + "  DTA-Referenz-Nr: 0395000001 (" +
                    cp437::from_utf8("März 95/1") + ")\n\r");
    };
    // The total ends in the same column as the amounts: 17 + 38 + 2 + 14 = 71 here, 3 + 1 + 50 + 3
    // + 14 = 71 in an entry. It is printed with a point, while the entries keep the comma.
    auto footer = [&](const std::string& total) {
        return sent(blanks(61) + "----------\n\r") +
               sent("    Gesamtbetrag:" + blanks(38) + "DM" + blanks(14 - total.size()) + total + "\n\r") +
               sent("\x0c\r");
    };
    // Sorted: Adler before Zander, the debit after the credits; numbers are slot positions.
    const std::string lists =
        heading("Gutschriften") + entry("  1", "Adler KG, 10115 Berlin", "1234,56", "Miete März") +
        entry("  2", "Zander GmbH, 80331 München", "250,00", "Rechnung 17") + footer("1484.56") +
        heading("Lastschriften") + entry("  3", "Meier Hans, 50667 Köln", "75,50", "Beitrag 1995") +
        footer("75.50");
    ASSERT_GE(spool.size(), lists.size());
    // Just the beginning is compared, since the slips follow in the same spool.
    EXPECT_EQ(spool.substr(0, lists.size()), lists);
}

TEST_F(EndToEnd, TheSlipsOnThePrinter) {
    const std::string spool = dir.read("LPT1.PRN");
    const std::string margin = blanks(11);  // 10 cpi
    // The control sums can be followed by hand: for the credits 12345678 + 4711 = 12350389 and
    // 10000000 + 60050101 = 70050101. The single debit has its own account number and bank code as
    // sums.
    std::vector<std::string> lines = {
        "            Disketten-Begleitzettel vom 09.03.95\n\r",
        "              Datei DTAUS1.TXT für Gutschriften\n\n\r",
        "             Datei DTAUS1.TXT für Lastschriften\n\n\r",
        blanks((60 - 32) / 2) + "Auftrag an Sparkasse Musterstadt\n\r",
        "Summe  Datensätze C DM:                              1484.56\n\r",
        "Anzahl Datensätze C:                                       2\n\n\r",
        "Summe Kontonummern                                  12350389\n\r",
        "Summe Bankleitzahl                                  70050101\n\n\r",
        "Summe  Datensätze C DM:                                75.50\n\r",
        "Anzahl Datensätze C:                                       1\n\n\r",
        "Summe Kontonummern                                  99887766\n\r",
        "Summe Bankleitzahl                                  37050198\n\n\r",
        "Absendername: Muster GmbH\n\r",
    };
    // Each line is looked for anywhere in the spool, so this loop checks text and margin but not
    // the order of the lines.
    for (const std::string& line : lines)
        EXPECT_NE(spool.find(margin + cp437::from_utf8(line)), std::string::npos) << line;
    std::size_t form_feeds = 0;
    for (char c : spool) form_feeds += c == '\x0c';
    EXPECT_EQ(form_feeds, 4u) << "two lists, two slips, no duplicates";
}

TEST_F(EndToEnd, TheBlockFileHoldsTheSortedPayments) {
    const std::string block = dir.read("U3_95_1");
    constexpr std::size_t FIXED = 158, RECORD = 234;
    // Checked before the records are cut out, as substr throws when it starts behind the end.
    // Three payments give 158 + 3 * 234 = 860 bytes.
    ASSERT_EQ(block.size(), FIXED + 3 * RECORD);
    const char* names[] = {"Adler KG", "Zander GmbH", "Meier Hans"};
    const char* amounts[] = {"1234,56", "250,00", "75,50"};
    // The banks' names were filled in from the list on leaving the bank-code field.
    const char* banks[] = {"BBk Berlin", "LBBW/BW-Bank Stuttgart", "Sparkasse KölnBonn"};
    // Texts in a record end at a NUL, so each is read as a C string from its offset; the amount is
    // stored as text, comma included.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string record = block.substr(FIXED + i * RECORD, RECORD);
        EXPECT_EQ(std::string(record.c_str()), names[i]);
        EXPECT_EQ(std::string(record.c_str() + 104), amounts[i]);
        EXPECT_EQ(std::string(record.c_str() + 76), cp437::from_utf8(banks[i]));
        EXPECT_EQ(record[230], i < 2 ? 0 : 1) << "kind";
    }
    // The three payees went into the master data on the way, in name order.
    const std::string payees = dir.read("Empfang.DTB");
    // Header, 16-bit count and three records: the names start at 11, 143 and 275. Meier stands
    // before Zander here, although the debit comes last in the block.
    ASSERT_EQ(payees.size(), 9u + 2u + 3u * 132u);
    EXPECT_EQ(std::string(payees.c_str() + 11), "Adler KG");
    EXPECT_EQ(std::string(payees.c_str() + 11 + 132), "Meier Hans");
    EXPECT_EQ(std::string(payees.c_str() + 11 + 264), "Zander GmbH");
}

// What the diskette holds reads back as the block that was saved: every payment, the originator,
// the reference number, the date and the control totals.
TEST_F(EndToEnd, TheDisketteReadsBackAsTheSavedBlock) {
    const std::string block = dir.read("U3_95_1");
    ASSERT_GE(block.size(), sizeof(BlockFileHead));
    BlockFileHead head;
    std::memcpy(&head, block.data(), sizeof head);
    // last_index is the index of the last payment, not a count: 2 means three records. The size
    // must match exactly before the rest is copied into the slots.
    ASSERT_EQ(block.size(), sizeof head + std::size_t(head.last_index + 1) * sizeof(PaymentRecord));
    // The session ran in another process, so this process's payment_block has to be filled from
    // the saved file before the comparison can use it.
    payment_block.originator = head.originator;
    std::memcpy(payment_block.slots, block.data() + sizeof head, block.size() - sizeof head);
    test_support::set(payment_block.reference_number, "0395000001");

    const std::string file = dir.read("A/dtaus1.txt");
    // data points into file, which must stay unchanged until the second comparison is done.
    const auto* data = reinterpret_cast<const unsigned char*>(file.data());
    EXPECT_EQ(compare_with_block(data, file.size(), head.last_index, "090395").kind, READBACK_SAME);
    // And the comparison does see a difference: the block with one account number changed.
    payment_block.slots[2].account_number[0] = '8';
    const ReadBackFinding changed = compare_with_block(data, file.size(), head.last_index, "090395");
    EXPECT_EQ(changed.kind, READBACK_PAYMENT);
    EXPECT_EQ(changed.slot, 2);
}

TEST_F(EndToEnd, TheDiskettePassesTheOBanTooParser) {
#ifndef ZEP_JAVA
    // Without Java the test is skipped, but with Java and no parser it fails, so an incomplete
    // installation does not go unnoticed.
    GTEST_SKIP() << "no Java runtime: the third-party DTAUS parser cannot run";
#elif defined(ZEP_OBANTOO_MISSING)
    FAIL() << "the OBanToo parser (/usr/share/java/obantoo-bin.jar) is not installed";
#else
    std::string file = dir.read("A/dtaus1.txt");
    // Two logical files with an A and an E record of 128 bytes each, and three C records of 384:
    // 512 + 1152 = 1664 bytes.
    ASSERT_EQ(file.size(), 2u * 256u + 3u * 384u);
    // The parser reads amounts only from the euro fields: hand it a copy with our DM amounts
    // there (C positions 51-61 and 80-90, E 18-30 and 65-77); the originals must be zero.
    auto swap = [&](std::size_t record, std::size_t a, std::size_t b, std::size_t n) {
        std::string first = file.substr(record + a - 1, n);
        file.replace(record + a - 1, n, file.substr(record + b - 1, n));
        file.replace(record + b - 1, n, first);
    };
    // at walks over the records: the credits' C records start at 128 and 512, their E at 896, the
    // second A at 1024, the debit at 1152 and the last E at 1536.
    std::size_t at = 0;
    for (int c_records : {2, 1}) {
        at += 128;
        for (int i = 0; i < c_records; ++i, at += 384) {
            // The zero check must come before the swap, which puts the DM amount into this field.
            EXPECT_EQ(file.substr(at + 79, 11), "00000000000");
            swap(at, 51, 80, 11);
        }
        EXPECT_EQ(file.substr(at + 64, 13), "0000000000000");
        swap(at, 18, 65, 13);
        at += 128;
    }
    dir.write("swapped.txt", file);
    int status = 0;
    std::string parsed = test_support::run_command(std::string(ZEP_JAVA) + " -cp '" + ZEP_OBANTOO_CLASSPATH +
                                 "' DtausCheck '" + dir.file("swapped.txt") + "' 2>&1",
                             status);
    ASSERT_EQ(status, 0) << parsed;
    std::vector<std::string> records;
    std::istringstream in(parsed);
    // Other output of the Java run, error text included, is passed over; the length test makes
    // sure both characters looked at exist.
    for (std::string line; std::getline(in, line);)
        if (line.size() > 1 && line[1] == '|' && std::string("ACE").find(line[0]) != std::string::npos)
            records.push_back(line);
    // Amounts are in pfennigs, so 1234,56 reads 123456, and names are in capitals. A C line gives
    // the bank code before the account number, an E line the account sum before the bank code sum.
    const std::vector<std::string> expected = {
        "A|GK|37050198|1234567|MUSTER GMBH",
        "C|51000|123456|10000000|12345678|ADLER KG",
        "C|51000|25000|60050101|4711|ZANDER GMBH",
        "E|2|148456|12350389|70050101",
        "A|LK|37050198|1234567|MUSTER GMBH",
        "C|5000|7550|37050198|99887766|MEIER HANS",
        "E|1|7550|99887766|37050198",
    };
    EXPECT_EQ(records, expected) << parsed;
#endif
}

}  // namespace
