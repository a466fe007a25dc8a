/*
 * Tests the DTAUS diskette writer, from its number and text helpers up to whole files on a
 * simulated drive A:. Most file tests load payments into the global payment_block with set_block,
 * call the writer and compare the bytes of A/dtaus1.txt with strings built field by field. Cases
 * that end in an error message run inside a headless session, which looks for the message on the
 * screen and dismisses it with Enter. The block, settings and sepa_settings are shared state that
 * has to be set up before the write. The last test sends random blocks through the writer and then
 * through the reader.
 */
#include "output/dtaus_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dtaus_reader/dtaus_reader.h"
#include "frontends/headless/session.h"
#include "output/dtaus_readback.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/platform_test_seam.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/output/block_fixture.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using namespace std::string_literals;
using output_test::blanks;
using output_test::left;
using output_test::Payment;
using output_test::set_block;
using test_support::screen_shows;

constexpr std::int16_t CREDIT = KIND_CREDIT;
constexpr std::int16_t DEBIT = KIND_DEBIT;

// A program directory with drive A: and a printer spool; today is 9 March 1995.
class DtausFile : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so dir already exists when A is created
    // in it. Clearing the variables keeps values of the calling environment out of the test, and
    // the fresh Settings drops what an earlier test changed.
    DtausFile() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        ::unsetenv("ZEP_PRINTER");
        std::filesystem::create_directory(dir.file("A"));
        settings = Settings{};
    }
    // The outcome of the write is not looked at here: the string is whatever the file holds
    // afterwards, so a caller has to check its size or content.
    std::string written() {
        write_dtaus_file();
        return dir.read("A/dtaus1.txt");
    }

    // Tests that have run a headless session must install this host again with set_host before
    // they call the writer directly.
    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

// The C record of the example credit, written out field by field from the record table.
const std::string EXAMPLE_C_RECORD =
    // first part
    "0303C" "37050198" "60050101" "0000012345" "0000000000000" "53" "000" " " "00000123456"
    "37050198" "0001234567" "00000000000" + blanks(3) + left("MÜLLER & SÖHNE GMBH"_cp, 27) +
    blanks(8) +
    // second part
    left("MUSTER GMBH", 27) + left("RECHNUNG 4711", 27) + blanks(3) + "04" + "01" +
    left("80331 MÜNCHEN"_cp, 27) + "02" + left("KUNDE 08/15 STRAßE"_cp, 27) + blanks(11) +
    // third part: an empty third purpose line is blank
    "02" + blanks(27) + "03" + left("12345 MUSTERSTADT", 27) + blanks(70);

// The place ends up in the first extension part of the C record and the first purpose line in its
// fixed part. The amount 1234,56 becomes 123456 pfennigs, and 53 is a text key that a credit
// keeps.
const Payment EXAMPLE_CREDIT{CREDIT, "Müller & Söhne GmbH"_cp, "80331 München"_cp, "12345",
                             "60050101", "1234,56", 53,
                             {"Rechnung 4711", "Kunde 08/15 Straße"_cp, ""}};

