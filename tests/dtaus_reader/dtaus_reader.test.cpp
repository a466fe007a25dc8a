// The DTAUS reader on files put together from the record descriptions: what a sound file holds,
// one damaged file per way of breaking the format with the place it breaks, dates of the
// calendar, E record fields too small for their sums, the euro variant, the character sets and
// the characters outside the DTAUS set, and random damage that must never take it outside its
// buffer.
#include "dtaus_reader/dtaus_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dtaus_reader/dtaus_charset.h"
#include "platform/cp437.h"
#include "tests/dtaus_reader/dtaus_file_builder.h"

namespace {

using dtaus_test::CPayment;
using dtaus_test::LogicalFile;

// Runs the reader over a string. Payments reach the vector through the callback's context pointer
// and are added to what it already holds; without a vector the reader gets no callback.
bool read(const std::string& bytes, dtaus::ReadResult& result, std::vector<dtaus::Payment>* payments = nullptr) {
    auto collect = [](const dtaus::Payment& p, void* context) {
        static_cast<std::vector<dtaus::Payment>*>(context)->push_back(p);
    };
    // The plus turns the captureless lambda into a plain function pointer, which the conditional
    // needs to find a common type with nullptr.
    return dtaus::read_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), result,
                            payments ? +collect : nullptr, payments);
}

// A credit file of two payments and a debit file of one, the second credit with eight extensions
// (four parts), the debit with none (two parts).
std::string sample() {
    CPayment second;
    second.bank_code = 10000000;
    second.account = 9876543210;
    second.amount = 50;
    second.text_key = 53;
    second.name = "ADLER KG";
    // Types 01 and 03 occur once each, as the format allows no more; the others are 02, which may
    // repeat.
    second.extensions = {{1, "10115 BERLIN"}, {2, "ZWEI"}, {2, "DREI"}, {2, "VIER"},
                         {2, "FUENF"},        {2, "SECHS"}, {3, "MUSTERSTADT"}, {2, "ACHT"}};
    CPayment debit;
    // A debit file needs a key of its own: the default 51 is a credit key.
    debit.text_key = 5;
    debit.amount = 7550;
    debit.extensions.clear();
    return dtaus_test::file({LogicalFile{"GK", false, {CPayment{}, second}}, LogicalFile{"LK", false, {debit}}});
}

// The sample's records: A, C (two parts), C (four parts), E; A, C (two parts), E.
constexpr std::size_t C1 = 128, C2 = C1 + 256, E1 = C2 + 512, A2 = E1 + 128, C3 = A2 + 128, E2 = C3 + 256;

TEST(DtausReader, ReadsWhatASoundFileHolds) {
    dtaus::ReadResult result;
    std::vector<dtaus::Payment> payments;
    ASSERT_TRUE(read(sample(), result, &payments)) << result.error.code;
    ASSERT_EQ(result.file_count, 2);
    const dtaus::LogicalFile& credits = result.files[0];
    EXPECT_EQ(credits.kind, dtaus::KIND_CREDITS);
    EXPECT_STREQ(credits.letters, "GK");
    EXPECT_FALSE(credits.euro);
    EXPECT_EQ(credits.bank_code, 37050198u);
    EXPECT_EQ(credits.account, 1234567u);
    EXPECT_STREQ(credits.originator_name, "MUSTER GMBH");
    EXPECT_STREQ(credits.date, "090395");
    EXPECT_STREQ(credits.reference, "0395000001");
    EXPECT_STREQ(credits.execution_date, "");
    EXPECT_EQ(credits.totals.count, 2u);
    // 123456 + 50; the accounts give 12345 + 9876543210 and the bank codes 60050101 + 10000000.
    EXPECT_EQ(credits.totals.amount_sum, 123506u);
    EXPECT_EQ(credits.totals.account_sum, 9876555555u);
    EXPECT_EQ(credits.totals.bank_code_sum, 70050101u);
    EXPECT_EQ(result.files[1].kind, dtaus::KIND_DEBITS);
    EXPECT_EQ(result.files[1].totals.amount_sum, 7550u);

    ASSERT_EQ(payments.size(), 3u);
    const dtaus::Payment& p = payments[1];
    // Logical files and records count from 1, and records run on through the whole file: the A
    // record is 1, the first payment 2, this one 3, and the second file opens with 5.
    EXPECT_EQ(p.logical_file, 1);
    EXPECT_EQ(p.record, 3);
    EXPECT_EQ(p.offset, C2);
    EXPECT_EQ(p.bank_code, 10000000u);
    EXPECT_EQ(p.account, 9876543210u);
    EXPECT_EQ(p.amount, 50u);
    EXPECT_EQ(p.text_key, 53);
    EXPECT_STREQ(p.name, "ADLER KG");
    EXPECT_STREQ(p.purpose, "RECHNUNG 4711");
    ASSERT_EQ(p.extension_count, 8);
    EXPECT_EQ(p.extensions[6].type, 3);
    EXPECT_STREQ(p.extensions[6].text, "MUSTERSTADT");
    EXPECT_STREQ(p.extensions[7].text, "ACHT") << "the eighth extension opens the fourth part";
    EXPECT_EQ(payments[2].offset, C3);
    EXPECT_EQ(payments[2].extension_count, 0);
}

