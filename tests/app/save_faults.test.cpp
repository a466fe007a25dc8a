// Saves under faults: killed at random moments, a full disk, a read-only directory and a file-size
// limit. The old file stays whole (or the new one is there whole), each fault shows its message,
// and no temporary file is left after the next start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "frontends/headless/session.h"
#include "platform/dos/dos.h"
#include "platform/platform_test_seam.h"
#include "platform/graphics/graphics.h"
#include "tests/app/flow.h"
#include "tests/form/form_program.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

namespace fs = std::filesystem;
using test_support::screen_shows;

std::string read_here(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A block of n payments named after tag, as the block in memory, ready to be saved as U3_95_1.
void set_block(int n, const char* tag) {
    for (int i = 0; i < n; ++i) payment_block.slots[i] = form_test::payment(tag, "10,00");
    payment_block.save_index = std::int16_t(n - 1);
    payment_block.last_index = std::int16_t(n - 1);
    std::strcpy(payment_block.block_file_name, "U3_95_1");
}

std::string saved_block(int n, const char* tag) {
    set_block(n, tag);
    EXPECT_EQ(write_block_file(), FileError::NONE);
    return read_here("U3_95_1");
}

std::vector<std::string> hidden_files(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.') out.push_back(e.path().filename().string());
    return out;
}

// A save killed at a random moment leaves the old file or the new one, never a mix; the next
// start removes what the killed save left.
TEST(SaveFaults, AKilledSaveLeavesTheOldOrTheNewFile) {
    test_support::ProgramDir dir;
    const std::string old_file = saved_block(3, "Alt");
    const std::string new_file = saved_block(280, "Neu");
    std::mt19937 random(19);
    int old_seen = 0, new_seen = 0;
    for (int trial = 0; trial < 40; ++trial) {
        dir.write("U3_95_1", old_file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            set_block(280, "Neu");
            for (;;) write_block_file();
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = dir.read("U3_95_1");
        ASSERT_TRUE(now == old_file || now == new_file) << "trial " << trial << ": " << now.size() << " bytes";
        (now == old_file ? old_seen : new_seen)++;
    }
    EXPECT_GT(old_seen + new_seen, 0);
    // Whatever was left behind goes with the next start.
    for (int i = 0; i < 3; ++i) dir.write(".U3_95_1.k" + std::to_string(i) + "ill9", "half");
    headless::Session s;
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(hidden_files(dir.path()), std::vector<std::string>{});
}

// Runs save_block in the running program's message loop; the number of times the message was
// shown and the save's result.
struct Saved {
    int shown = 0;
    bool result = true;
};
Saved save_showing(const std::string& message) {
    Saved saved;
    headless::Session s;
    s.check([&] { saved.shown += screen_shows(message); }).key("Enter");
    test_support::settle(s).run([&] {
        gfx::init_graph();
        saved.result = save_block();
        return 0;
    });
    return saved;
}

// A tmpfs of 64 kB mounted over dir for the test's lifetime, when the machine lets us mount.
struct TinyDisk {
    std::string dir;
    bool mounted = false;
    explicit TinyDisk(const std::string& d) : dir(d) {
        fs::create_directory(dir);
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk() {
        if (mounted) ::umount(dir.c_str());
    }
};

TEST(SaveFaults, AFullDiskShowsItsMessageAndKeepsTheOldFile) {
    test_support::ProgramDir dir;
    TinyDisk disk(dir.file("disk"));
    fs::current_path(disk.dir);
    const std::string old_file = saved_block(3, "Alt");
    if (disk.mounted) {
        // Fill the disk all but a few pages: the new block of 280 payments does not fit.
        std::ofstream("filler", std::ios::binary) << std::string(40 * 1024, 'x');
    } else {
        dos::inject_write_failure_after(5000);
    }
    set_block(280, "Neu");
    const Saved saved = save_showing("Plattenkapazität ist erschöpft!");
    dos::inject_write_failure_after(-1);
    EXPECT_EQ(saved.shown, 1);
    EXPECT_FALSE(saved.result);
    EXPECT_EQ(read_here("U3_95_1"), old_file);
    EXPECT_EQ(hidden_files("."), std::vector<std::string>{});
    fs::current_path(dir.path());
}

// The directory cannot be written: chattr +i holds even for root, chmod for everyone else.
TEST(SaveFaults, AReadOnlyDirectoryShowsItsMessageAndKeepsTheOldFile) {
    test_support::ProgramDir dir;
    const std::string old_file = saved_block(3, "Alt");
    const bool root = ::geteuid() == 0;
    const std::string lock = std::string(root ? "chattr +i " : "chmod a-w ") + dir.path();
    const std::string unlock = std::string(root ? "chattr -i " : "chmod u+w ") + dir.path();
    if (std::system(lock.c_str()) != 0 || (!root && ::access(dir.path().c_str(), W_OK) == 0))
        GTEST_SKIP() << "the directory cannot be made read-only here";
    set_block(280, "Neu");
    const Saved saved = save_showing("Datei kann nicht erzeugt werden!");
    ASSERT_EQ(std::system(unlock.c_str()), 0);
    EXPECT_EQ(saved.shown, 1);
    EXPECT_FALSE(saved.result);
    EXPECT_EQ(dir.read("U3_95_1"), old_file);
}

// A file-size limit ends the write (SIGXFSZ ignored, the write fails with EFBIG) and is reported
// like a full disk. The limit is set in a child, so the test process keeps its own.
TEST(SaveFaults, AFileSizeLimitShowsTheFullDiskMessageAndKeepsTheOldFile) {
    test_support::ProgramDir dir;
    const std::string old_file = saved_block(3, "Alt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        set_block(280, "Neu");
        const Saved saved = save_showing("Plattenkapazität ist erschöpft!");
        std::_Exit(saved.shown == 1 && !saved.result ? 0 : 10 + saved.shown);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("U3_95_1"), old_file);
    EXPECT_EQ(hidden_files(dir.path()), std::vector<std::string>{});
}

}  // namespace