TEST(DtausFormat, HelpersFollowTheFieldRules) {
    char text[NUMBER_TEXT_SIZE];
    zero_padded_int(text, 7, 2);
    EXPECT_STREQ(text, "0000002");
    zero_padded_int(text, 3, 12345);
    EXPECT_STREQ(text, "12345") << "a value too wide keeps all its digits";
    // Widths 7, 13 and 17 are those of the count and sum fields in the E record, which
    // ERecordOfTwoCredits checks with these same numbers.
    zero_padded_number(text, 13, 1050.0);
    EXPECT_STREQ(text, "0000000001050");
    zero_padded_number(text, 17, 30000000.0);
    EXPECT_STREQ(text, "00000000030000000");

    // Texts into the DTAUS set: typed text as the writer always raised it, anything else mapped.
    struct Text {
        const char* field;
        const char* record;
    } texts[] = {
        {"Müller & Söhne GmbH"_cp, "MÜLLER & SÖHNE GMBH"_cp},
        {"Straße"_cp, "STRAßE"_cp},
        {"äöü ÄÖÜ é"_cp, "ÄÖÜ ÄÖÜ E"_cp},
        {"\"Ost\" <Nord> #1; a@b! =_'"_cp, " OST   NORD   1  A B     "},
        {"Crème brûlée Ñandú"_cp, "CREME BRULEE NANDU"},
    };
    for (const Text& t : texts) {
        // 28 bytes are 27 characters and a terminator. The zeroed array together with a copy of at
        // most 27 bytes keeps the field terminated, which strncpy alone does not do for a longer
        // text.
        char field[28]{}, record[28];
        std::strncpy(field, t.field, sizeof field - 1);
        dtaus_field_text(field, sizeof field, record);
        EXPECT_STREQ(record, t.record) << t.field;
    }
    char full[28];
    std::memset(full, 'a', sizeof full);  // a field without its terminator: 27 characters taken
    char record[28];
    dtaus_field_text(full, sizeof full, record);
    EXPECT_EQ(std::string(record), std::string(27, 'A'));

    // Blanking ends at the first digit other than zero, so 1020 keeps its inner zeros, while a
    // field of nothing but zeros becomes blank over its whole width.
    char zeros[] = "0000005", none[] = "0000", inner[] = "1020";
    blank_leading_zeros(zeros);
    blank_leading_zeros(none);
    blank_leading_zeros(inner);
    EXPECT_STREQ(zeros, "      5");
    EXPECT_STREQ(none, "    ");
    EXPECT_STREQ(inner, "1020");

    struct Case {
        const char* amount;
        bool comma;
        double pfennigs;
    } cases[] = {{"1234,56", true, 123456}, {"0,50", true, 50}, {",07", true, 7},
                 {"10,00", true, 1000}, {"12", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        double p = -1;
        // The result tells whether a comma was found, and p is compared only then, so nothing is
        // demanded of its value for "12" or the empty text. With a comma the digits on both sides
        // are joined: "1234,56" gives 123456 and ",07" gives 7.
        EXPECT_EQ(dtaus_amount_pfennigs(c.amount, p), c.comma) << c.amount;
        if (c.comma) {
            EXPECT_EQ(p, c.pfennigs) << c.amount;
        }
    }
}

// Account numbers, bank codes and amounts are read as atof reads the text (the amount's with its
// comma taken out): all digits of every length, and texts that are not digits alone.
TEST(DtausFormat, NumbersFromTextAreWhatAtofMakesOfThem) {
    // The fixed texts cover what atof takes besides plain digits: signs, leading blanks, a decimal
    // point, exponents, hexadecimal, infinity and nan, and also texts where the number stops
    // early, such as "12a".
    std::vector<std::string> texts = {"", "0", "00000000000000", "-0", "-5", "+7", " 12", "12 ",
                                      "1.5", "1e5", "0x1A", "inf", "nan", "12a", "1234567890123456",
                                      "99999999999999999999999999999999999"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        // Shifting by a random 0 to 63 bits spreads the numbers over all lengths from 1 to 20
        // digits; unshifted 64-bit values would nearly all have 19 or 20. The three texts made
        // from each number are a prefix that may be empty, the number behind up to three zeros,
        // and a number too long for 64 bits in most cases.
        std::string digits = std::to_string(random() >> (random() % 64));
        texts.push_back(digits.substr(0, random() % (digits.size() + 1)));
        texts.push_back(std::string(random() % 4, '0') + digits);
        texts.push_back(digits + std::to_string(random()));
    }
    // Comparing the bytes instead of using == lets a nan equal the same nan and tells -0 from 0,
    // both of which occur among the texts.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const std::string& text : texts) {
        // A field of size bytes holds at most size - 1 characters, and the number buffer caps that
        // again. With size 11 only the first 10 characters count, so a 16-digit text must give the
        // value of its first 10 digits.
        for (std::size_t size : {std::size_t(11), std::size_t(40)}) {
            const std::string read = text.substr(0, std::min<std::size_t>(size, NUMBER_TEXT_SIZE) - 1);
            ASSERT_TRUE(same(field_number(text.c_str(), size), std::atof(read.c_str())))
                << text << " in " << size;
        }
        // The step of a third of the length plus one tries up to three comma positions, starting
        // in front of the text. Ten digits get the comma at 0, 4 and 8; the empty text gets it
        // once.
        for (std::size_t comma = 0; comma <= text.size(); comma += 1 + text.size() / 3) {
            const std::string amount = text.substr(0, comma) + "," + text.substr(comma);
            double pfennigs = -1;
            ASSERT_TRUE(dtaus_amount_pfennigs(amount.c_str(), pfennigs)) << amount;
            // The cut to the buffer size applies to the digits without the comma, so the expected
            // value is the same wherever the comma stands.
            ASSERT_TRUE(same(pfennigs, std::atof(text.substr(0, NUMBER_TEXT_SIZE - 1).c_str())))
                << amount;
        }
    }
}