// One damaged file per way of breaking the format: its code, where (logical file, record, byte)
// and what was expected there.
struct Damage {
    const char* name;
    // A function, so the bytes are put together when the test runs and not while the table of
    // cases is built.
    std::function<std::string()> file;
    int code;
    int logical_file;
    long record;
    // The letter of the record met or, where there is none to go by, of the one that was due: A
    // for an empty file, C for a record marked X.
    char record_type;
    // Counted from 0 at the start of the file. A bad number is told at the first byte of its
    // field, a file that stops short at its end.
    std::size_t offset;
    const char* expected;
};
// GoogleTest finds this by its name and prints a case with it; otherwise it would dump the bytes
// of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// The sample with bytes replaced at an offset.
std::string patched(std::size_t at, const std::string& bytes) { return sample().replace(at, bytes.size(), bytes); }

// A credit file of payments of the largest amount the C record holds, its E record stating the
// amount sum in the 13 digits of its field (all nines when the sum has more).
std::string largest_amounts(std::size_t payments) {
    CPayment p;
    // Eleven nines fill the amount field: 100 of them add up to 9999999999900, which has 13
    // digits, and 101 to 10099999999899, which has 14.
    p.amount = 99999999999;
    LogicalFile f{"GK", false, std::vector<CPayment>(payments, p)};
    // Put together by hand because logical_file() would write the sum in full, and digits() would
    // then stretch the E record beyond its 128 bytes.
    std::string out = dtaus_test::a_record(f);
    for (const CPayment& q : f.payments) out += dtaus_test::c_record(q, false);
    const std::uint64_t sum = std::min<std::uint64_t>(payments * p.amount, 9999999999999);
    return out + dtaus_test::e_record(payments, sum, payments * p.account, payments * p.bank_code, 0);
}


class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, TellsWhereItBreaks) {
    const Damage& d = GetParam();
    dtaus::ReadResult result;
    std::vector<dtaus::Payment> payments;
    const std::string bytes = d.file();
    EXPECT_FALSE(read(bytes, result, &payments));
    const dtaus::ReadError& e = result.error;
    EXPECT_EQ(e.code, d.code);
    EXPECT_EQ(e.logical_file, d.logical_file);
    EXPECT_EQ(e.record, d.record);
    EXPECT_EQ(e.record_type, d.record_type);
    EXPECT_EQ(e.offset, d.offset);
    EXPECT_STREQ(e.expected, d.expected);
    // The callback runs while the file is still being read, so payments ahead of the break may
    // already have arrived although the read fails in the end.
    for (const dtaus::Payment& p : payments) EXPECT_LT(p.offset, d.offset) << "only records before the break";
    char place[96], detail[160];
    dtaus::error_place(e, place, sizeof place);
    dtaus::error_detail(e, detail, sizeof detail);
    EXPECT_NE(std::string(place).find("Byte " + std::to_string(d.offset)), std::string::npos) << place;
    EXPECT_NE(std::string(detail).find(d.expected), std::string::npos) << detail;
}

