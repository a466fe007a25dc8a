/*
 * Checks how Banken.BLZ is loaded, searched by bank code and used to judge account numbers. Most
 * tests put a file into a program directory, generated or built in memory by bank() and file_of(),
 * and call load_bank_info(); find_bank_info() and account_digits_verdict() then answer from what
 * that call left loaded. The load must therefore come before the lookups, and the loaded records
 * are state that outlives a single call. One test instead runs the whole program in a headless
 * session, to see what the user is told at start.
 */
#include "bank_codes/bank_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "bank_codes/account_check.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "tests/support/bank_code_lists.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

// An ISO 8859-1 field of the list as the file holds it: code page 437, no blanks around it.
std::string cp437_of(const std::string& latin1) {
    // Both searches give npos for a field that is empty or all blanks, which is why the return
    // below must come before substr.
    std::size_t first = latin1.find_first_not_of(' '), last = latin1.find_last_not_of(' ');
    std::string out;
    if (first == std::string::npos) return out;
    for (char c : latin1.substr(first, last - first + 1)) {
        // An ISO 8859-1 byte equals its Unicode code point, but only as an unsigned value: a plain
        // char may be negative and would widen to a wrong one. ö is 0xF6, so U+00F6, and becomes
        // 0x94.
        int b = cp437::from_unicode(char32_t(static_cast<unsigned char>(c)));
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

template <int N>
std::string text(const char (&field)[N]) {
    // A field may use all its N bytes and then has no terminator, so the copy has one byte more.
    char out[N + 1];
    bank_info_text(field, out);
    return out;
}

BankInfoRecord bank(std::uint32_t code, const char* short_name = "Testbank", char deletion = '0',
                    std::uint32_t successor = 0) {
    // Zeroing leaves place and bic empty. With the defaults the record passes the loader's checks
    // if its code has eight digits; strncpy leaves no terminator when the name fills the field.
    BankInfoRecord r{};
    r.code = code;
    std::strncpy(r.short_name, short_name, sizeof r.short_name);
    std::memcpy(r.method, "00", 2);
    r.deletion = deletion;
    r.successor = successor;
    return r;
}

std::string file_of(const std::vector<BankInfoRecord>& records, std::uint32_t count = 0xFFFFFFFF) {
    // 0xFFFFFFFF stands for the true number of records, so another value makes the head lie:
    // file_of(sound, 4) announces four records and holds three.
    BankInfoHead head{file_header(BANK_INFO_VERSION), sizeof(BankInfoRecord),
                      count == 0xFFFFFFFF ? std::uint32_t(records.size()) : count};
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    for (const BankInfoRecord& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    return bytes;
}

// The generated file holds each code of the list once, with what the code's own line says.
TEST(GeneratedBankInfo, EveryCodeOfTheListWithItsOwnLine) {
    test_support::NullHost host;
    test_support::ProgramDir dir({"Banken.BLZ"});
    ASSERT_EQ(load_bank_info(), 1);
    const auto source = test_support::source_banks();
    // Compares two readings of the source list, so a code without a line of its own shows up here
    // and not as a missing record later.
    ASSERT_EQ(source.size(), test_support::source_bank_codes().size()) << "every code has its own line";
    std::string bytes = dir.read("Banken.BLZ");
    // With the exact size and a successful lookup of each code, there is no room left for
    // duplicate or extra records.
    ASSERT_EQ(bytes.size(), sizeof(BankInfoHead) + source.size() * sizeof(BankInfoRecord));

    int dissolved = 0;
    for (const auto& [code, line] : source) {
        const BankInfoRecord* r = find_bank_info(code);
        ASSERT_NE(r, nullptr) << code;
        EXPECT_EQ(text(r->short_name), cp437_of(line.short_name)) << code;
        EXPECT_EQ(text(r->place), cp437_of(line.place)) << code;
        EXPECT_EQ(text(r->bic), cp437_of(line.bic)) << code;
        EXPECT_EQ(std::string(r->method, 2), line.method) << code;
        EXPECT_EQ(r->deletion, line.deletion) << code;
        EXPECT_EQ(r->successor, line.successor) << code;
        dissolved += r->deletion == '1' && r->successor != 0;
        // The next number must be found exactly when the list has it, so a search that settles for
        // a near code fails.
        EXPECT_EQ(find_bank_info(code + 1) != nullptr, source.count(code + 1) == 1) << code + 1;
    }
    EXPECT_GT(dissolved, 0) << "the list has dissolved codes with a successor";
    // Literal bytes, independent of cp437_of: a mistake shared by that helper and the generator
    // would pass the loop but not these lines.
    EXPECT_EQ(text(find_bank_info(37040044)->bic), "COBADEFFXXX");
    EXPECT_EQ(text(find_bank_info(37040044)->short_name), "Commerzbank K\x94ln");
    EXPECT_EQ(find_bank_info(0), nullptr);
}

// A file that is damaged anywhere holds nothing; a sound one is read whole.
TEST(BankInfoFile, DamagedFilesHoldNothing) {
    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
    // Eight digits and ascending order are what the loader asks for; the first and last codes are
    // the ends of the eight-digit range or close to its lower one, 10000000 and 99999999.
    const std::vector<BankInfoRecord> sound = {bank(10000000), bank(20000000, "Zweite Bank", '1', 10000000),
                                               bank(99999999)};
    dir.write("Banken.BLZ", file_of(sound));
    // Proves the base file good, so a refusal below comes from the one change made to it.
    ASSERT_EQ(load_bank_info(), 1);
    ASSERT_NE(find_bank_info(20000000), nullptr);
    EXPECT_EQ(text(find_bank_info(20000000)->short_name), "Zweite Bank");
    EXPECT_EQ(find_bank_info(20000001), nullptr);

    // Works on a copy, so changes do not add up from case to case. index counts from 0.
    auto with = [&](int index, auto change) {
        std::vector<BankInfoRecord> records = sound;
        change(records[std::size_t(index)]);
        return file_of(records);
    };
    std::string head_only = file_of({});
    std::string wrong_version = file_of(sound);
    // The header takes bytes 0 to 8 and ends with the version, so byte 8 is its last character;
    // the record size starts at byte 9.
    wrong_version[8] = '1';
    std::string wrong_size = file_of(sound);
    wrong_size[9] = char(sizeof(BankInfoRecord) + 1);
    const std::string whole = file_of(sound);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"half a head", whole.substr(0, 7)},
        {"no records", head_only},
        {"another version", wrong_version},
        {"another record size", wrong_size},
        {"count beyond the capacity", file_of(sound, BANK_INFO_CAPACITY + 1)},
        {"count beyond the records", file_of(sound, 4)},
        {"a byte short", whole.substr(0, whole.size() - 1)},
        {"a byte behind the records", whole + '\0'},
        {"codes not ascending", with(1, [](BankInfoRecord& r) { r.code = 10000000; })},
        {"code of seven digits", with(0, [](BankInfoRecord& r) { r.code = 9999999; })},
        {"method in lower case", with(2, [](BankInfoRecord& r) { r.method[1] = 'a'; })},
        {"deletion mark", with(1, [](BankInfoRecord& r) { r.deletion = 'J'; })},
        {"successor of nine digits", with(1, [](BankInfoRecord& r) { r.successor = 100000000; })},
    };
    // The sound file is still loaded when the first case starts, so a failed load must also drop
    // the records held before.
    for (const Case& c : cases) {
        dir.write("Banken.BLZ", c.bytes);
        EXPECT_EQ(load_bank_info(), 0) << c.what;
        EXPECT_EQ(bank_info_loaded(), 0) << c.what;
        EXPECT_EQ(find_bank_info(10000000), nullptr) << c.what;
    }
    std::filesystem::remove(dir.file("Banken.BLZ"));
    EXPECT_EQ(load_bank_info(), 0) << "missing";
}

// Missing or damaged, the file is named once at start; the program then runs as without it.
TEST(BankInfoFile, OneNoteAtStartWhenMissingOrDamaged) {
    const std::string note = "Banken.BLZ fehlt/beschädigt: ohne Kontoprüfung und Banknamen.";
    // Takes the bytes out before the temporary directory goes. The damaged head below replaces the
    // first nine bytes, two 0xFF and "ZEP 9.9", and keeps the rest from byte 9.
    const std::string generated = [] {
        test_support::ProgramDir dir;
        return dir.read("Banken.BLZ");
    }();
    struct Case {
        const char* what;
        std::string bytes;  // "-" for none
        bool noted;
    } cases[] = {
        {"sound", generated, false},
        {"missing", "-", true},
        {"truncated", generated.substr(0, generated.size() / 2), true},
        {"damaged head", "\xFF\xFFZEP 9.9" + generated.substr(9), true},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        // The default directory already holds a sound file, so "missing" has to remove it.
        if (c.bytes == "-") std::filesystem::remove(dir.file("Banken.BLZ"));
        else dir.write("Banken.BLZ", c.bytes);
        headless::Session s;
        // after starts as true, so the test fails if the second check is never reached. Both flags
        // are captured by reference and filled only during s.run below.
        bool at_start = false, after = true;
        s.check([&] { at_start = test_support::screen_shows(note); }).key("Enter");
        test_support::settle(s).check([&] { after = test_support::screen_shows(note); });
        EXPECT_EQ(s.run(zep_main), 0) << c.what;
        EXPECT_EQ(at_start, c.noted) << c.what;
        EXPECT_FALSE(after) << c.what;
        EXPECT_EQ(bank_info_loaded(), c.noted ? 0 : 1) << c.what;
    }
}

}  // namespace