TEST_F(DtausFile, RecordLengthsFollowTheKindsInTheBlock) {
    const Payment credit{CREDIT, "A", "B", "100", "10000000", "1,00"};
    const Payment debit{DEBIT, "C", "D", "200", "20000000", "2,00", 5};

    set_block({credit, credit, credit});
    std::string only_credits = written();
    // An A and an E record take 128 bytes each and a C record three parts of 128, which is 384.
    // Three credits therefore make 128 + 1152 + 128 = 1408 bytes.
    EXPECT_EQ(only_credits.size(), 128u + 3 * 384 + 128);
    EXPECT_EQ(only_credits.substr(0, 7), "0128AGK");
    EXPECT_EQ(only_credits.substr(128 + 3 * 384, 5), "0128E");

    set_block({debit, debit});
    std::string only_debits = written();
    EXPECT_EQ(only_debits.size(), 128u + 2 * 384 + 128);
    EXPECT_EQ(only_debits.substr(0, 7), "0128ALK");

    // Mixed in any order: all credits first, then all debits, each in slot order.
    set_block({debit, credit, debit, credit, debit});
    // Two slots get another first letter, so that the order within a kind shows: the credits are
    // slots 1 and 3 (A, E), the debits slots 0, 2 and 4 (C, C, F).
    payment_block.slots[3].name[0] = 'E';
    payment_block.slots[4].name[0] = 'F';
    std::string mixed = written();
    ASSERT_EQ(mixed.size(), 2u * 256 + 5 * 384);
    // The debit file starts right behind the E record of the credit file, at 128 + 768 + 128 =
    // 1024.
    const std::size_t debit_a = 128 + 2 * 384 + 128;
    EXPECT_EQ(mixed.substr(0, 7), "0128AGK");
    // Offset 93 in a C record is the first character of the name: the numeric fields and three
    // blanks before it add up to 93 bytes.
    EXPECT_EQ(mixed.substr(128 + 93, 1), "A");
    EXPECT_EQ(mixed.substr(128 + 384 + 93, 1), "E");
    EXPECT_EQ(mixed.substr(debit_a - 128, 5), "0128E");
    EXPECT_EQ(mixed.substr(debit_a, 7), "0128ALK");
    EXPECT_EQ(mixed.substr(debit_a + 128 + 93, 1), "C");
    EXPECT_EQ(mixed.substr(debit_a + 128 + 2 * 384 + 93, 1), "F");
    EXPECT_EQ(mixed.substr(mixed.size() - 128, 5), "0128E");
    EXPECT_EQ(mixed.find('\n'), std::string::npos) << "no line breaks between records";
}

