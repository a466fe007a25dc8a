// The backup of a block file: the previous version kept when a save replaces the file, outside
// every list of blocks, and opened again from the subdivision step of "Öffnen".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/block_dialogs.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/block_changes.h"
#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "search/archive_scan.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using test_support::ProgramDir;
using test_support::screen_shows;

// Saves one payment to the name under U3_95_1 as the save command does; the file's bytes.
std::string save_version(const ProgramDir& dir, const char* name) {
    std::snprintf(payment_block.block_file_name, sizeof payment_block.block_file_name, "U3_95_1");
    payment_block.slots[0] = form_test::payment(name, "10,00");
    // The index of the last slot to save, not a count: 0 saves the one payment in slot 0.
    payment_block.save_index = 0;
    EXPECT_TRUE(save_block()) << name;
    return dir.read("U3_95_1");
}

TEST(BlockBackup, EachSaveKeepsTheVersionItReplaces) {
    ProgramDir dir{test_support::EMPTY};
    const std::string first = save_version(dir, "Erste");
    EXPECT_FALSE(dir.exists("U3_95_1.BAK")) << "nothing was replaced";
    const std::string second = save_version(dir, "Zweite");
    EXPECT_EQ(dir.read("U3_95_1.BAK"), first);
    // Saving what the file already holds must not move it into the backup, or both would be
    // "Zweite" and the first version would be lost.
    EXPECT_EQ(save_version(dir, "Zweite"), second);
    EXPECT_EQ(dir.read("U3_95_1.BAK"), first) << "the same contents saved again keep the older backup";
    save_version(dir, "Dritte");
    EXPECT_EQ(dir.read("U3_95_1.BAK"), second);
}

TEST(BlockBackup, NeverCountsAsABlock) {
    ProgramDir dir{test_support::EMPTY};
    save_version(dir, "Erste");
    save_version(dir, "Zweite");  // U3_95_1.BAK holds "Erste"
    // Copies under the numbers 4 and 7, the second in small letters. If either counted as a block,
    // the next subdivision would be 5 or 8.
    dir.write("U3_95_4.BAK", dir.read("U3_95_1.BAK"));  // a backup whose block is gone
    dir.write("u3_95_7.bak", dir.read("U3_95_1.BAK"));

    // One more than the highest block, U3_95_1.
    EXPECT_EQ(next_subdivision(3, 95), 2);
    SubdivisionList list{};
    list_subdivisions(3, 95, list);
    // The block DTA·1 and the new DTA·2 offered behind it.
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(cp437::to_utf8(list.entries[1]), "DTA·2");
    // Empty criteria in place of whatever an earlier test left in the global, so that every
    // payment in the archive would be a hit. The backups hold "Erste", and one hit means they were
    // not read.
    search_criteria = SearchCriteria{};
    ASSERT_EQ(scan_archive(), 1);
    ASSERT_EQ(search_hit_last, 0);
    EXPECT_STREQ(search_hits[0].payment.name, "Zweite");
}

// The month and subdivision steps of "Öffnen" on 10 March 1995, with U3_95_1 and U3_95_2.
struct BackupFlow : ::testing::Test {
    BackupFlow() {
        dir.write("U3_95_1", form_test::block_file({form_test::payment("Neu", "20,00")}));
        // Two payments against one in the block itself, so that number and total tell the versions
        // apart as well as the name.
        dir.write("U3_95_1.BAK", form_test::block_file({form_test::payment("Alt", "10,00"),
                                                        form_test::payment("Alt b", "5,00")}));
        dir.write("U3_95_2", form_test::block_file({form_test::payment("Zwei", "20,00")}));
        // Both files as bytes, to show later whether they were left alone or changed places.
        file = dir.read("U3_95_1");
        backup = dir.read("U3_95_1.BAK");
    }
    // Öffnen, the month, and the subdivision step on DTA·1 (the new DTA·3 is preselected).
    static void to_first_subdivision(headless::Session& s) { s.key("Alt+D").type("F").key("Enter").key("Up").key("Up"); }
    ProgramDir dir;
    std::string file, backup;
};

TEST_F(BackupFlow, SAsksAndOpensThePreviousVersionUnderTheBlocksName) {
    headless::Session s(form_test::on(10, 3, 1995));
    to_first_subdivision(s);
    s.check([] { EXPECT_TRUE(screen_shows("S: vorige Fassung")); });
    // The hint follows the highlighted entry, and so does the key: on DTA·2 the S does nothing.
    s.key("Down").check([] { EXPECT_FALSE(screen_shows("S: vorige Fassung")) << "DTA·2 has no backup"; });
    s.type("S").check([] { EXPECT_FALSE(screen_shows("Vorige Fassung")) << "nothing to open"; });
    s.key("Up").type("s").check([] { EXPECT_TRUE(screen_shows("Vorige Fassung von März 95/1 öffnen?")); });
    s.key("Enter").key(flow::SETTLE).check([&] {
        // The block carries the name without .BAK, so the next save goes to the block file and not
        // to the backup.
        EXPECT_STREQ(payment_block.block_file_name, "U3_95_1");
        EXPECT_STREQ(payment_block.slots[0].name, "Alt");
        EXPECT_EQ(payment_block.last_index, 1);
        // 10,00 and 5,00 together; the total counts in hundredths.
        EXPECT_EQ(payment_block.total, 1500.0);
        EXPECT_TRUE(block_has_unsaved_changes()) << "the file still holds the newer version";
        EXPECT_EQ(dir.read("U3_95_1"), file);
    });
    // Saved, the two versions change places.
    s.key("Alt+D").type("S").key(flow::SETTLE).check([&] {
        // An ordinary save: the file it replaces becomes the backup. Going back to the previous
        // version therefore loses neither of the two, and doing it again would undo it.
        EXPECT_EQ(dir.read("U3_95_1"), backup);
        EXPECT_EQ(dir.read("U3_95_1.BAK"), file);
        EXPECT_FALSE(block_has_unsaved_changes());
    });
    EXPECT_EQ(flow::run_all(s), 0);
}

TEST_F(BackupFlow, NoToTheQuestionStaysInTheList) {
    headless::Session s(form_test::on(10, 3, 1995));
    to_first_subdivision(s);
    // Esc answers the question with no and closes just the question; the list stays open on the
    // same entry.
    s.type("S").key("Esc").check([] {
        EXPECT_FALSE(screen_shows("Vorige Fassung von"));
        EXPECT_TRUE(screen_shows(" DTA·1 "));
    });
    // Enter on that entry opens the block itself, "Neu", with nothing to save.
    s.key("Enter").key(flow::SETTLE).check([] {
        EXPECT_STREQ(payment_block.block_file_name, "U3_95_1");
        EXPECT_STREQ(payment_block.slots[0].name, "Neu");
        EXPECT_FALSE(block_has_unsaved_changes());
    });
    EXPECT_EQ(flow::run_all(s), 0);
    // Neither the question nor the opening has written anything.
    EXPECT_EQ(dir.read("U3_95_1"), file);
    EXPECT_EQ(dir.read("U3_95_1.BAK"), backup);
}

}  // namespace
