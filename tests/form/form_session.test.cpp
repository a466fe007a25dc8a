// The whole program through zep-headless on a fresh program directory: three payments typed,
// paged, saved; a second start in the same month opens the next subdivision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "block/block_files.h"
#include "block/payment_block.h"
#include "master_records/records.h"
#include "tests/support/program_dir.h"

namespace {

// Returns the command's exit status, or -1 when it did not exit normally, so an abnormal end can't
// pass for the expected 0.
int run_headless(const test_support::ProgramDir& dir, const char* today, const char* script) {
    // The cd comes first so that files the program names relatively land in the test's directory;
    // if it fails, && keeps the program from running at all.
    std::string command = "cd '" + dir.path() + "' && '" ZEP_PROGRAM_DIR "/zep-headless' --today " +
                          today + " '" ZEP_SOURCE_DIR "/tests/scripts/" + script + "' >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Copies record number index out of a block file's bytes. The index is not checked against the
// file's length, so callers assert the size first. With a 158-byte head and 234-byte records,
// index 2 covers bytes 626 to 859.
PaymentRecord slot(const std::string& file, int index) {
    PaymentRecord r{};
    std::memcpy(&r, file.data() + BLOCK_FIXED_SIZE + index * sizeof r, sizeof r);
    return r;
}

TEST(FormSession, ThreePaymentsSavedAndTheNextSubdivisionOnTheNextStart) {
    test_support::ProgramDir dir;
    ASSERT_EQ(run_headless(dir, "1995-03-09", "form_first_day.txt"), 0);
    std::string block = dir.read("U3_95_1");
    ASSERT_EQ(block.size(), std::size_t(158 + 3 * 234));
    EXPECT_EQ(block.substr(0, 9), "\xFF\xFFZEP 5.1");
    // Reads up to the first NUL; day and month carry no leading zero.
    EXPECT_EQ(std::string(block.data() + 143), "9.3.95");
    PaymentRecord first = slot(block, 0), second = slot(block, 1), third = slot(block, 2);
    EXPECT_STREQ(first.name, "Adler & S\x94hne GmbH");
    EXPECT_STREQ(first.amount, "1234,50");
    EXPECT_STREQ(first.purpose[0], "Rechnung 4711");
    EXPECT_EQ(first.accepted_bank_code, 10000000);
    EXPECT_STREQ(second.bank_code, "12345678");
    EXPECT_EQ(second.accepted_bank_code, 12345678) << "the unknown bank code was accepted";
    EXPECT_STREQ(second.amount, "75,00");
    EXPECT_STREQ(third.amount, "0,50");
    EXPECT_EQ(third.text_key, 51);

    // Only the first payee was taken into the master data; written at quit.
    std::string payees = dir.read("Empfang.DTB");
    // One payee gives 143 bytes, a second would give 275. Stopping here on a mismatch keeps the
    // memcpy below inside the string.
    ASSERT_EQ(payees.size(), std::size_t(11 + 132));
    PayeeRecord p{};
    std::memcpy(&p, payees.data() + 11, sizeof p);
    EXPECT_STREQ(p.name, "Adler & S\x94hne GmbH");

    // Same directory as before, so the first block is already there when this run picks its name.
    ASSERT_EQ(run_headless(dir, "1995-03-20", "form_same_month.txt"), 0);
    std::string next = dir.read("U3_95_2");
    ASSERT_EQ(next.size(), std::size_t(158 + 234));
    EXPECT_STREQ(slot(next, 0).name, "Dorn");
    EXPECT_EQ(dir.read("U3_95_1"), block) << "the first block is left alone";
}

}  // namespace