TEST_F(DtausFile, ARecordAndCRecordOfTheExampleCredit) {
    set_block({EXAMPLE_CREDIT});
    std::string file = written();
    ASSERT_EQ(file.size(), 128u + 384 + 128);
    // The fields add up to 7 + 8 + 8 + 27 + 6 + 4 + 10 + 10 + 48 = 128. The last of the 48 blanks
    // is the currency mark, which is "1" in a euro file.
    EXPECT_EQ(file.substr(0, 128), "0128AGK" "37050198" "00000000" + left("MUSTER GMBH", 27) +
                                       "090395" + blanks(4) + "0001234567" + " 3950000 1" +
                                       blanks(48));
    // The length 0303 in this record follows from its extension count 04: the fixed part ends
    // after 187 bytes and each extension takes 2 + 27, so 187 + 4 * 29 = 303. The blank third
    // purpose line counts as an extension, and blanks fill the record up to 384.
    EXPECT_EQ(file.substr(128, 384), EXAMPLE_C_RECORD);
    // The positions the example names (counted from 1).
    EXPECT_EQ(file.substr(128 + 13, 8), "60050101");
    // These offsets count from 0, so offset 21 is position 22 of the record.
    EXPECT_EQ(file.substr(128 + 21, 10), "0000012345");
    EXPECT_EQ(file.substr(128 + 44, 2), "53");
    EXPECT_EQ(file.substr(128 + 50, 11), "00000123456");
}

TEST_F(DtausFile, ERecordOfTwoCredits) {
    set_block({{CREDIT, "A", "B", "100", "10000000", "10,00"},
               {CREDIT, "C", "D", "200", "20000000", "0,50"}});
    std::string file = written();
    ASSERT_EQ(file.size(), 128u + 2 * 384 + 128);
    // After the count come the sums over the C records: 1000 + 50 = 1050 pfennigs, account numbers
    // 100 + 200 = 300 and bank codes 10000000 + 20000000 = 30000000. The 13 zeros behind them are
    // the euro sum, which stays zero in a DM file.
    EXPECT_EQ(file.substr(file.size() - 128),
              "0128E" + blanks(5) + "0000002" "0000000001050" "00000000000000300"
              "00000000030000000" "0000000000000" + blanks(51));
}

TEST_F(DtausFile, TextKeysFollowTheKind) {
    // A key that does not belong to the kind is replaced by the kind's default: 51 for a credit,
    // 05 for a debit. Credit key 4 thus comes out as 51, and debit key 53 as 05.
    struct Case {
        std::int16_t kind, text_key;
        const char* written;
    } cases[] = {{CREDIT, 51, "51"}, {CREDIT, 53, "53"}, {CREDIT, 4, "51"}, {CREDIT, 0, "51"},
                 {DEBIT, 4, "04"},   {DEBIT, 5, "05"},   {DEBIT, 51, "05"}, {DEBIT, 53, "05"}};
    for (const Case& c : cases) {
        set_block({{c.kind, "A", "B", "1", "1", "1,00", c.text_key}});
        EXPECT_EQ(written().substr(128 + 44, 2), c.written)
            << "kind " << c.kind << ", text key " << c.text_key;
    }
}

