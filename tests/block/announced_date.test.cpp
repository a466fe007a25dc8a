// "<block>.FAE", the collection date a block's pre-notifications announced: what reads as a date
// and what does not, written the safe way with the replaced one kept, and what becomes of it when
// the block is saved without debits.
#include <gtest/gtest.h>

#include <string>

#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

std::string text(const AnnouncedDate& a) {
    if (a.state == ANNOUNCED_NONE) return "none";
    if (a.state == ANNOUNCED_DAMAGED) return "damaged";
    char out[16];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d", a.date.day, a.date.month, a.date.year);
    return out;
}

TEST(AnnouncedDate, OneLineOfADateAndNothingElse) {
    struct Case {
        std::string file;
        const char* read;
    } cases[] = {
        {announced_date_text({30, 3, 2027}), "30.03.2027"},
        {"Faelligkeit=30.03.2027", "30.03.2027"},
        {"\xEF\xBB\xBF# angekündigt\r\n faelligkeit = 30.03.2027 \r\n\r\n", "30.03.2027"},
        {"Faelligkeit=29.02.2028\r", "29.02.2028"},
        {"", "damaged"},
        {"\n\n", "damaged"},
        {"Faelligkeit=", "damaged"},
        {"Faelligkeit=29.02.2027", "damaged"},
        {"Faelligkeit=2027-03-30", "damaged"},
        {"Faelligkeit=30.3.2027", "damaged"},
        {"Faelligkeit=30.03.2027x", "damaged"},
        {"Termin=30.03.2027", "damaged"},
        {"30.03.2027", "damaged"},
        {"Faelligkeit=30.03.2027\nFaelligkeit=31.03.2027\n", "damaged"},
        {"Faelligkeit=30.03.2027\nnoch etwas\n", "damaged"},
        {std::string("Faelligkeit=30.03.2027\0", 23), "damaged"},
        {"Faelligkeit=30.03.2027\n" + std::string(5000, '#'), "damaged"},
        {"Faelligkeit=30.03.1899", "damaged"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(parse_announced_date(c.file.data(), c.file.size())), c.read) << c.file;
    EXPECT_EQ(announced_date_text({1, 4, 2027}), "Faelligkeit=01.04.2027\n");
}

TEST(AnnouncedDate, WrittenBesideTheBlockWithTheReplacedOneKept) {
    ProgramDir dir{test_support::EMPTY};
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "none");
    ASSERT_EQ(write_announced_date("U3_27_1", {30, 3, 2027}), FileError::NONE);
    EXPECT_EQ(dir.read("U3_27_1.FAE"), "Faelligkeit=30.03.2027\n");
    EXPECT_FALSE(dir.exists("U3_27_1.FAE.BAK")) << "nothing was replaced";
    EXPECT_EQ(text(read_announced_date("u3_27_1")), "30.03.2027") << "found whatever its letter case";
    ASSERT_EQ(write_announced_date("U3_27_1", {30, 3, 2027}), FileError::NONE);
    EXPECT_FALSE(dir.exists("U3_27_1.FAE.BAK")) << "the same day again";
    ASSERT_EQ(write_announced_date("U3_27_1", {6, 4, 2027}), FileError::NONE);
    EXPECT_EQ(dir.read("U3_27_1.FAE.BAK"), "Faelligkeit=30.03.2027\n");
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "06.04.2027");

    dir.write("U3_27_2.FAE", "Faelligkeit=irgendwann\n");
    EXPECT_EQ(text(read_announced_date("U3_27_2")), "damaged");

    // Saved under another name: the payments' announcement goes along, the old name keeps its
    // own; a block without one takes the target's away, and a damaged one goes along as it is.
    ASSERT_EQ(carry_announced_date("U3_27_1", "U4_27_1"), FileError::NONE);
    EXPECT_EQ(dir.read("U4_27_1.FAE"), "Faelligkeit=06.04.2027\n");
    EXPECT_EQ(dir.read("U3_27_1.FAE"), "Faelligkeit=06.04.2027\n");
    ASSERT_EQ(carry_announced_date("U5_27_1", "U4_27_1"), FileError::NONE);
    EXPECT_FALSE(dir.exists("U4_27_1.FAE"));
    EXPECT_EQ(dir.read("U4_27_1.FAE.BAK"), "Faelligkeit=06.04.2027\n");
    ASSERT_EQ(carry_announced_date("U3_27_2", "U4_27_1"), FileError::NONE);
    EXPECT_EQ(text(read_announced_date("U4_27_1")), "damaged");
    ASSERT_EQ(carry_announced_date("U3_27_1", "U3_27_1"), FileError::NONE);
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "06.04.2027");

    drop_announced_date("U3_27_1");
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "none");
    EXPECT_EQ(dir.read("U3_27_1.FAE.BAK"), "Faelligkeit=06.04.2027\n");
}

// A block saved without a debit has nobody the announcement was for: it goes, kept as the
// backup; one saved with debits keeps it.
TEST(AnnouncedDate, GoesWhenTheBlockIsSavedWithoutDebits) {
    ProgramDir dir{test_support::EMPTY};
    std::snprintf(payment_block.block_file_name, sizeof payment_block.block_file_name, "U3_27_1");
    ASSERT_EQ(write_announced_date("U3_27_1", {30, 3, 2027}), FileError::NONE);
    payment_block.slots[0] = form_test::payment("Meier", "30,00");
    payment_block.slots[0].kind = KIND_DEBIT;
    payment_block.slots[1] = form_test::payment("Adler", "10,00");
    payment_block.save_index = 1;
    ASSERT_TRUE(save_block());
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "30.03.2027");
    payment_block.slots[0] = payment_block.slots[1];
    payment_block.save_index = 0;
    ASSERT_TRUE(save_block());
    EXPECT_EQ(text(read_announced_date("U3_27_1")), "none");
    EXPECT_EQ(dir.read("U3_27_1.FAE.BAK"), "Faelligkeit=30.03.2027\n");
}

}  // namespace