// Offsets inside a record follow the builder's field layout. LetterInAmount spoils byte 52 of the
// first C record, yet the error stands at 50, where the amount begins. ShortRecord keeps 300 of
// the 512 bytes of record 3 and is told at C2 + 300 = 684, the end of the file.
// LineBreakAfterTheLastRecord leaves two bytes that are taken for the A record of a third logical
// file, so record 8 is too short. SeventeenLogicalFiles has files of 512 bytes and three records,
// so the seventeenth starts with record 16 * 3 + 1 = 49.
INSTANTIATE_TEST_SUITE_P(
    DtausReader, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [] { return std::string(); }, dtaus::READ_EMPTY, 1, 1, 'A', 0, "A"},
        Damage{"ShortRecord", [] { return sample().substr(0, C2 + 300); }, dtaus::READ_SHORT_RECORD, 1, 3, 'C',
               C2 + 300, "512 Bytes"},
        Damage{"ShortFirstPart", [] { return sample().substr(0, C1 + 100); }, dtaus::READ_SHORT_RECORD, 1, 2, 'C',
               C1 + 100, "128 Bytes"},
        Damage{"WrongLengthField", [] { return patched(C1, "0304"); }, dtaus::READ_RECORD_LENGTH, 1, 2, 'C', C1,
               "0245"},
        Damage{"WrongLengthOfAnERecord", [] { return patched(E1, "0256"); }, dtaus::READ_RECORD_LENGTH, 1, 4, 'E',
               E1, "0128"},
        Damage{"LetterInAmount", [] { return patched(C1 + 52, "I"); }, dtaus::READ_NOT_DIGITS, 1, 2, 'C', C1 + 50,
               "Ziffern"},
        Damage{"BlankInBankCode", [] { return patched(C2 + 13, " "); }, dtaus::READ_NOT_DIGITS, 1, 3, 'C', C2 + 13,
               "Ziffern"},
        Damage{"ECountOffByOne", [] { return patched(E1 + 10, "0000003"); }, dtaus::READ_E_COUNT, 1, 4, 'E',
               E1 + 10, "0000002"},
        Damage{"EAmountSumOffByOne", [] { return patched(E1 + 17, "0000000123507"); }, dtaus::READ_E_AMOUNT_SUM, 1,
               4, 'E', E1 + 17, "0000000123506"},
        Damage{"EAccountSumOffByOne", [] { return patched(E2 + 30, "00000000000012344"); },
               dtaus::READ_E_ACCOUNT_SUM, 2, 7, 'E', E2 + 30, "00000000000012345"},
        Damage{"EuroSumInADmFile", [] { return patched(E2 + 76, "1"); }, dtaus::READ_E_EURO_SUM, 2, 7, 'E', E2 + 64,
               "0000000000000"},
        Damage{"MissingERecordBeforeTheNextFile", [] { return sample().erase(E1, 128); }, dtaus::READ_MISSING_E, 1,
               4, 'A', E1 + 4, "C oder E"},
        Damage{"MissingERecordAtTheEnd", [] { return sample().substr(0, E2); }, dtaus::READ_MISSING_E, 2, 7, 'C', E2,
               "C oder E"},
        Damage{"CRecordOfAThirdKind", [] { return patched(C1 + 44, "99"); }, dtaus::READ_TEXT_KEY, 1, 2, 'C',
               C1 + 44, "04 oder 05 oder 51, 53, 54, 56, 67, 68 oder 69"},
        Damage{"DebitKeyInACreditFile", [] { return patched(C2 + 44, "05"); }, dtaus::READ_TEXT_KEY_KIND, 1, 3, 'C',
               C2 + 44, "51, 53, 54, 56, 67, 68 oder 69"},
        Damage{"ExtensionCountPastTheRecord", [] { return patched(C1 + 185, "05"); }, dtaus::READ_EXTENSION_COUNT,
               1, 2, 'C', C1 + 185, "02 (Satzlänge 0245)"_cp},
        Damage{"ExtensionCountAboveFifteen", [] { return patched(C1 + 185, "16"); }, dtaus::READ_EXTENSION_COUNT, 1,
               2, 'C', C1 + 185, "00 bis 15"},
        Damage{"UnknownExtensionType", [] { return patched(C1 + 216, "07"); }, dtaus::READ_EXTENSION_TYPE, 1, 2, 'C',
               C1 + 216, "01, 02 oder 03"},
        Damage{"ExtensionTypeFour", [] { return patched(C1 + 216, "04"); }, dtaus::READ_EXTENSION_TYPE, 1, 2, 'C',
               C1 + 216, "01, 02 oder 03"},
        Damage{"ExtensionTypeZero", [] { return patched(C1 + 216, "00"); }, dtaus::READ_EXTENSION_TYPE, 1, 2, 'C',
               C1 + 216, "01, 02 oder 03"},
        Damage{"NameContinuedTwice", [] { return patched(C1 + 216, "01"); }, dtaus::READ_EXTENSION_TYPE, 1, 2, 'C',
               C1 + 216, "02 (01 und 03 je einmal)"},
        Damage{"RecordOfNoType", [] { return patched(C2 + 4, "X"); }, dtaus::READ_RECORD_TYPE, 1, 3, 'C', C2 + 4,
               "C oder E"},
        Damage{"AKindOfNoKind", [] { return patched(A2 + 5, "XK"); }, dtaus::READ_KIND, 2, 5, 'A', A2 + 5,
               "GK (Gutschriften) oder LK (Lastschriften)"},
        Damage{"CurrencyMarkOfNoCurrency", [] { return patched(C1 + 182, "2"); }, dtaus::READ_CURRENCY, 1, 2, 'C',
               C1 + 182, "Leerzeichen (DM) oder 1 (Euro)"},
        Damage{"EuroPaymentInADmFile", [] { return patched(C1 + 182, "1"); }, dtaus::READ_CURRENCY, 1, 2, 'C',
               C1 + 182, "Leerzeichen (DM) wie im A-Satz"},
        Damage{"EuroAmountInADmPayment", [] { return patched(C1 + 89, "1"); }, dtaus::READ_OTHER_CURRENCY, 1, 2, 'C',
               C1 + 79, "00000000000 (DM-Datei)"},
        Damage{"ControlCharacterInAName", [] { return patched(C1 + 95, std::string(1, '\0')); },
               dtaus::READ_CONTROL_CHARACTER, 1, 2, 'C', C1 + 95, "Text ohne Steuerzeichen"},
        Damage{"ExecutionDateOfNoDate", [] { return patched(95, "1.1.1995"); }, dtaus::READ_EXECUTION_DATE, 1, 1, 'A',
               95, "TTMMJJJJ oder Leerzeichen"},
        Damage{"ExecutionDateOfNoDay", [] { return patched(95, "31041995"); }, dtaus::READ_EXECUTION_DATE, 1, 1, 'A',
               95, "TTMMJJJJ, ein Tag des Kalenders"},
        Damage{"FileDateOfNoDay", [] { return patched(50, "300299"); }, dtaus::READ_DATE, 1, 1, 'A', 50,
               "TTMMJJ, ein Tag des Kalenders"},
        Damage{"FileDateAllNines", [] { return patched(A2 + 50, "999999"); }, dtaus::READ_DATE, 2, 5, 'A', A2 + 50,
               "TTMMJJ, ein Tag des Kalenders"},
        Damage{"EAmountSumTooLargeForItsField", [] { return largest_amounts(101); }, dtaus::READ_E_FIELD_TOO_SMALL, 1,
               103, 'E', 128 + 101 * 256 + 17, "10099999999899"},
        Damage{"LineBreakAfterTheLastRecord", [] { return sample() + "\r\n"; }, dtaus::READ_SHORT_RECORD, 3, 8, 'A',
               E2 + 128 + 2, "128 Bytes"},
        Damage{"SeventeenLogicalFiles",
               [] { return dtaus_test::file(std::vector<LogicalFile>(17, LogicalFile{})); },
               dtaus::READ_TOO_MANY_FILES, 17, 49, 'A', 16 * 512 + 4,
               "Dateiende (höchstens 16 logische Dateien)"_cp}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// The DTAUS set as each 8-bit character set writes it, and the set the file is judged to be in.
