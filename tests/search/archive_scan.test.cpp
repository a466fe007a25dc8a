// The archive scan over block files written by the program's own save_block.
#include "search/archive_scan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "block/block_files.h"
#include "platform/cp437.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

// Checks that scan_archive finds payments in block files on disk, and that its helpers fold
// letters, match text and order block names. A scan test first makes a ProgramDir, where
// save_block then writes, and fills it through save, which turns Payment values into records in
// the global payment_block. It then sets the global search_criteria, calls scan_archive and reads
// search_hits, search_hit_last and search_block_count. These globals keep their values between
// scans, so the criteria are reset before new ones are set.
struct Payment {
    std::string name, amount = "10,00", account = "1234567", purpose1, purpose2;
    std::int16_t kind = KIND_CREDIT;
    std::string place = "Bonn";
};

// Converts UTF-8 test data to the CP437 bytes a record holds. The record starts zeroed, and
// snprintf cuts text that is too long and still terminates it, so no field runs into the next.
PaymentRecord record(const Payment& p) {
    PaymentRecord r{};
    auto put = [](char* field, std::size_t size, const std::string& utf8) {
        std::snprintf(field, size, "%s", cp437::from_utf8(utf8).c_str());
    };
    put(r.name, sizeof r.name, p.name);
    put(r.place, sizeof r.place, p.place);
    put(r.account_number, sizeof r.account_number, p.account);
    put(r.bank_code, sizeof r.bank_code, "37050198");
    put(r.amount, sizeof r.amount, p.amount);
    put(r.purpose[0], sizeof r.purpose[0], p.purpose1);
    put(r.purpose[1], sizeof r.purpose[1], p.purpose2);
    r.gross_amount = r.net_amount = -1.0;
    r.accepted_bank_code = -1;
    r.payee_checksum = -1;
    r.kind = p.kind;
    r.text_key = 51;
    return r;
}

// Saves the payments under the file name with save_block, as the program does.
void save(const char* file, const std::vector<Payment>& payments) {
    std::snprintf(payment_block.block_file_name, sizeof payment_block.block_file_name, "%s", file);
    for (std::size_t i = 0; i < payments.size(); ++i) payment_block.slots[i] = record(payments[i]);
    // The index of the last payment, not their number: five payments give 4. Higher slots may
    // still hold payments of an earlier save, and this index keeps them out.
    payment_block.save_index = std::int16_t(payments.size() - 1);
    ASSERT_TRUE(save_block()) << file;
}

// One payment named after its block, so a hit tells where it came from.
void save_named(const char* file) { save(file, {Payment{file}}); }

// The older layout: the same file with the 5.0 header and slots without their text key.
void make_version_50(const ProgramDir& dir, const char* file) {
    std::string bytes = dir.read(file), older = bytes.substr(0, BLOCK_FIXED_SIZE);
    // Seven characters replace seven behind the two leading bytes, so the fixed part keeps its
    // size and the slots still start at BLOCK_FIXED_SIZE.
    older.replace(2, 7, "ZEP 5.0");
    // Steps by the current slot size and keeps the first RECORD_SIZE_50 bytes of each slot; an
    // incomplete slot at the end is dropped.
    for (std::size_t at = BLOCK_FIXED_SIZE; at + RECORD_SIZE <= bytes.size(); at += RECORD_SIZE)
        older += bytes.substr(at, RECORD_SIZE_50);
    dir.write(file, older);
}

// Resets first, so that a pattern from an earlier search cannot narrow this one. An empty name or
// date sets no limit; the date is month and year, so "0295" means from February 1995 on.
void criteria(const char* name = "", const char* since = "") {
    reset_search_criteria();
    std::snprintf(search_criteria.name_pattern, sizeof search_criteria.name_pattern, "%s",
                  cp437::from_utf8(name).c_str());
    std::snprintf(search_criteria.since_date, sizeof search_criteria.since_date, "%s", since);
}

// Lists the names in the order the scan left them; a search_hit_last of -1 gives an empty list.
std::vector<std::string> hit_names() {
    std::vector<std::string> names;
    for (int i = 0; i <= search_hit_last; ++i) names.push_back(cp437::to_utf8(search_hits[i].payment.name));
    return names;
}

using Names = std::vector<std::string>;

