// Our DTAUS files read by a third-party parser: the Java DTAUS parser of OBanToo.
//
// What the parser can and cannot see, and how the test makes up for it:
// - Its strictest level rejects the blank (DM) currency mark of the A record; level 4
//   (FALSCHESWAEHRUNGSKENNZEICHENERLAUBT) relaxes exactly that, so the files are read at level 4.
// - At every level it reads a C amount only from the euro field (positions 80-90, and rejects 0)
//   and the E amount sum only from the euro sum (65-77). It is handed a copy in which those fields
//   are swapped with our DM fields (C 51-61, E 18-30). What the swap hides is checked here on the
//   original: the currency marks are blank and the euro fields are zero.
// - It does not compare the E record with the C records: this test does.
// - A file of the euro variant (amounts in euro) it reads as it is: the test then checks that the
//   currency marks are "1" and the DM fields zero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dtaus_reader/dtaus_reader.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tests/dtaus_reader/dtaus_file_builder.h"
#include "tests/output/block_fixture.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

using output_test::Payment;

constexpr std::size_t A_SIZE = 128, C_SIZE = 384, E_SIZE = 128;

struct Expected {
    std::string letters;
    std::vector<std::string> c_lines;  // as DtausCheck prints them
    long long count = 0, amount_sum = 0, account_sum = 0, bank_code_sum = 0;
};

long long digits_value(const std::string& digits) { return digits.empty() ? 0 : std::stoll(digits); }

// What the parser should read, worked out from the payments themselves.
std::vector<Expected> expected_files(const std::vector<Payment>& payments) {
    std::vector<Expected> files;
    for (std::int16_t kind : {KIND_CREDIT, KIND_DEBIT}) {
        Expected e;
        e.letters = kind == KIND_CREDIT ? "GK" : "LK";
        for (const Payment& p : payments) {
            if (p.kind != kind) continue;
            std::string amount = p.amount;
            amount.erase(amount.find(','), 1);
            long long key = kind == KIND_CREDIT ? (p.text_key == 53 ? 53 : 51)
                                                : (p.text_key == 4 ? 4 : 5);
            char upper[28];
            dtaus_field_text(p.name, std::strlen(p.name) + 1, upper);
            std::string name = cp437::to_utf8(upper);  // as the parser gives it, trimmed
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            e.c_lines.push_back("C|" + std::to_string(key * 1000) + "|" +
                                std::to_string(digits_value(amount)) + "|" + p.bank_code + "|" +
                                std::to_string(digits_value(p.account)) + "|" + name);
            ++e.count;
            e.amount_sum += digits_value(amount);
            e.account_sum += digits_value(p.account);
            e.bank_code_sum += digits_value(p.bank_code);
        }
        if (e.count > 0) files.push_back(e);
    }
    return files;
}

void swap_fields(std::string& file, std::size_t record, std::size_t a, std::size_t b,
                 std::size_t length) {
    std::string first = file.substr(record + a - 1, length);
    file.replace(record + a - 1, length, file.substr(record + b - 1, length));
    file.replace(record + b - 1, length, first);
}

std::string run_parser(const std::string& path, int& status) {
#if !defined(ZEP_JAVA) || !defined(ZEP_OBANTOO_CLASSPATH)
    (void)path;
    status = -1;
    return "no Java runtime";
#else
    std::string command = std::string(ZEP_JAVA) + " -cp '" + ZEP_OBANTOO_CLASSPATH +
                          "' DtausCheck '" + path + "' 2>&1";
    return test_support::run_command(command, status);
#endif
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefixes) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && prefixes.find(line[0]) != std::string::npos && line.size() > 1 &&
            line[1] == '|')
            lines.push_back(line);
    return lines;
}

long long field(const std::string& line, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index; ++i) at = line.find('|', at) + 1;
    return std::stoll(line.substr(at, line.find('|', at) - at));
}

struct Block {
    const char* name;
    std::vector<Payment> payments;
    bool euro = false;
};
void PrintTo(const Block& block, std::ostream* os) { *os << block.name; }