bool in_dtaus_set(unsigned char b, int charset) {
    // strchr() also finds the terminating zero of its string, so a zero byte passes the condition
    // and has to be turned down by the return.
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || std::strchr(" .,&-/+*$%", b)) return b != 0;
    // The same four letters, Ä Ö Ü ß, as each set codes them; the default is code page 437. Small
    // umlauts are in none of the lists.
    switch (charset) {
        case dtaus::CHARSET_LATIN1: return b == 0xC4 || b == 0xD6 || b == 0xDC || b == 0xDF;
        case dtaus::CHARSET_DIN66003: return b == '[' || b == '\\' || b == ']' || b == '~';
        default: return b == 0x8E || b == 0x99 || b == 0x9A || b == 0xE1;
    }
}
// Foretells the reader's judgement for a file whose only unusual byte is b. UTF-8 cannot come out,
// since a character beyond ASCII takes at least two bytes there.
int charset_of_one(unsigned char b) {
    // The small umlauts point to ISO 8859-1 just as the capitals do, although they are outside the
    // DTAUS set: for 0xE4 the set is known and the character is still counted.
    if (b == 0xC4 || b == 0xD6 || b == 0xDC || b == 0xDF || b == 0xE4 || b == 0xF6 || b == 0xFC)
        return dtaus::CHARSET_LATIN1;
    if (std::strchr("[\\]{|}~", b) && b != 0) return dtaus::CHARSET_DIN66003;
    // Also the answer for plain ASCII and for bytes that tip nothing, such as 0xC9, which is É in
    // ISO 8859-1.
    return dtaus::CHARSET_CP437;
}