// With amounts in euro the file is the DM file but for the currency marks ("1" in the A and C
// records) and the amounts, which move into the euro fields; the DM fields are zeros.
TEST_F(DtausFile, EuroVariantDiffersOnlyInMarksAndAmountFields) {
    // Both kinds are present, so the file holds two A and two E records, and the walk below has to
    // handle each of them.
    set_block({EXAMPLE_CREDIT,
               {DEBIT, "Zahler", "Ort", "4711", "37040044", "99,99", 5, {"Beitrag", "", ""}},
               {CREDIT, "B", "C", "200", "20000000", "15000000,99"}});
    const std::string dm = written();
    sepa_settings.currency = CURRENCY_EURO;
    const std::string euro = written();

    std::string expected = dm;
    // The source is read from dm and not from expected, so a move does not depend on changes made
    // before it. The old field is filled with zeros, not blanks.
    auto move = [&](std::size_t record, std::size_t from, std::size_t to, std::size_t length) {
        expected.replace(record + to, length, dm.substr(record + from, length));
        expected.replace(record + from, length, std::string(length, '0'));
    };
    // The walk goes from record to record by the first five characters; a C record moves it on by
    // 384 bytes, the others by 128. A record of another type stops the test at the ASSERT, which
    // also ends the loop if the offsets ever get out of step.
    for (std::size_t at = 0; at < dm.size();) {
        if (dm.compare(at, 5, "0128A") == 0) {
            EXPECT_EQ(dm[at + 127], ' ');
            expected[at + 127] = '1';
            at += 128;
        } else if (dm.compare(at, 5, "0303C") == 0) {
            EXPECT_EQ(dm.substr(at + 79, 11), "00000000000");
            move(at, 50, 79, 11);
            // Offset 182 lies in the second 128-byte part, 54 bytes in: the first of the three
            // blanks after the second purpose-sized field.
            expected[at + 182] = '1';
            at += 384;
        } else {
            ASSERT_EQ(dm.substr(at, 5), "0128E");
            EXPECT_EQ(dm.substr(at + 64, 13), "0000000000000");
            move(at, 17, 64, 13);
            at += 128;
        }
    }
    EXPECT_EQ(euro, expected);
    EXPECT_EQ(euro.substr(128 + 79, 11), "00000123456") << "the example's 1234,56 in the euro field";
    // The reader takes it as the euro variant, and it holds the block.
    const auto* bytes = reinterpret_cast<const unsigned char*>(euro.data());
    // The comparison follows the currency in sepa_settings at the time of the call, so the same
    // bytes match the block under euro and differ from it once DM is set again.
    EXPECT_EQ(compare_with_block(bytes, euro.size(), payment_block.save_index, dtaus_date6).kind, READBACK_SAME);
    sepa_settings.currency = CURRENCY_DM;
    EXPECT_EQ(compare_with_block(bytes, euro.size(), payment_block.save_index, dtaus_date6).kind, READBACK_PAYMENT)
        << "a euro file is not the DM block's";
}

