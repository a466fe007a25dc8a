/*
 * Checks file access by DOS names on a host directory: lookup without regard to case, wildcard
 * searches, drives kept as subdirectories, and files replaced through a writer. Each test starts
 * from an empty ProgramDir and hands bare names to the dos calls, while dir.read and dir.write
 * look at the same files from outside. A writer goes through create, write, an optional finish and
 * commit, and the target keeps its old contents until the commit. A simulated full disk stays in
 * force until it is reset with -1.
 */
#include "platform/dos/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/platform_test_seam.h"
#include "tests/support/program_dir.h"

namespace {

// Runs a search to its end: 0 means that fd holds another match, any other result stops the loop.
// The set takes the directory's order out of the comparison, as the host does not promise one.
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
    // Opening has to find the stored spelling as well; on a host that tells case apart, the
    // lower-case name alone would miss the file.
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
    // "U*." ends in a dot with nothing behind it, so it takes only names without an extension:
    // U12_94_3 but not UMSATZ.TXT. Each "?" stands for one character here, so "U?_95_1" takes
    // U3_95_1 and refuses U12_95_1.
    for (const Case& c : cases)
        EXPECT_EQ(dos::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFiles, FindFirstNextListsMatchingFilesOnly) {
    test_support::ProgramDir dir(test_support::EMPTY);
    // The near misses are U4_95_1 with another prefix, U3_95_1.BAK with an extension, and below a
    // directory whose name fits the pattern. A match is reported in its stored spelling, hence
    // u3_95_2.
    for (const char* n : {"U3_95_1", "u3_95_2", "U3_95_5", "U4_95_1", "U3_95_1.BAK"}) dir.write(n, "x");
    std::filesystem::create_directory(dir.file("U3_95_7"));
    EXPECT_EQ(find_all("U3_95_*"), (std::set<std::string>{"U3_95_1", "u3_95_2", "U3_95_5"}));
    EXPECT_TRUE(find_all("U9_99_*").empty());
}

TEST(DosFiles, FileWriterKeepsTheOldFileWhenAWriteFails) {
    test_support::ProgramDir dir(test_support::EMPTY);
    dir.write("ZEP.ini", "old contents");
    {
        // The inner scope destroys the failed writer before the directory is counted, so its
        // temporary file has to be gone by then at the latest.
        dos::FileWriter w;
        ASSERT_TRUE(w.create("zep.ini"));
        // The limit equals the length of the first write: a writer that went to the disk at once
        // would fail at the second call and not at commit.
        dos::inject_write_failure_after(4);
        EXPECT_TRUE(w.write("new ", 4));
        EXPECT_TRUE(w.write("contents", 8)) << "built in memory";
        EXPECT_FALSE(w.commit()) << "the one write meets the full disk";
        dos::inject_write_failure_after(-1);
    }
    EXPECT_EQ(dir.read("ZEP.ini"), "old contents");
    // A count of 1 also shows that creating "zep.ini" made no second file beside ZEP.ini.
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
    auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{});
    };
    {
        // Leaving this scope without a commit is what takes back the writer that has finished but
        // not renamed.
        dos::FileWriter one, two;
        ASSERT_TRUE(one.create("ONE") && one.write("new one", 7) && two.create("TWO") && two.write("new two", 7));
        ASSERT_TRUE(one.finish());
        EXPECT_EQ(dir.read("ONE"), "old one") << "finished, not renamed";
        // Three of the seven bytes fit, so the second file fails before anything is renamed, and
        // its commit has to refuse too.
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
    // Both finish calls come before the first commit, and && stops at the first failure, so no
    // target is replaced unless both files are completely written.
    ASSERT_TRUE(one.finish() && two.finish() && one.commit() && two.commit());
    EXPECT_EQ(dir.read("ONE"), "new one");
    EXPECT_EQ(dir.read("TWO"), "new two");
    EXPECT_EQ(files(), 2);
}

TEST(DosFiles, DrivesAreDirectories) {
    test_support::ProgramDir dir(test_support::EMPTY);
    ::unsetenv("ZEP_DRIVE_A");
    ::unsetenv("ZEP_DRIVE_B");
    // With no drive variables set, a drive is the subdirectory named by its letter and counts as
    // present once that exists.
    EXPECT_FALSE(dos::drive_present(dos::Drive::A));
    std::filesystem::create_directory(dir.file("A"));
    EXPECT_TRUE(dos::drive_present(dos::Drive::A));
    EXPECT_FALSE(dos::drive_present(dos::Drive::B));
    dos::FileWriter w;
    ASSERT_TRUE(w.create("A:\\dtaus1.txt"));
    ASSERT_TRUE(w.write("0128A", 5));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(dir.read("A/dtaus1.txt"), "0128A");
    dos::set_critical_error_handler(nullptr);
    EXPECT_FALSE(w.create("B:\\dtaus1.txt")) << "a missing drive cannot be written without a handler";
}

}  // namespace

// Modes as a careful editor keeps them: a new file 0666 less the umask, a replaced one its own
// mode whatever the umask, a copy the mode of what it copies; the temporary file has the final
// mode from its creation on.
TEST(DosFiles, FileWriterKeepsModesAsAnEditorDoes) {
    // In octal, 0666 less 022 gives 0644 and less 077 gives 0600. The last row has both an old
    // target and a source: the target's own 0640 wins over the source's 0600.
    struct Case {
        const char* what;
        mode_t umask;
        int old_mode;     // the target's mode before, -1: no target
        int source_mode;  // the mode of the file copied, -1: no copy
        mode_t expected;
    } cases[] = {
        {"new file, umask 022", 022, -1, -1, 0644},
        {"new file, umask 077", 077, -1, -1, 0600},
        {"new file, umask 002", 002, -1, -1, 0664},
        {"private file replaced under umask 022", 022, 0600, -1, 0600},
        {"shared file replaced under umask 077", 077, 0664, -1, 0664},
        {"a copy of a private file, umask 022", 022, -1, 0600, 0600},
        {"an existing copy keeps its own mode", 022, 0640, 0600, 0640},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir(test_support::EMPTY);
        if (c.old_mode >= 0) {
            dir.write("U3_95_1.BAK", "old");
            ::chmod(dir.file("U3_95_1.BAK").c_str(), mode_t(c.old_mode));
        }
        if (c.source_mode >= 0) {
            dir.write("U3_95_1", "block");
            ::chmod(dir.file("U3_95_1").c_str(), mode_t(c.source_mode));
        }
        // The umask belongs to the whole process, so it is changed for create alone and put back
        // before an assertion can leave the test. The files above were given their modes by chmod,
        // which the umask does not touch.
        const mode_t previous = ::umask(c.umask);
        dos::FileWriter w;
        const bool created = w.create("U3_95_1.BAK", c.source_mode >= 0 ? "U3_95_1" : "");
        ::umask(previous);
        ASSERT_TRUE(created) << c.what;
        int temporaries = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // The temporary file lies beside the target and its name starts with a dot, the
            // target's name and another dot; rfind from position 0 is a plain prefix test.
            if (name.rfind(".U3_95_1.BAK.", 0) != 0) continue;
            ++temporaries;
            struct stat st {};
            ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.expected) << c.what << ": the temporary file";
        }
        EXPECT_EQ(temporaries, 1) << c.what;
        ASSERT_TRUE(w.write("new", 3) && w.commit()) << c.what;
        // The second look is at the file now under the target's name: the commit must neither
        // widen nor narrow the mode.
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("U3_95_1.BAK").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.expected) << c.what;
    }
}