// Every byte value at every place of a text field: the control characters, and they alone, break
// the file, at their own byte; every other character outside the DTAUS set is counted, with its
// place, in the file's character set.
TEST(DtausReader, TextFieldsRefuseExactlyTheControlCharacters) {
    const std::string good = sample();
    // The 27 bytes of the first payment's name; the default name fills 12 of them, so blanks get
    // replaced as well as letters.
    for (std::size_t at = C1 + 93; at < C1 + 93 + 27; ++at)
        for (int b = 0; b < 256; ++b) {
            std::string bytes = good;
            bytes[at] = char(b);
            dtaus::ReadResult result;
            // Bytes 0x80 to 0x9F are not among them, as code page 437 has printable characters
            // there.
            const bool control = b < 0x20 || b == 0x7F;
            ASSERT_EQ(read(bytes, result), !control) << at << " " << b;
            if (control) {
                ASSERT_EQ(result.error.code, dtaus::READ_CONTROL_CHARACTER) << at << " " << b;
                ASSERT_EQ(result.error.offset, at) << b;
                continue;
            }
            const int charset = charset_of_one(static_cast<unsigned char>(b));
            ASSERT_EQ(result.charset, charset) << b;
            const bool outside = !in_dtaus_set(static_cast<unsigned char>(b), charset);
            ASSERT_EQ(result.characters_outside_set, outside ? 1 : 0) << at << " " << b;
            ASSERT_EQ(dtaus::ready_for_a_bank(true, result), !outside) << b;
            if (outside) {
                ASSERT_EQ(result.first_outside_set.code, dtaus::READ_CHARACTER_SET) << b;
                ASSERT_EQ(result.first_outside_set.offset, at) << b;
            }
        }
}