TEST(SearchFold, LettersAndThreeUmlauts) {
    EXPECT_EQ(search_fold('a'), 'A');
    EXPECT_EQ(search_fold('z'), 'Z');
    EXPECT_EQ(search_fold(0x81), 0x9A);  // ü
    EXPECT_EQ(search_fold(0x84), 0x8E);  // ä
    EXPECT_EQ(search_fold(0x94), 0x99);  // ö
    for (int same : {0x41, 0x31, 0x20, 0x2C, 0xE1 /* ß */, 0x9A, 0x82 /* é */})
        EXPECT_EQ(search_fold(static_cast<unsigned char>(same)), same);
    // The result is the index of the match: five letters and a blank precede the M of März, so 6.
    // An empty pattern matches at 0, -1 means no match, and ß is not spelled out as SS.
    EXPECT_EQ(text_contains("Miete März"_cp, "MÄRZ"_cp), 6);
    EXPECT_EQ(text_contains("Straße"_cp, "STRASSE"), -1);
    EXPECT_EQ(text_contains("abc", ""), 0);
    EXPECT_EQ(text_contains("", "a"), -1);
}

// A valid name is U in either case, a month and a year of one or two digits each, and a
// subdivision of one digit, joined by underscores. U3_95_12 fails on its two-digit subdivision.
TEST(BlockNames, ShapesAndOrder) {
    struct Case {
        const char* name;
        bool parsed;
        BlockId id;
    } cases[] = {
        {"U3_95_1", true, {3, 95, 1}},   {"U12_95_2", true, {12, 95, 2}}, {"u3_95_1", true, {3, 95, 1}},
        {"U3_5_1", true, {3, 5, 1}},     {"U12_5_9", true, {12, 5, 9}},   {"U3_95_12", false, {}},
        {"U123_95_1", false, {}},        {"U3_195_1", false, {}},         {"U3_95_", false, {}},
        {"U3-95-1", false, {}},          {"UA_95_1", false, {}},          {"X3_95_1", false, {}},
        {"U3__1", false, {}},            {"U_95_1", false, {}},           {"U3_9a_1", false, {}},
    };
    for (const Case& c : cases) {
        BlockId id{};
        EXPECT_EQ(parse_block_name(c.name, id), c.parsed) << c.name;
        if (c.parsed) {
            EXPECT_EQ(compare_block_ids(id, c.id), 0) << c.name;
        }
    }
    // Ascending: by full year (90-99 the 1990s, 00-89 the 2000s), month, subdivision.
    const BlockId ascending[] = {{12, 94, 1}, {1, 95, 1}, {3, 95, 1}, {3, 95, 2}, {12, 99, 9},
                                 {1, 0, 1},   {3, 5, 1},  {5, 25, 1}, {1, 26, 1}, {12, 89, 1}};
    // Neighbours are compared both ways, so the sign must flip with the arguments. The step from
    // {12, 99, 9} to {1, 0, 1} crosses from 1999 to 2000, and {12, 89, 1} comes last as 2089.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(compare_block_ids(ascending[i], ascending[i + 1]), 0) << i;
        EXPECT_GT(compare_block_ids(ascending[i + 1], ascending[i]), 0) << i;
    }
}

TEST(ArchiveScan, CriteriaOnStoredPayments) {
    ProgramDir dir;
    save("U3_95_1", {
                        {"Müller", "100,00"},
                        {"MÜLLER", "2100,00", "9912399"},
                        {"Obermüller", "100,50", "55", "Miete"},
                        {"Mueller", "12,00", "123", "", "Rechnung 17"},
                        {"Adler", "7,00", "1", "RECH. 5"},
                    });
    // Patterns may match anywhere in their field: 100,00 also hits 2100,00, and 0501 lies inside
    // the bank code 37050198. The expected hits stand in slot order.
    struct Case {
        const char* what;
        void (*set)(SearchCriteria&);
        Names hits;
    } cases[] = {
        {"name folded, umlauts too", [](SearchCriteria& c) { std::strcpy(c.name_pattern, "müll"_cp); },
         {"Müller", "MÜLLER", "Obermüller"}},
        {"account digits anywhere", [](SearchCriteria& c) { std::strcpy(c.account_pattern, "123"); },
         {"Müller", "MÜLLER", "Mueller"}},
        {"amount as text", [](SearchCriteria& c) { std::strcpy(c.amount_pattern, "100,00"); },
         {"Müller", "MÜLLER"}},
        {"purpose in any line, folded", [](SearchCriteria& c) { std::strcpy(c.purpose_pattern, "rech"); },
         {"Mueller", "Adler"}},
        {"place folded", [](SearchCriteria& c) { std::strcpy(c.place_pattern, "BON"); },
         {"Müller", "MÜLLER", "Obermüller", "Mueller", "Adler"}},
        {"bank code exactly", [](SearchCriteria& c) { std::strcpy(c.bank_code_pattern, "0501"); },
         {"Müller", "MÜLLER", "Obermüller", "Mueller", "Adler"}},
        {"all criteria must hold",
         [](SearchCriteria& c) {
             std::strcpy(c.name_pattern, "MÜL"_cp);
             std::strcpy(c.amount_pattern, "2100");
         },
         {"MÜLLER"}},
        {"nothing matches", [](SearchCriteria& c) { std::strcpy(c.bank_code_pattern, "4"); }, {}},
    };
    for (const Case& c : cases) {
        reset_search_criteria();
        c.set(search_criteria);
        EXPECT_EQ(scan_archive(), 1) << c.what;
        EXPECT_EQ(hit_names(), c.hits) << c.what;
    }
}

