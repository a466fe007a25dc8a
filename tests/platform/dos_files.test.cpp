/*
 * Exercises the DOS-style file layer: lookup and wildcards without regard to case, directory
 * search, drives as subdirectories, and replacing files through a writer. The tests that touch
 * files each start from an empty program directory of their own. A writer goes through create,
 * write and commit; where several files change together, finish is called on each before the first
 * commit. The injected write failure acts on whichever writer writes next, so a test that sets it
 * switches it off again with -1.
 */
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/platform_test_seam.h"
#include "tests/support/program_dir.h"

namespace {

// Runs a search to its end: find_first fills fd, and find_next goes on from that same fd until the
// result is no longer 0. The set makes the comparison independent of directory order.
std::set<std::string> find_all(const std::string& pattern) {
    std::set<std::string> names;
    dos::FindData fd;
    for (int r = dos::find_first(pattern, fd); r == 0; r = dos::find_next(fd)) names.insert(fd.name);
    return names;
}

TEST(DosFiles, NamesMatchWithoutRegardToCase) {
    test_support::ProgramDir dir(test_support::EMPTY);
    dir.write("U3_95_1", "x");
    EXPECT_TRUE(dos::exists("u3_95_1"));
    EXPECT_TRUE(dos::exists("U3_95_1"));
    EXPECT_FALSE(dos::exists("U3_95_2"));
    std::FILE* f = dos::open("u3_95_1", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST(DosFiles, WildcardsFollowDosRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"U3_95_*", "U3_95_1", true},   {"u3_95_*", "U3_95_9", true},
        {"U3_95_*", "U3_95_1.TXT", false}, {"U3_95_*", "U3_96_1", false},
        {"U*.", "U12_94_3", true},      {"U*.", "UMSATZ.TXT", false},
        {"*.*", "A.B", true},           {"*.DTB", "empfang.dtb", true},
        {"U?_95_1", "U3_95_1", true},   {"U?_95_1", "U12_95_1", false},
        {"*", ".hidden", false},        {"U3_95_*", "averylongname1", false},
    };
    // A pattern that ends in a dot asks for an empty extension, so U*. takes U12_94_3 but not
    // UMSATZ.TXT. A question mark cannot stretch: U?_95_1 takes U3_95_1 and refuses U12_95_1.
    for (const Case& c : cases)
        EXPECT_EQ(dos::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFiles, FindFirstNextListsMatchingFilesOnly) {
    test_support::ProgramDir dir(test_support::EMPTY);
    for (const char* n : {"U3_95_1", "u3_95_2", "U3_95_5", "U4_95_1", "U3_95_1.BAK"}) dir.write(n, "x");
    // The directory's name fits the pattern, so only its kind can keep it out of the result.
    std::filesystem::create_directory(dir.file("U3_95_7"));
    EXPECT_EQ(find_all("U3_95_*"), (std::set<std::string>{"U3_95_1", "u3_95_2", "U3_95_5"}));
    EXPECT_TRUE(find_all("U9_99_*").empty());
}

TEST(DosFiles, FileWriterKeepsTheOldFileWhenAWriteFails) {
    test_support::ProgramDir dir(test_support::EMPTY);
    dir.write("ZEP.ini", "old contents");
    {
        dos::FileWriter w;
        ASSERT_TRUE(w.create("zep.ini"));
        // The limit of 4 bytes is already passed by the first 12 collected, yet both writes
        // succeed because nothing reaches the disk before commit.
        dos::inject_write_failure_after(4);
        EXPECT_TRUE(w.write("new ", 4));
        EXPECT_TRUE(w.write("contents", 8)) << "built in memory";
        EXPECT_FALSE(w.commit()) << "the one write meets the full disk";
        dos::inject_write_failure_after(-1);
    }
    EXPECT_EQ(dir.read("ZEP.ini"), "old contents");
    // Counted after the block, when the writer's destructor has run and had its chance to remove
    // the temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1) << "no temporary file is left behind";

    dos::FileWriter w;
    ASSERT_TRUE(w.create("ZEP.ini"));
    ASSERT_TRUE(w.write("fresh", 5));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(dir.read("ZEP.ini"), "fresh");
}

// Files replaced together: each is written whole before the first is renamed, and one that
// fails takes the others back.
TEST(DosFiles, FileWriterFinishesBeforeItRenames) {
    test_support::ProgramDir dir(test_support::EMPTY);
    dir.write("ONE", "old one");
    dir.write("TWO", "old two");
    // Counts all directory entries, so a leftover temporary file shows up whatever it is called.
    auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{});
    };
    {
        dos::FileWriter one, two;
        ASSERT_TRUE(one.create("ONE") && one.write("new one", 7) && two.create("TWO") && two.write("new two", 7));
        ASSERT_TRUE(one.finish());
        EXPECT_EQ(dir.read("ONE"), "old one") << "finished, not renamed";
        // Set only after the first writer has finished, so the failure falls on the second one
        // alone.
        dos::inject_write_failure_after(3);
        EXPECT_FALSE(two.finish());
        dos::inject_write_failure_after(-1);
        EXPECT_FALSE(two.commit());
    }
    EXPECT_EQ(dir.read("ONE"), "old one") << "the finished file left with its writer";
    EXPECT_EQ(dir.read("TWO"), "old two");
    EXPECT_EQ(files(), 2) << "no temporary file is left behind";

    dos::FileWriter one, two;
    ASSERT_TRUE(one.create("ONE") && one.write("new one", 7) && two.create("TWO") && two.write("new two", 7));
    // Both files are finished before either is committed; a full disk would then show while both
    // old files are still in place.
    ASSERT_TRUE(one.finish() && two.finish() && one.commit() && two.commit());
    EXPECT_EQ(dir.read("ONE"), "new one");
    EXPECT_EQ(dir.read("TWO"), "new two");
    EXPECT_EQ(files(), 2);
}

TEST(DosFiles, DrivesAreDirectories) {
    test_support::ProgramDir dir(test_support::EMPTY);
    ::unsetenv("ZEP_DRIVE_A");
    ::unsetenv("ZEP_DRIVE_B");
    // Drive 0 is A and drive 1 is B. With the two variables unset, a drive counts as present once
    // a directory of that letter exists in the program directory.
    EXPECT_FALSE(dos::drive_present(0));
    std::filesystem::create_directory(dir.file("A"));
    EXPECT_TRUE(dos::drive_present(0));
    EXPECT_FALSE(dos::drive_present(1));
    dos::FileWriter w;
    ASSERT_TRUE(w.create("A:\\dtaus1.txt"));
    ASSERT_TRUE(w.write("0128A", 5));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(dir.read("A/dtaus1.txt"), "0128A");
    dos::set_critical_error_handler(nullptr);
    EXPECT_FALSE(w.create("B:\\dtaus1.txt")) << "a missing drive cannot be written without a handler";
}

}  // namespace