// Characters outside the set break no record: the file is read to its end, every one is counted,
// and the first is told with its place and as people read it.
TEST(DtausReader, CharactersOutsideTheSetAreCountedWithThePlaceOfTheFirst) {
    // Ten characters are outside the set: the É twice in the name, the seven small letters and the
    // #. The \x9A is Ü in code page 437 and belongs to the set.
    CPayment accents;
    accents.name = "CAF\x90 REN\x90";  // É, code page 437
    accents.purpose = "Rechnung 4711";   // seven small letters
    accents.extensions = {{1, "80331 M\x9A" "NCHEN"}, {2, "KUNDE #0815"}};
    CPayment utf8;
    // The literal is split because E is a hexadecimal digit and would be taken into the escape
    // before it. The delta's two bytes count as one character, and the Ü is not counted at all.
    utf8.name = "\xCE\x94" "ELTA M\xC3\x9C" "LLER";  // Greek capital delta, Ü
    CPayment din;
    din.name = "M{LLER [RGER";  // DIN 66003: ä (outside) and Ä
    CPayment latin1;
    // 0xC9 alone would leave the judgement at code page 437; the Ü, 0xDC, is what tells ISO
    // 8859-1.
    latin1.name = "CAF\xC9 M\xDC" "LLER";  // ISO 8859-1: É and Ü
    struct Case {
        const char* name;
        std::string file;
        int charset;
        long count;
        long record;
        char record_type;
        std::size_t offset;
        const char* field;
        // Given in code page 437 whatever set the file is in: ä from { is \x84, É from 0xC9 is
        // \x90. The delta, which that code page lacks, is given by its number, U+0394.
        const char* found;
        bool found_in_file;
    } cases[] = {
        {"small letter of the originator", patched(23, "m"), dtaus::CHARSET_CP437, 1, 1, 'A', 23,
         "Name des Auftraggebers", "m", true},
        {"accents, small letters and a hash", dtaus_test::file({LogicalFile{"GK", false, {CPayment{}, accents}}}),
         dtaus::CHARSET_CP437, 10, 3, 'C', C2 + 96, "Name", "\x90", true},
        {"a letter of no code page in UTF-8", dtaus_test::file({LogicalFile{"GK", false, {utf8}}}), dtaus::CHARSET_UTF8,
         1, 2, 'C', C1 + 93, "Name", "U+0394", false},
        {"a small umlaut in DIN 66003", dtaus_test::file({LogicalFile{"GK", false, {din}}}), dtaus::CHARSET_DIN66003, 1,
         2, 'C', C1 + 94, "Name", "\x84", true},
        {"an accent in ISO 8859-1", dtaus_test::file({LogicalFile{"GK", false, {latin1}}}), dtaus::CHARSET_LATIN1, 1, 2,
         'C', C1 + 96, "Name", "\x90", true},
    };
    for (const Case& c : cases) {
        dtaus::ReadResult result;
        std::vector<dtaus::Payment> payments;
        ASSERT_TRUE(read(c.file, result, &payments)) << c.name << ": " << result.error.code;
        std::uint64_t counted = 0;
        // The totals of all logical files must match the payments delivered, which shows that the
        // odd character did not stop the reading.
        for (int f = 0; f < result.file_count; ++f) counted += result.files[f].totals.count;
        EXPECT_EQ(payments.size(), counted) << c.name << ": every payment read";
        EXPECT_EQ(result.charset, c.charset) << c.name;
        EXPECT_EQ(result.characters_outside_set, c.count) << c.name;
        EXPECT_FALSE(dtaus::ready_for_a_bank(true, result)) << c.name;
        const dtaus::ReadError& e = result.first_outside_set;
        EXPECT_EQ(e.code, dtaus::READ_CHARACTER_SET) << c.name;
        EXPECT_EQ(e.logical_file, 1) << c.name;
        EXPECT_EQ(e.record, c.record) << c.name;
        EXPECT_EQ(e.record_type, c.record_type) << c.name;
        EXPECT_EQ(e.offset, c.offset) << c.name;
        EXPECT_STREQ(e.field, c.field) << c.name;
        EXPECT_STREQ(e.found, c.found) << c.name;
        EXPECT_EQ(e.found_in_file, c.found_in_file) << c.name;
    }

    dtaus::ReadResult result;
    // Picks the accents by their place in the table. Byte 384 + 96 = 480 counts from 0 in the
    // file, position 97 from 1 in the record.
    read(cases[1].file, result);
    char place[96], detail[160], count[64];
    dtaus::error_place(result.first_outside_set, place, sizeof place);
    dtaus::error_detail(result.first_outside_set, detail, sizeof detail);
    dtaus::outside_set_text(result, count, sizeof count);
    EXPECT_STREQ(place, "Logische Datei 1, Satz 3 (C-Satz), Byte 480 = Stelle 97");
    EXPECT_STREQ(detail, "Name: erwartet A-Z 0-9 Ä Ö Ü ß Leerzeichen . , & - / + * $ %, gefunden \"É\""_cp);
    EXPECT_STREQ(count, "10 Zeichen außerhalb des DTAUS-Zeichensatzes"_cp);
}