namespace {

// The verdict on an account's check digits by the method the file gives its bank: right and
// wrong by a method that checks; unchecked by method 09 (no check digit, which the library
// takes as right), by a method the library does not know, for an unlisted code and without an
// account.
TEST(AccountDigits, TheVerdictFollowsTheFilesMethod) {
    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
    auto with_method = [](std::uint32_t code, const char* method) {
        BankInfoRecord r = bank(code);
        std::memcpy(r.method, method, 2);
        return r;
    };
    // The codes must ascend or the load fails. "ZZ" passes the loader, which refuses lower case,
    // so an unknown method is left to the verdict.
    dir.write("Banken.BLZ", file_of({with_method(10000000, "09"), with_method(20000000, "ZZ"),
                                     with_method(37050198, "00")}));
    ASSERT_EQ(load_bank_info(), 1);
    // Method 00 doubles every second digit from the right and adds up digit sums: for 1234 that is
    // 8+3+4+1 = 16, and 4 more make 20. So 12344 is right and 12345 wrong. Code 30000000 is not in
    // the file.
    struct Case {
        const char* account;
        std::uint32_t code;
        int verdict;
    } cases[] = {
        {"12344", 37050198, ACCOUNT_RIGHT},      {"12345", 37050198, ACCOUNT_WRONG},
        {"12345", 10000000, ACCOUNT_UNCHECKED},  {"12344", 10000000, ACCOUNT_UNCHECKED},
        {"12345", 20000000, ACCOUNT_UNCHECKED},  {"12345", 30000000, ACCOUNT_UNCHECKED},
        {"", 37050198, ACCOUNT_UNCHECKED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(account_digits_verdict(c.account, c.code), c.verdict) << c.account << " " << c.code;
}

}  // namespace