class DtausConformance : public ::testing::TestWithParam<Block> {
protected:
    void SetUp() override {
#ifndef ZEP_JAVA
        GTEST_SKIP() << "no Java runtime: the third-party DTAUS parser cannot run";
#elif defined(ZEP_OBANTOO_MISSING)
        FAIL() << "the OBanToo parser (/usr/share/java/obantoo-bin.jar) is not installed";
#endif
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_PRINTER");
        std::filesystem::create_directory(dir.file("A"));
        settings = Settings{};
    }

    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_P(DtausConformance, ParserReadsOurCountsAndSums) {
    const std::vector<Payment>& payments = GetParam().payments;
    const bool euro = GetParam().euro;
    sepa_settings.currency = euro ? CURRENCY_EURO : CURRENCY_DM;
    output_test::set_block(payments);
    write_dtaus_file();
    std::string original = dir.read("A/dtaus1.txt");
    std::vector<Expected> files = expected_files(payments);

    // Walk our records: check what the swap hides, then swap (a DM file; a euro file is read as
    // it is, its DM fields zero).
    std::string swapped = original;
    std::size_t at = 0;
    for (const Expected& f : files) {
        ASSERT_LE(at + A_SIZE, original.size());
        EXPECT_EQ(original[at + 127], euro ? '1' : ' ') << "A record currency mark";
        at += A_SIZE;
        for (long long c = 0; c < f.count; ++c, at += C_SIZE) {
            EXPECT_EQ(original.substr(at + (euro ? 50 : 79), 11), "00000000000") << "C record unused amount";
            EXPECT_EQ(original[at + 182], euro ? '1' : ' ') << "C record currency mark";
            if (!euro) swap_fields(swapped, at, 51, 80, 11);
        }
        EXPECT_EQ(original.substr(at + (euro ? 17 : 64), 13), "0000000000000") << "E record unused sum";
        if (!euro) swap_fields(swapped, at, 18, 65, 13);
        at += E_SIZE;
    }
    ASSERT_EQ(at, original.size());
    dir.write("swapped.txt", swapped);

    int status = 0;
    std::string output = run_parser(dir.file("swapped.txt"), status);
    ASSERT_EQ(status, 0) << output;
    std::vector<std::string> lines = lines_starting(output, "ACE");
    std::vector<std::string> expected_lines;
    for (const Expected& f : files) {
        expected_lines.push_back("A|" + f.letters + "|37050198|1234567|MUSTER GMBH");
        expected_lines.insert(expected_lines.end(), f.c_lines.begin(), f.c_lines.end());
        expected_lines.push_back("E|" + std::to_string(f.count) + "|" + std::to_string(f.amount_sum) +
                                 "|" + std::to_string(f.account_sum) + "|" +
                                 std::to_string(f.bank_code_sum));
    }
    EXPECT_EQ(lines, expected_lines) << output;

    // The E record against the C records the parser read.
    long long count = 0, amounts = 0, accounts = 0, bank_codes = 0;
    for (const std::string& line : lines) {
        if (line[0] == 'C') {
            ++count;
            amounts += field(line, 2);
            bank_codes += field(line, 3);
            accounts += field(line, 4);
        } else if (line[0] == 'E') {
            EXPECT_EQ(field(line, 1), count);
            EXPECT_EQ(field(line, 2), amounts);
            EXPECT_EQ(field(line, 3), accounts);
            EXPECT_EQ(field(line, 4), bank_codes);
            count = amounts = accounts = bank_codes = 0;
        }
    }
}

const Payment CREDITS[] = {
    {KIND_CREDIT, "Müller & Söhne GmbH"_cp, "80331 München"_cp, "1234567890", "60050101",
     "999999999,99", 51, {"Rechnung 4711 und 4712 über"_cp, "Kundennummer 0815-4711/95 %"_cp, ""}},
    {KIND_CREDIT, "Bäckerei Österreicher & Co."_cp, "89073 Ulm-Söflingen"_cp, "100", "63050000",
     "0,01", 53, {"Lohn März"_cp, "", "Abschlag + Zulage $ *"}},
    {KIND_CREDIT, "Straße der Einheit e.V."_cp, "04109 Leipzig", "9999999999", "10000000",
     "12345678,90", 4, {"Beitrag 1995", "", ""}},
};
const Payment DEBITS[] = {
    {KIND_DEBIT, "Zahnärzte Dr. Öztürk & Süß"_cp, "50667 Köln"_cp, "4711", "37040044",
     "876543210,98", 4, {"Miete Praxisräume Mai 1995."_cp, "", ""}},
    {KIND_DEBIT, "Kfz-Werkstatt Hügel"_cp, "70173 Stuttgart", "55", "60010070", "1,00", 5,
     {"Inspektion", "Fahrzeug S-AB 1234", "Ölwechsel"_cp}},
};

// Texts that reached blocks from other software, with every character the form refuses.
const Payment FROM_ELSEWHERE[] = {
    {KIND_CREDIT, "\"Café\" <René> #1; a@b!"_cp, "Zürich = Grüße_'"_cp, "12345", "60050101", "10,00", 51,
     {"Crème brûlée für Noël"_cp, "Ñandú & Ålborg @ 5% _x_"_cp, "Aufträge #4 'ë'"_cp}},
    {KIND_DEBIT, "D'Aragon; Señora"_cp, "Ångström Çay"_cp, "4711", "37040044", "2,50", 5,
     {"Rate <3> = \"Mai\""_cp, "", "ú!é?ë"_cp}},
};

INSTANTIATE_TEST_SUITE_P(
    Blocks, DtausConformance,
    ::testing::Values(Block{"CreditsOnly", {CREDITS[0], CREDITS[1], CREDITS[2]}},
                      Block{"DebitsOnly", {DEBITS[0], DEBITS[1]}},
                      Block{"Mixed", {DEBITS[0], CREDITS[0], CREDITS[1], DEBITS[1], CREDITS[2]}},
                      Block{"CreditsOnlyEuro", {CREDITS[0], CREDITS[1], CREDITS[2]}, true},
                      Block{"MixedEuro", {DEBITS[0], CREDITS[0], CREDITS[1], DEBITS[1], CREDITS[2]}, true},
                      Block{"TextsFromElsewhere", {FROM_ELSEWHERE[0], FROM_ELSEWHERE[1], CREDITS[0]}}),
    [](const ::testing::TestParamInfo<Block>& param) { return std::string(param.param.name); });

// The DTAUS character set as the parser holds it (it refuses "Ungültiges Zeichen"): every
// character of the set passes both, the characters that reached banks from other files are
// refused by both. (Small letters, accents and the apostrophe the parser turns into capitals or
// drops before it looks; our reader counts them, as a bank's may refuse them.) Euro files, which
// it reads as they are.
TEST(DtausCharacterSet, TheParserAndOurReaderAgree) {
#ifndef ZEP_JAVA
    GTEST_SKIP() << "no Java runtime: the third-party DTAUS parser cannot run";
#elif defined(ZEP_OBANTOO_MISSING)
    FAIL() << "the OBanToo parser (/usr/share/java/obantoo-bin.jar) is not installed";
#endif
    test_support::ProgramDir dir{test_support::EMPTY};
    auto check = [&](const std::string& name, bool in_set) {
        dtaus_test::CPayment p;
        p.name = name;
        const std::string file = dtaus_test::file({dtaus_test::LogicalFile{"GK", true, {p}}});
        dtaus::ReadResult result;
        const bool sound = dtaus::read_file(reinterpret_cast<const unsigned char*>(file.data()), file.size(), result);
        EXPECT_EQ(dtaus::ready_for_a_bank(sound, result), in_set) << cp437::to_utf8(name);
        dir.write("dtaus0.txt", file);
        int status = 0;
        const std::string output = run_parser(dir.file("dtaus0.txt"), status);
        EXPECT_EQ(status == 0, in_set) << cp437::to_utf8(name) << "\n" << output;
        if (!in_set) {
            EXPECT_NE(output.find("Ungültiges Zeichen"), std::string::npos) << output;
        }
    };
    for (const char* name : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789 .,&-/+*$%", "ÄÖÜß"_cp}) check(name, true);
    for (const char* c : {"\"", "<", ">", "#", ";", "@", "!", "=", "_", "(", ")", ":", "?", "\xE0" /* α */})
        check(std::string("MUELLER ") + c, false);
}

}  // namespace