// The starting month is itself included: 0395 keeps both blocks of March 1995 and drops U2_95_1.
// Its year is read with the same split as in the block order, so 0125 means January 2025, which
// drops U12_24_3 but keeps U12_89_1 as December 2089.
TEST(ArchiveScan, StartingMonthByFullYearAndOneDigitYears) {
    ProgramDir dir;
    for (const char* file : {"U1_90_1", "U2_95_1", "U3_95_2", "U3_95_1", "U12_99_1", "U1_0_1", "U3_5_1",
                             "U5_25_1", "U1_26_1", "U12_24_3", "U12_89_1"})
        save_named(file);
    struct Case {
        const char* since;
        Names hits;
    } cases[] = {
        {"", {"U1_90_1", "U2_95_1", "U3_95_1", "U3_95_2", "U12_99_1", "U1_0_1", "U3_5_1", "U12_24_3",
              "U5_25_1", "U1_26_1", "U12_89_1"}},
        {"0395", {"U3_95_1", "U3_95_2", "U12_99_1", "U1_0_1", "U3_5_1", "U12_24_3", "U5_25_1", "U1_26_1",
                  "U12_89_1"}},
        {"0125", {"U5_25_1", "U1_26_1", "U12_89_1"}},
        {"0305", {"U3_5_1", "U12_24_3", "U5_25_1", "U1_26_1", "U12_89_1"}},
        {"1289", {"U12_89_1"}},
        {"0190", {"U1_90_1", "U2_95_1", "U3_95_1", "U3_95_2", "U12_99_1", "U1_0_1", "U3_5_1", "U12_24_3",
                  "U5_25_1", "U1_26_1", "U12_89_1"}},
    };
    for (const Case& c : cases) {
        criteria("", c.since);
        EXPECT_EQ(scan_archive(), 1) << c.since;
        EXPECT_EQ(hit_names(), c.hits) << c.since;
    }
}

TEST(ArchiveScan, HitsComeInBlockOrderWhateverTheDirectoryOrder) {
    ProgramDir dir;
    // Written newest first, with many names, so that no directory order happens to be ours.
    const char* files[] = {"U2_96_1", "U1_96_1", "U12_95_9", "U12_95_1", "U10_95_1", "U9_95_4",
                           "U1_95_2", "U1_95_1", "U12_94_2", "U12_94_1"};
    // Two payments per file show that slot order survives within a block. Sorting the names as
    // text would put U10_95_1 before U9_95_4, so the order has to come from the parsed numbers.
    for (const char* file : files) save(file, {{file}, {std::string(file) + "b"}});
    criteria();
    ASSERT_EQ(scan_archive(), 1);
    Names expected;
    for (int i = int(std::size(files)) - 1; i >= 0; --i) {
        expected.push_back(files[i]);
        expected.push_back(std::string(files[i]) + "b");
    }
    EXPECT_EQ(hit_names(), expected);
    EXPECT_EQ(compare_block_ids(search_hits[0].block, BlockId{12, 94, 1}), 0);
}

TEST(ArchiveScan, OlderLayoutAndFilesThatAreSkipped) {
    ProgramDir dir;
    save("U1_95_1", {{"Alt", "1,00", "1", "Rechnung"}, {"Alt2", "2,00"}});
    make_version_50(dir, "U1_95_1");
    save_named("U2_95_1");
    // The file name is valid, so the version in the header is what keeps this file out.
    dir.write("U3_95_1", std::string("\xFF\xFFZEP 4.0") + std::string(300, 'x'));  // unknown header
    dir.write("U4_95_1", "\xFF\xFFZEP");                                          // too short
    save_named("U5_95_1");
    std::filesystem::rename(dir.file("U5_95_1"), dir.file("U5_95_1.BAK"));        // has an extension
    std::filesystem::create_directory(dir.file("U6_95_1"));                       // not a file
    // In block order this one follows the skipped entries, so its hit shows that the scan goes on
    // past them.
    save_named("U3_5_1");
    criteria();
    ASSERT_EQ(scan_archive(), 1);
    EXPECT_EQ(hit_names(), (Names{"Alt", "Alt2", "U2_95_1", "U3_5_1"}));
    // The second slot comes out right only if the scan steps by RECORD_SIZE_50 for the older
    // header.
    EXPECT_STREQ(search_hits[0].payment.purpose[0], "Rechnung");
    EXPECT_STREQ(search_hits[1].payment.amount, "2,00");
    EXPECT_EQ(int{search_hits[1].payment.kind}, KIND_CREDIT);
}

