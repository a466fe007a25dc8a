/*
 * Checks how the payee table, the originator table and the default originator are read from and
 * written to their three files. A test builds the bytes of a file, loads them into the program's
 * global tables and looks at the entries and the last index, or it saves the tables and compares
 * the bytes read back. The tables outlive a test, so leftovers are overwritten with junk where
 * they could pass for a result. The last test runs inside a session, because a failed save shows a
 * message that has to be answered with Enter.
 */
#include "master_data/master_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/platform_test_seam.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

// 9 bytes: two of 0xFF, then seven characters. The offsets in the layout checks count from this
// length.
const std::string HEADER = "\xFF\xFFZEP 5.0";

// Copies the memory of the value as it stands, so it suits only plain types without pointers. A
// 16-bit index comes out in the byte order of the machine; the layout checks expect the low byte
// first.
template <typename T>
std::string bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Cuts the text to N - 1 bytes and terminates it. Bytes behind the terminator are left alone, so
// the record must be zeroed beforehand for its bytes to be predictable. Nothing is converted:
// texts with umlauts have to come in as _cp literals.
template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::size_t n = strnlen(text, N - 1);
    std::memcpy(field, text, n);
    field[n] = 0;
}

PayeeRecord payee(const char* name, const char* bank_code = "60050101") {
    PayeeRecord r{};
    set(r.name, name);
    set(r.place, "80331 München"_cp);
    set(r.bank_name, "Stadtsparkasse");
    set(r.bank_code, bank_code);
    set(r.account_number, "1234567890");
    set(r.purpose, "Miete");
    return r;
}

OriginatorRecord originator(const char* name) {
    OriginatorRecord r{};
    set(r.name, name);
    set(r.street, "Hauptstraße 1"_cp);
    set(r.place, "12345 Musterstadt");
    set(r.bank_name, "Sparkasse");
    set(r.bank_code, "37050198");
    set(r.account_number, "1234567");
    return r;
}

// A table file: header, last index, the records.
template <typename Record>
std::string table_file(const std::string& header, std::int16_t last, const Record* records, int count) {
    // The last index is given apart from the count, so a test can announce more records than it
    // stores, or a negative index.
    std::string f = header + bytes(last);
    for (int i = 0; i < count; ++i) f += bytes(records[i]);
    return f;
}

// Puts a name into every entry and sets both last indexes high. An entry found empty after a load
// was therefore emptied by that load, not by an earlier test.
void fill_with_junk() {
    for (PayeeRecord& r : payee_table) r = payee("junk");
    for (OriginatorRecord& r : originator_table) r = originator("junk");
    payee_last = 495;
    originator_last = 9;
}

