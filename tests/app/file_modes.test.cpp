// The modes of the files whole sessions write: under umask 077 every one of them is the user's
// alone; under umask 022 a block the user made private stays private through a save, with its
// backup, and a new file is 0644.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"

namespace {

namespace fs = std::filesystem;

// The umask for the test's lifetime.
struct Umask {
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    mode_t previous;
};

// Every file under the directory (the drive's included), by its path below it, with its mode.
std::map<std::string, mode_t> modes_under(const std::string& dir) {
    std::map<std::string, mode_t> modes;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        if (e.is_regular_file() && ::stat(e.path().c_str(), &st) == 0)
            modes[fs::relative(e.path(), dir).string()] = st.st_mode & 0777;
    }
    return modes;
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(FileModes, UnderUmask077EverySessionFileIsTheUsersAlone) {
    test_support::ProgramDir dir;
    fs::create_directory(dir.file("A"));
    const std::map<std::string, mode_t> before = modes_under(dir.path());
    {
        Umask mask(077);
        // The whole working session: payments, a new payee, the lists printed, the diskette
        // written, the block saved.
        headless::Session s(headless::Options{.today = platform::Date{9, 3, 1995}});
        s.check([] { flow::set_originator(); });
        ASSERT_TRUE(s.load_script(std::string(ZEP_SOURCE_DIR) + "/tests/scripts/end_to_end.zep")) << s.script_error();
        EXPECT_EQ(s.run(zep_main), 0);
    }
    const std::map<std::string, mode_t> after = modes_under(dir.path());
    for (const char* written : {"U3_95_1", "Empfang.DTB", "LPT1.PRN", "A/dtaus1.txt"})
        EXPECT_TRUE(after.count(written)) << written << " was not written";
    for (const auto& [name, mode] : after)
        EXPECT_TRUE(before.count(name) || mode == 0600u) << name << " is " << std::oct << mode;
}

TEST(FileModes, UnderUmask022APrivateBlockStaysPrivateAndNewFilesAre0644) {
    test_support::ProgramDir dir;
    dir.write("U3_95_1", form_test::block_file({form_test::payment("Alt", "10,00")}));
    ::chmod(dir.file("U3_95_1").c_str(), 0600);
    {
        Umask mask(022);
        headless::Session s(headless::Options{.today = platform::Date{9, 3, 1995}});
        s.check([] {
             // The private block open on the form, with a payment added.
             std::snprintf(payment_block.block_file_name, sizeof payment_block.block_file_name, "U3_95_1");
             flow::fill_slot(0, "Alt");
             flow::fill_slot(1, "Neu");
             flow::show_block(1, 1);
             flow::set_originator();
         })
            .key("Alt+D")
            .type("S")
            .key(flow::SETTLE)
            .key("Alt+R")
            .key(flow::SETTLE);
        EXPECT_EQ(flow::run_all(s), 0);
    }
    ASSERT_TRUE(dir.exists("U3_95_1.BAK")) << "the save replaced the block";
    EXPECT_EQ(mode_of(dir.file("U3_95_1")), 0600u);
    EXPECT_EQ(mode_of(dir.file("U3_95_1.BAK")), 0600u) << "the backup is as private as its block";
    ASSERT_TRUE(dir.exists("LPT1.PRN"));
    EXPECT_EQ(mode_of(dir.file("LPT1.PRN")), 0644u);
}

}  // namespace