// The file's date and the execution date are days of the calendar; two-digit years 90 to 99 are
// the 1990s, the rest this century.
TEST(DtausReader, DatesAreDaysOfTheCalendar) {
    struct Case {
        // Selects the field in the first A record: 50 is the file's date, with a two-digit year,
        // 95 the execution date, with four digits.
        std::size_t at;
        // 290200 is sound since 2000 is a leap year, 290299 is not since 1999 is none; 29021900
        // fails because 1900, though divisible by 4, is no leap year.
        const char* date;
        bool sound;
    } cases[] = {
        {50, "290200", true},  {50, "290296", true},  {50, "311299", true},  {50, "010100", true},
        {50, "290299", false}, {50, "300299", false}, {50, "999999", false}, {50, "000195", false},
        {50, "320195", false}, {50, "011395", false}, {50, "310495", false},
        {95, "29022000", true}, {95, "01011995", true}, {95, "29021900", false}, {95, "31041995", false},
        {95, "00001995", false},
    };
    for (const Case& c : cases) {
        dtaus::ReadResult result;
        EXPECT_EQ(read(patched(c.at, c.date), result), c.sound) << c.date;
        if (!c.sound) {
            EXPECT_EQ(result.error.code, c.at == 50 ? dtaus::READ_DATE : dtaus::READ_EXECUTION_DATE) << c.date;
        }
    }
}

// An E record field holds the sums up to its width; a larger sum is one the field is too small for,
// whatever it states.
TEST(DtausReader, ESumsUpToTheWidthOfTheirFields) {
    dtaus::ReadResult result;
    // A hundred payments come to 13 digits, the width of the field, so this file still has to be
    // read.
    EXPECT_TRUE(read(largest_amounts(100), result)) << result.error.code;
    EXPECT_EQ(result.files[0].totals.amount_sum, 9999999999900u);

    std::string stated_low = largest_amounts(101);  // the sum's lowest 13 digits
    // The field stands behind the A record and 101 C records of 256 bytes, 17 bytes into the E
    // record. A comparison of the last 13 digits alone would find this file correct.
    stated_low.replace(128 + 101 * 256 + 17, 13, "0099999999899");
    for (const std::string& file : {largest_amounts(101), stated_low}) {
        EXPECT_FALSE(read(file, result));
        EXPECT_EQ(result.error.code, dtaus::READ_E_FIELD_TOO_SMALL);
        char detail[160];
        dtaus::error_detail(result.error, detail, sizeof detail);
        EXPECT_STREQ(detail,
                     "Summe der DM-Beträge: 13 Stellen sind zu wenig für die Summe der C-Sätze, 10099999999899"_cp);
    }
}

TEST(DtausReader, ReadsTheEuroVariant) {
    CPayment p;
    p.amount = 99;
    const std::string bytes = dtaus_test::file({LogicalFile{"GK", true, {CPayment{}, p}}});
    ASSERT_EQ(bytes.substr(127, 1), "1");
    dtaus::ReadResult result;
    std::vector<dtaus::Payment> payments;
    ASSERT_TRUE(read(bytes, result, &payments)) << result.error.code;
    EXPECT_TRUE(result.files[0].euro);
    EXPECT_EQ(result.files[0].totals.amount_sum, 123555u);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_TRUE(payments[1].euro);
    EXPECT_EQ(payments[1].amount, 99u);

    // In a euro file the DM field is the other currency's.
    std::string dm_left = bytes;
    // The last digit of the DM amount, which fills bytes 50 to 60 of the C record; the error is
    // told at the first.
    dm_left[128 + 60] = '1';
    EXPECT_FALSE(read(dm_left, result));
    EXPECT_EQ(result.error.code, dtaus::READ_OTHER_CURRENCY);
    EXPECT_EQ(result.error.offset, 128u + 50u);
}