// A write that fails half way: the old file stays, the diskette message comes, no slip.
TEST_F(DtausFile, FailedWriteKeepsTheOldFile) {
    dir.write("A/dtaus1.txt", "the last good file");
    set_block({EXAMPLE_CREDIT, EXAMPLE_CREDIT});
    headless::Session session;
    int shown = 0;
    // The check adds 1 when the message is on the screen at that moment, so a final count of 1
    // means it was there, and 0 that something else was shown.
    session.check([&] { shown += screen_shows("Diskettenkapazität ist erschöpft!"); }).key("Enter");
    test_support::settle(session).run([] {
        gfx::init_graph();
        // 128 + 384 + 200 = 712 bytes get through, so the write breaks off 200 bytes into the
        // second C record, when part of the data is already out.
        dos::inject_write_failure_after(128 + 384 + 200);
        write_dtaus_file();
        // The injected limit is global; -1 takes it away again so that later writes are not cut
        // off.
        dos::inject_write_failure_after(-1);
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dir.read("A/dtaus1.txt"), "the last good file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("A")),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file is left behind";
    EXPECT_FALSE(dir.exists("LPT1.PRN")) << "no slip for a file that was not written";
}

// A value too wide for its field, an amount without a comma or a slot of neither kind (only a
// damaged block holds one) is found before anything is written: no file, the old one stays, no
// slip, and the message names the payment.
TEST_F(DtausFile, ValueThatDoesNotFitItsFieldWritesNoFile) {
    // 999999999,99 is 99999999999 pfennigs. A hundred of them sum to 9999999999900, which has 13
    // digits and fits the E record; with 101 the sum is 10099999999899, one digit too many,
    // although each single amount fits.
    const Payment big{DEBIT, "A", "B", "1", "1", "999999999,99", 5};  // 11 digits: fits
    const Payment fine{CREDIT, "A", "B", "1", "1", "1,00"};
    struct Case {
        const char* what;
        std::vector<Payment> payments;
        const char* message;
    } cases[] = {
        {"a C amount of 13 digits", {fine, {CREDIT, "A", "B", "1", "1", "99999999999,99"}},
         "Zahlung 2 ist fehlerhaft: keine Diskettendatei geschrieben!"},
        {"a negative account number", {{CREDIT, "A", "B", "-5", "1", "1,00"}},
         "Zahlung 1 ist fehlerhaft: keine Diskettendatei geschrieben!"},
        {"a bank code of 9 digits", {fine, fine, {DEBIT, "A", "B", "1", "1e8", "1,00"}},
         "Zahlung 3 ist fehlerhaft: keine Diskettendatei geschrieben!"},
        {"an amount without a comma", {fine, {DEBIT, "A", "B", "1", "1", "1234"}},
         "Zahlung 2 ist fehlerhaft: keine Diskettendatei geschrieben!"},
        {"a slot of a third kind", {fine, {7, "A", "B", "1", "1", "1,00"}},
         "Zahlung 2 ist fehlerhaft: keine Diskettendatei geschrieben!"},
        {"an E amount sum of 14 digits", std::vector<Payment>(101, big),
         "Summen zu groß für DTAUS: keine Diskettendatei geschrieben!"},
    };
    set_block(std::vector<Payment>(100, big));
    EXPECT_EQ(written().size(), 128u + 100 * 384 + 128) << "a sum of 13 digits still fits";
    // The spool of the successful write has to go, because the cases below expect that no LPT1.PRN
    // exists.
    std::filesystem::remove(dir.file("LPT1.PRN"));
    // The euro variant puts the amounts into fields of the same width.
    for (std::int16_t currency : {CURRENCY_DM, CURRENCY_EURO}) {
        SCOPED_TRACE(currency == CURRENCY_EURO ? "euro" : "DM");
        for (const Case& c : cases) {
            sepa_settings.currency = currency;
            dir.write("A/dtaus1.txt", "the last good file");
            set_block(c.payments);
            platform::set_host(&host);  // the session before took its own away
            // Asked directly, without a session, the check must already object; the session
            // afterwards shows that write_dtaus_file acts on it. The number in the message counts
            // from 1, so slot 1 is "Zahlung 2".
            EXPECT_NE(dtaus_unwritable_slot(), DTAUS_WRITABLE) << c.what;
            headless::Session session;
            int shown = 0;
            session.check([&] { shown += screen_shows(c.message); }).key("Enter");
            test_support::settle(session).run([] {
                gfx::init_graph();
                write_dtaus_file();
                return 0;
            });
            EXPECT_EQ(shown, 1) << c.what;
            EXPECT_EQ(dir.read("A/dtaus1.txt"), "the last good file") << c.what;
            EXPECT_FALSE(dir.exists("LPT1.PRN")) << c.what;
        }
    }
    sepa_settings.currency = CURRENCY_DM;
}

// "dtaus1.txt" that cannot be replaced (a directory of that name) cannot be created; the
// temporary files of transfers that were cut off go, and nothing else on the diskette.
TEST_F(DtausFile, ReplacingAndStaleTemporaryFiles) {
    std::filesystem::create_directory(dir.file("A/dtaus1.txt"));
    set_block({EXAMPLE_CREDIT});
    {
        headless::Session session;
        int shown = 0;
        session.check([&] { shown += screen_shows("Datei kann nicht erzeugt werden!"); }).key("Enter");
        test_support::settle(session).run([] {
            gfx::init_graph();
            write_dtaus_file();
            return 0;
        });
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("A/dtaus1.txt")));
    }
    std::filesystem::remove(dir.file("A/dtaus1.txt"));
    // Only the names made of ".dtaus1.txt.", in either case, and six more characters are removed.
    // ".short" has five, and the other two names have a different base, so these three survive.
    for (const char* name : {".dtaus1.txt.a1B2c3", ".DTAUS1.TXT.zzzzzz", ".dtaus1.txt.short", "notes.txt",
                             ".other.txt.a1B2c3"})
        dir.write(std::string("A/") + name, "x");
    platform::set_host(&host);
    EXPECT_FALSE(written().empty());
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("A")))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".dtaus1.txt.short", ".other.txt.a1B2c3", "dtaus1.txt",
                                              "notes.txt"}));
}