// Only the modified mark is reset between tests. Tables, last indexes and the default originator
// carry over, so a test has to set or load what it relies on.
class MasterFiles : public ::testing::Test {
protected:
    MasterFiles() { payees_modified = 0; }
    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

// The first two bytes may be anything, but the seven behind them must match exactly, including
// case. "ZEP 5.0" without the two leading bytes fails because the text then stands two places too
// early.
TEST_F(MasterFiles, HeaderRules) {
    const PayeeRecord records[] = {payee("Anna"), payee("Bert")};
    struct Case {
        std::string header;
        bool accepted;
    } cases[] = {{HEADER, true},
                 {"  ZEP 5.0", true},
                 {std::string("\0\0ZEP 5.0", 9), true},
                 {"abZEP 5.0", true},
                 {"\xFF\xFFZEP 6.0", false},  // a block file copied to the name
                 {"\xFF\xFFZEP 5.1", false},
                 {"\xFF\xFFzep 5.0", false},
                 {"ZEP 5.0", false}};
    for (const Case& c : cases) {
        fill_with_junk();
        dir.write("Empfang.DTB", table_file(c.header, 1, records, 2));
        load_payees();
        EXPECT_EQ(payee_last, c.accepted ? 1 : -1) << c.header;
        if (c.accepted) {
            EXPECT_STREQ(payee_table[1].name, "Bert");
            EXPECT_STREQ(payee_table[1].place, "80331 München"_cp);
        }
        // Starts at 2 after an accepted file and at 0 after a refused one, so a refused file has
        // to leave the whole table empty.
        for (int i = payee_last + 1; i < PAYEE_CAPACITY; ++i)
            ASSERT_TRUE(master_record_empty(payee_table[i])) << "entry " << i << " behind the last";
    }
    // A missing file must give the same result as a refused header: last index -1 and no old
    // entries.
    std::filesystem::remove(dir.file("Empfang.DTB"));
    fill_with_junk();
    load_payees();
    EXPECT_EQ(payee_last, -1) << "no file";
    EXPECT_TRUE(master_record_empty(payee_table[0]));
}

// Records are stored with their own field orders, in table order.
TEST_F(MasterFiles, SavedLayouts) {
    payee_table[0] = payee("Anna", "11111111");
    payee_table[1] = payee("Bert", "22222222");
    payee_last = 1;
    payees_modified = 1;
    ASSERT_TRUE(save_payees());
    EXPECT_EQ(payees_modified, 0);
    std::string f = dir.read("Empfang.DTB");
    // 11 bytes stand before the records: 9 of header and 2 of last index. Each record takes 132.
    ASSERT_EQ(f.size(), 11u + 2 * 132);
    EXPECT_EQ(f.substr(0, 11), HEADER + std::string("\x01\x00", 2));
    // The second record starts at 11 + 132 = 143, so its bank code is at 143 + 84 = 227. The ninth
    // byte compared is the terminator.
    EXPECT_EQ(f.substr(11 + 132 + 84, 9), std::string("22222222\0", 9));
    EXPECT_EQ(f.substr(11 + 132 + 104, 6), std::string("Miete\0", 6));

    originator_table[0] = originator("Muster GmbH");
    originator_last = 0;
    ASSERT_TRUE(save_originators());
    f = dir.read("Auftrag.DTB");
    ASSERT_EQ(f.size(), 11u + 132);
    EXPECT_EQ(f.substr(11 + 28, 14), std::string("Hauptstraße 1"_cp) + '\0');
    EXPECT_EQ(f.substr(11 + 112, 9), std::string("37050198\0", 9));
    EXPECT_EQ(f.substr(11 + 121, 8), std::string("1234567\0", 8));

    // Entry 0 still holds "Muster GmbH"; the last index alone decides how many records are
    // written. As 16 bits, -1 is stored as FF FF.
    originator_last = -1;
    ASSERT_TRUE(save_originators());
    EXPECT_EQ(dir.read("Auftrag.DTB"), HEADER + std::string("\xFF\xFF", 2)) << "an empty table is 11 bytes";

    // This file has no last index: the record follows the header directly, 9 + 132 = 141 bytes.
    default_originator = originator("Muster GmbH");
    ASSERT_TRUE(save_default_originator());
    EXPECT_EQ(dir.read("OAuftrag.DTB"), HEADER + bytes(default_originator));
}

TEST_F(MasterFiles, DefaultOriginatorFallsBackToTheFirstStored) {
    const OriginatorRecord stored[] = {originator("Alpha"), originator("Beta"), originator("Gamma")};
    dir.write("Auftrag.DTB", table_file(HEADER, 2, stored, 3));
    // The originators must be loaded before the default, since the fallback takes entry 0 of the
    // table in memory.
    load_originators();
    ASSERT_EQ(originator_last, 2);

    load_default_originator();  // no "OAuftrag.DTB"
    EXPECT_STREQ(default_originator.name, "Alpha");
    EXPECT_STREQ(payment_block.originator.name, "Alpha");

    dir.write("OAuftrag.DTB", "\xFF\xFFZEP 6.0" + bytes(originator("Other")));
    load_default_originator();
    EXPECT_STREQ(default_originator.name, "Alpha") << "a header not accepted falls back too";

    // An accepted file wins over the first stored originator. The same record must also arrive in
    // the payment block, which is what the street check looks at.
    dir.write("OAuftrag.DTB", HEADER + bytes(originator("Beta")));
    load_default_originator();
    EXPECT_STREQ(default_originator.name, "Beta");
    EXPECT_STREQ(payment_block.originator.street, "Hauptstraße 1"_cp);

    // With both files gone the reloaded table is empty and there is nothing to fall back on.
    // "Beta" from the step before must not survive in either place.
    std::filesystem::remove(dir.file("OAuftrag.DTB"));
    std::filesystem::remove(dir.file("Auftrag.DTB"));
    load_originators();
    load_default_originator();
    EXPECT_TRUE(master_record_empty(default_originator));
    EXPECT_TRUE(master_record_empty(payment_block.originator));
}

// Damaged files: never more than the capacity, only records read whole, fields terminated.
TEST_F(MasterFiles, DamagedFilesNeverOverrun) {
    // Static because 500 records of 132 bytes, 66,000 in all, are a lot for the stack. Entries 0
    // to 495 are "Kept"; the four from 496 on must be dropped.
    static PayeeRecord many[500];
    for (int i = 0; i < 500; ++i) many[i] = payee(i < 496 ? "Kept" : "Beyond");
    dir.write("Empfang.DTB", table_file(HEADER, 499, many, 500));
    load_payees();
    EXPECT_EQ(payee_last, PAYEE_CAPACITY - 1);
    EXPECT_STREQ(payee_table[495].name, "Kept");

    const OriginatorRecord eleven[11] = {};
    dir.write("Auftrag.DTB", table_file(HEADER, 10, eleven, 11));
    load_originators();
    EXPECT_EQ(originator_last, ORIGINATOR_CAPACITY - 1);

    // Announces 6 records, holds 2 and a half.
    const PayeeRecord some[] = {payee("Anna"), payee("Bert"), payee("Carl")};
    fill_with_junk();
    // Cuts the whole file to 11 + 264 + 60 = 335 bytes, so the third record has 60 of its 132. The
    // last index must follow the records read whole, giving 1 and not the announced 5.
    dir.write("Empfang.DTB", table_file(HEADER, 5, some, 3).substr(0, 11 + 2 * 132 + 60));
    load_payees();
    EXPECT_EQ(payee_last, 1);
    EXPECT_STREQ(payee_table[1].name, "Bert");
    EXPECT_TRUE(master_record_empty(payee_table[2]));

    fill_with_junk();
    dir.write("Empfang.DTB", table_file(HEADER, -7, some, 3));
    load_payees();
    EXPECT_EQ(payee_last, -1);

    // A record without terminators.
    std::string unterminated(132, 'X');
    // Index 0 announces one record in which every byte is an X. Loading has to put a zero into the
    // last byte of each field, which leaves 27 characters of 28 and 8 of 9.
    dir.write("Empfang.DTB", HEADER + std::string("\0\0", 2) + unterminated);
    load_payees();
    ASSERT_EQ(payee_last, 0);
    EXPECT_EQ(std::strlen(payee_table[0].name), 27u);
    EXPECT_EQ(std::strlen(payee_table[0].bank_code), 8u);
    EXPECT_EQ(std::strlen(payee_table[0].purpose), 27u);

    dir.write("OAuftrag.DTB", HEADER + bytes(originator("Short")).substr(0, 100));
    // Closes the way to the fallback; with a stored originator left in the table, the short record
    // would be replaced by that one instead of an empty one.
    originator_last = -1;
    load_default_originator();
    EXPECT_TRUE(master_record_empty(default_originator)) << "a short record is no record";
}

// Bytes outside A to Z compare by their code page value, taken as unsigned: ü is 0x81 and sorts
// behind z (0x7A), and ä (0x84) sorts before Ä (0x8E).
TEST_F(MasterFiles, CompareNamesFoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"abc", "ABC", 0},       {"Abc", "abd", -1},          {"ab", "abc", -1},
                 {"B", "a", 1},           {"Müller"_cp, "Mz", 1},      {"Zander", "Ärger"_cp, -1},
                 {"ärger"_cp, "Ärger"_cp, -1}, {"", "", 0},            {"a b", "a-b", -1},
                 {"[x", "Zx", -1}};  // '[' (0x5B) sorts before Z, which folds to z (0x7A)
    for (const Case& c : cases) {
        int r = compare_names(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign counts.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

// A failed write of one file: its old bytes stay, the other files are untouched, and the payee
// table is still marked for writing.
TEST_F(MasterFiles, FailedSaveKeepsEveryFile) {
    const std::string old_default = HEADER + bytes(originator("Old"));
    const PayeeRecord payees[] = {payee("Anna")};
    const OriginatorRecord originators[] = {originator("Alpha")};
    dir.write("OAuftrag.DTB", old_default);
    dir.write("Empfang.DTB", table_file(HEADER, 0, payees, 1));
    dir.write("Auftrag.DTB", table_file(HEADER, 0, originators, 1));
    const std::string old_payees = dir.read("Empfang.DTB"), old_originators = dir.read("Auftrag.DTB");

    headless::Session session;
    int shown = 0;
    auto disk_full = [&] { shown += test_support::screen_shows("Plattenkapazität ist erschöpft!"); };
    // These steps are only queued here and play while run() executes the saves below. Each of the
    // two failures needs its own Enter, or the save would not return.
    session.check(disk_full).key("Enter");
    test_support::settle(session).check(disk_full).key("Enter");
    bool saved_default = true, saved_payees = true;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        default_originator = originator("New");
        // 50 bytes reach into the record: 9 of header and 41 of the originator. The second limit,
        // 31, stops 20 bytes into the first payee.
        dos::inject_write_failure_after(50);
        saved_default = save_default_originator();
        payee_table[0] = payee("Changed");
        payee_last = 0;
        payees_modified = 1;
        dos::inject_write_failure_after(11 + 20);
        saved_payees = save_payees();
        dos::inject_write_failure_after(-1);
        return 0;
    });
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(saved_default);
    EXPECT_FALSE(saved_payees);
    EXPECT_EQ(payees_modified, 1);
    EXPECT_EQ(dir.read("OAuftrag.DTB"), old_default);
    EXPECT_EQ(dir.read("Empfang.DTB"), old_payees);
    EXPECT_EQ(dir.read("Auftrag.DTB"), old_originators);
    // Three files were written at the start, so a fourth entry would be a leftover of a broken-off
    // save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              3)
        << "no temporary file is left behind";
}

}  // namespace