TEST(ArchiveScan, DamagedFilesKeepWhatFitsAndStayTerminated) {
    ProgramDir dir;
    save("U1_95_1", {{"Eins"}, {"Zwei"}, {"Drei"}});
    std::string bytes = dir.read("U1_95_1");
    // The last index says 2,000 and the file ends inside the third slot.
    const std::int16_t huge = 2000;
    bytes.replace(offsetof(BlockFileHead, last_index), 2, reinterpret_cast<const char*>(&huge), 2);
    // Two whole slots and 100 bytes of a third remain, so only indexes 0 and 1 can become hits,
    // whatever the stored index says.
    bytes.resize(BLOCK_FIXED_SIZE + 2 * RECORD_SIZE + 100);
    // The second slot's name runs through its whole field.
    std::memset(&bytes[BLOCK_FIXED_SIZE + RECORD_SIZE], 'Z', sizeof PaymentRecord::name);
    dir.write("U1_95_1", bytes);
    criteria();
    ASSERT_EQ(scan_archive(), 1);
    ASSERT_EQ(search_hit_last, 1);
    EXPECT_EQ(hit_names()[0], "Eins");
    // The name in the file has no terminator left, yet the hit's copy ends after 27 letters and
    // does not run on into the next field.
    EXPECT_EQ(hit_names()[1], std::string(27, 'Z'));
}

// The limit counts matches, not payments read. Two files of 140 give 280 hits with last index 279;
// Lenz makes it 281 and the result -1. The name kunz leaves Lenz out, so 280 fit again, and
// starting in February 1995 drops U1_95_1, which leaves 140 + 1 = 141.
TEST(ArchiveScan, MoreThan280MatchesEndWithMinusOne) {
    ProgramDir dir;
    std::vector<Payment> many(140, Payment{"Kunz"});
    save("U1_95_1", many);
    save("U2_95_1", many);
    criteria();
    EXPECT_EQ(scan_archive(), 1) << "exactly 280 still fit";
    EXPECT_EQ(search_hit_last, 279);
    save("U3_95_1", {{"Lenz"}});
    EXPECT_EQ(scan_archive(), -1);
    criteria("kunz");
    EXPECT_EQ(scan_archive(), 1);
    criteria("", "0295");
    EXPECT_EQ(scan_archive(), 1) << "the starting month leaves 141";
    EXPECT_EQ(search_hit_last, 140);
}

TEST(ArchiveScan, AtMost201BlockFiles) {
    ProgramDir dir;
    char file[16];
    for (int i = 0; i < 210; ++i) {
        // Makes 210 different names: the month changes with every file, the subdivision after 12
        // and the year after 12 * 9 = 108. So i = 0 gives U1_90_1, i = 12 U1_90_2, i = 108 U1_91_1
        // and i = 209 U6_91_9.
        std::snprintf(file, sizeof file, "U%d_%d_%d", 1 + i % 12, 90 + i / 108, 1 + (i / 12) % 9);
        save_named(file);
    }
    criteria();
    // Too many files do not give -1 as too many hits do; the scan stops at the limit and returns
    // 1. With one payment per file, hits and blocks are equal in number.
    ASSERT_EQ(scan_archive(), 1);
    EXPECT_EQ(search_block_count, SEARCH_FILE_LIMIT);
    EXPECT_EQ(search_hit_last, SEARCH_FILE_LIMIT - 1);
}

TEST(ArchiveScan, ReadsTheFilesNotTheBlockInMemory) {
    ProgramDir dir;
    save("U3_95_1", {{"Adler"}});
    std::strcpy(payment_block.slots[0].name, "Zander");  // changed on the form, not saved
    criteria("zander");
    EXPECT_EQ(scan_archive(), 1);
    EXPECT_EQ(search_hit_last, -1);
    criteria("adler");
    EXPECT_EQ(scan_archive(), 1);
    EXPECT_EQ(hit_names(), Names{"Adler"});
    // The scan leaves payment_block as it was, so a change not yet saved survives a search.
    EXPECT_STREQ(payment_block.slots[0].name, "Zander");
}

TEST(ArchiveScan, EmptyArchive) {
    ProgramDir dir;
    criteria();
    EXPECT_EQ(scan_archive(), 1);
    EXPECT_EQ(search_hit_last, -1);
    EXPECT_EQ(search_block_count, 0);
}

}  // namespace