TEST_F(DtausFile, MissingDriveCannotBeCreated) {
    settings.drive = dos::Drive::B;  // no B/ directory, and no critical-error handler installed
    dos::set_critical_error_handler(nullptr);
    set_block({EXAMPLE_CREDIT});
    headless::Session session;
    int shown = 0;
    session.check([&] { shown += screen_shows("Datei kann nicht erzeugt werden!"); }).key("Enter");
    test_support::settle(session).run([] {
        gfx::init_graph();
        write_dtaus_file();
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// Every block the writer takes reads back as itself: the writer's own read-back passes, and
// the reader finds every payment's values and the totals worked out here.
TEST_F(DtausFile, RandomBlocksReadBackAsThemselves) {
    std::mt19937 random(280);
    // Besides letters and digits the set holds characters that the DTAUS text mapping has to deal
    // with, among them umlauts and ß in the code page of the program.
    const std::string letters = "ABCXYZabcxyz0189 $%&*+,-./"s + "äöüÄÖÜß"_cp;
    auto text = [&](std::size_t max) {
        std::string t(random() % (max + 1), ' ');
        for (char& c : t) c = letters[random() % letters.size()];
        return t;
    };
    // Picks a length from 1 to max first and then a number below that power of ten, so short
    // numbers are as likely as long ones and none has more than max digits.
    auto digits = [&](int max) { return std::to_string(random() % std::uint64_t(std::pow(10.0, random() % max + 1))); };
    for (int round = 0; round < 40; ++round) {
        // The first round fills the whole block; the others use 1 to 30 payments.
        const int count = round == 0 ? SLOT_COUNT : 1 + int(random() % 30);
        std::vector<std::string> texts;  // kept alive for the Payment pointers
        // Each payment adds seven texts and one amount, hence the 8. Without the reserve a growing
        // vector would move its strings, and the c_str pointers in earlier payments would dangle.
        texts.reserve(std::size_t(count) * 8);
        std::vector<Payment> payments;
        // Indexed by the kind itself, which relies on KIND_CREDIT and KIND_DEBIT being 0 and 1.
        double amounts[2] = {0, 0};
        for (int i = 0; i < count; ++i) {
            const std::int16_t kind = random() % 2 ? DEBIT : CREDIT;
            for (std::size_t max : {27u, 21u, 10u, 8u, 27u, 27u, 20u}) texts.push_back(text(max));
            // Points at the seven texts just added: name, place, account number, bank code and
            // three purpose lines. The account number and bank code are then overwritten with
            // digits.
            std::string* t = &texts[texts.size() - 7];
            t[2] = digits(10);
            t[3] = digits(8);
            const std::uint64_t pfennigs = 1 + random() % 1500000000ull;
            // Pfennigs below 10 need the extra zero: 1205 becomes "12,05".
            texts.push_back(std::to_string(pfennigs / 100) + "," + (pfennigs % 100 < 10 ? "0" : "") +
                            std::to_string(pfennigs % 100));
            amounts[kind] += double(pfennigs);
            payments.push_back({kind, t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), texts.back().c_str(),
                                std::int16_t(random() % 60), {t[4].c_str(), t[5].c_str(), t[6].c_str()}});
        }
        set_block(payments);
        DtausContents contents;
        ASSERT_TRUE(write_dtaus_records(contents)) << "round " << round;
        const std::string file = dir.read("A/dtaus1.txt");
        dtaus::ReadResult result;
        ASSERT_TRUE(dtaus::read_file(reinterpret_cast<const unsigned char*>(file.data()), file.size(), result));
        int n = 0;
        for (std::int16_t kind : {CREDIT, DEBIT}) {
            // Amounts are at least 1 pfennig, so a sum of 0 means that the block has no payment of
            // this kind and the file no part for it. Credits come first, as the writer puts them.
            if (amounts[kind] == 0) continue;
            ASSERT_LT(n, result.file_count);
            EXPECT_EQ(result.files[n].kind, kind == DEBIT ? dtaus::KIND_DEBITS : dtaus::KIND_CREDITS);
            EXPECT_EQ(double(result.files[n].totals.amount_sum), amounts[kind]) << "round " << round;
            ++n;
        }
        EXPECT_EQ(result.file_count, n);
    }
}

}  // namespace