TEST(DtausReader, FormatsAmountsWithTwoDecimals) {
    char text[32];
    // One digit at least before the comma, two after it and no separator for thousands; the
    // largest value, 17 nines, takes 18 characters and fits the buffer.
    for (auto [value, expected] : {std::pair<std::uint64_t, const char*>{0, "0,00"}, {7, "0,07"},
                                   {123456, "1234,56"}, {99999999999999999u, "999999999999999,99"}}) {
        dtaus::amount_text(value, text, sizeof text);
        EXPECT_STREQ(text, expected);
    }
}

TEST(DtausCharset, IsJudgedFromTheUmlautsAFileHolds) {
    struct Case {
        const char* name;
        // The ß escapes are split from the E after them, which would otherwise be read as one more
        // hexadecimal digit.
        std::string bytes;
        int charset;
        // Decoding gives one element per character: in UTF-8 the Ü takes bytes 1 and 2 but is
        // still element 1.
        char32_t second;  // the second character as read
        bool sharp_s;     // and the last but one a ß
    } cases[] = {
        {"plain ASCII", "MUELLER", dtaus::CHARSET_CP437, U'U', false},
        {"code page 437", "M\x9ALLER STRA\xE1" "E", dtaus::CHARSET_CP437, U'Ü', true},
        {"ISO 8859-1", "M\xDCLLER STRA\xDF" "E", dtaus::CHARSET_LATIN1, U'Ü', true},
        {"DIN 66003", "M]LLER STRA~E", dtaus::CHARSET_DIN66003, U'Ü', true},
        {"UTF-8", "M\xC3\x9CLLER STRA\xC3\x9F" "E", dtaus::CHARSET_UTF8, U'Ü', true},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(dtaus::detect_charset(data, c.bytes.size()), c.charset) << c.name;
        char32_t out[28];
        const std::size_t n = dtaus::decode_text(c.bytes.c_str(), c.charset, out, 28);
        // Guards both indexes below: with n less than 2, n - 2 would wrap round to a huge value.
        ASSERT_GE(n, 2u) << c.name;
        EXPECT_EQ(out[1], c.second) << c.name;
        if (c.sharp_s) {
            EXPECT_EQ(out[n - 2], U'ß') << c.name;
        }
    }
}

// Random damage to a sound file: every read ends in a verdict inside the buffer (the sanitizer
// build watches the reading).
TEST(DtausReader, RandomDamageNeverReadsOutsideTheFile) {
    const std::string good = sample();
    // The fixed seed gives the same 3000 files in every run, so a failure can be repeated.
    std::mt19937 random(17);
    // Digits, the blank and the record and kind letters can land where they are valid, so damage
    // may reach the later checks. The zero byte counts among the 20 characters; sizeof alphabet -
    // 1 leaves out only the terminator.
    const char alphabet[] = "0123456789 ACEGKL1\x00\x9A";
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = good;
        const int changes = 1 + int(random() % 4);
        // Two changes can hit one place and a byte can be replaced by itself, so a round may leave
        // the file sound; that is why no particular verdict is demanded.
        for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = alphabet[random() % (sizeof alphabet - 1)];
        if (round % 5 == 0) bytes.resize(random() % bytes.size());
        // A copy of just the bytes, so that a read past its end is one past the allocation.
        std::vector<unsigned char> exact(bytes.begin(), bytes.end());
        dtaus::ReadResult result;
        // Called directly, as read() takes a string, which keeps a zero byte behind its last
        // character where an overrun of one would go unseen.
        const bool sound = dtaus::read_file(exact.data(), exact.size(), result);
        if (!sound) {
            EXPECT_NE(result.error.code, dtaus::READ_OK);
            // Equal is allowed: a file that stops too early is told at its end.
            EXPECT_LE(result.error.offset, exact.size());
        }
    }
}

}  // namespace
