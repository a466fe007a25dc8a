// The program directory's lock: taken once per process and directory, refused with the holder
// while another holds it, free again when the holder dies, and said to be missing where no lock
// can be had; the lock file names its holder.
#include "platform/dos/directory_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/lock_holder.h"
#include "tests/support/program_dir.h"
#include "tests/support/read_only_dir.h"

namespace {

using dos::DirectoryLock;

std::string host_name() {
    char host[65] = "";
    ::gethostname(host, sizeof host - 1);
    return host;
}

TEST(DirectoryLock, OneHolderAtATimeAndTheFileNamesIt) {
    test_support::ProgramDir dir(test_support::EMPTY);
    std::string message;
    ASSERT_EQ(dos::lock_program_directory(message), DirectoryLock::HELD);
    EXPECT_EQ(dir.read(dos::LOCK_FILE), host_name() + " " + std::to_string(::getpid()) + "\n");
    EXPECT_EQ(dos::lock_program_directory(message), DirectoryLock::HELD) << "asked again, still held";
    EXPECT_TRUE(test_support::directory_locked(dir.path()));
    test_support::LockHolder other(dir.path());
    EXPECT_FALSE(other.held()) << "a second holder is refused";
    dos::release_program_directory();
    EXPECT_FALSE(test_support::directory_locked(dir.path()));
}

TEST(DirectoryLock, AnotherHolderIsNamedAndADeadOneBlocksNothing) {
    test_support::ProgramDir dir(test_support::EMPTY);
    struct Case {
        const char* holder;  // what the lock file says
        const char* message;
    } cases[] = {
        {"buero-2 4711\n", "ZEP läuft bereits in diesem Verzeichnis (Prozess 4711 auf buero-2)."},
        {"", "ZEP läuft bereits in diesem Verzeichnis."},
        {"\x1b[2J 4711\n", "ZEP läuft bereits in diesem Verzeichnis."},
    };
    for (const Case& c : cases) {
        test_support::LockHolder other(dir.path(), c.holder);
        ASSERT_TRUE(other.held());
        std::string message;
        EXPECT_EQ(dos::lock_program_directory(message), DirectoryLock::TAKEN) << c.holder;
        EXPECT_EQ(message, c.message);
        other.let_go();  // the holder is killed: its lock file stays behind
        EXPECT_EQ(dos::lock_program_directory(message), DirectoryLock::HELD) << c.holder;
        dos::release_program_directory();
    }
}

TEST(DirectoryLock, ADirectoryThatCannotBeWrittenHasNoLockButAHolderIsSeen) {
    test_support::ProgramDir dir(test_support::EMPTY);
    std::string message;
    {
        test_support::ReadOnlyDirectory read_only(dir.path());
        EXPECT_EQ(dos::lock_program_directory(message), DirectoryLock::UNAVAILABLE);
        EXPECT_EQ(message, "Das Programmverzeichnis lässt sich nicht sperren: ein zweites ZEP darin wird nicht erkannt.");
    }
    EXPECT_FALSE(dir.exists(dos::LOCK_FILE));
    test_support::LockHolder other(dir.path());
    ASSERT_TRUE(other.held());
    ::chmod(dir.file(dos::LOCK_FILE).c_str(), 0444);
    test_support::ReadOnlyDirectory read_only(dir.path());
    EXPECT_EQ(dos::lock_program_directory(message), DirectoryLock::TAKEN);
    EXPECT_EQ(message, "ZEP läuft bereits in diesem Verzeichnis (Prozess 4711 auf buero-2).");
}

}  // namespace
