// One program per program directory, with the built programs: zep (SDL's offscreen driver, fed
// by the preloaded sdl_event_feeder), zep-headless, zep-blz and zep-block. Each holds its directory while
// it runs; each of them started second says who holds it, ends with 1 and touches nothing;
// after the holder is killed with SIGKILL the next start works. zep ended by SIGTERM or SIGHUP
// rescues its unsaved payments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/bank_code_lists.h"
#include "tests/support/lock_holder.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

constexpr int STILL_WAITING = 77;  // the feeder's status: the events used up, the program waits

// A sanitized zep checks that its runtime comes first; the feeder comes before it (see
// sdl_zep_binary.test.cpp).
std::string sanitizer_options() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0:detect_leaks=0";
}

std::string program(const char* name) { return test_support::built_program_dir() + "/" + name; }

// Everything in the directory as it is now: each file's bytes and modification time.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        std::string bytes = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":";
        std::FILE* f = std::fopen(e.path().c_str(), "rb");
        for (int c; f && (c = std::fgetc(f)) != EOF;) bytes += char(c);
        if (f) std::fclose(f);
        files[fs::relative(e.path(), dir).string()] = bytes;
    }
    return files;
}

// A program started in the directory; killed with SIGKILL when it goes out of scope.
struct Started {
    pid_t pid = -1;
    ~Started() { kill(); }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Starts argv in dir with the environment additions (NAME=VALUE), its output thrown away.
pid_t start(const std::string& dir, const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::FILE* null = std::fopen("/dev/null", "r+");
    if (null) {
        ::dup2(fileno(null), STDIN_FILENO);
        ::dup2(fileno(null), STDOUT_FILENO);
        ::dup2(fileno(null), STDERR_FILENO);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

// Waits until the directory's lock is held (by the started program), at most ten seconds.
bool wait_until_locked(const std::string& dir) {
    for (int i = 0; i < 1000; ++i) {
        if (test_support::directory_locked(dir)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The four programs as the holder of a directory: zep and zep-headless stop themselves with
// SIGSTOP where they wait for input, zep-blz and zep-block wait for the file they read from a
// named pipe.
enum class Holder { ZEP, HEADLESS, BLZ, BLOCK };

pid_t hold(Holder holder, test_support::ProgramDir& dir) {
    switch (holder) {
        case Holder::ZEP:
            return start(dir.path(), {program("zep")},
                         {"SDL_VIDEODRIVER=offscreen", "LD_PRELOAD=" SDL_EVENT_FEEDER, "ZEP_FEED_EVENTS=STOP",
                          sanitizer_options()});
        case Holder::HEADLESS:
            dir.write("stop.zep", "signal STOP\n");
            return start(dir.path(), {program("zep-headless"), "stop.zep"}, {});
        case Holder::BLZ:
            ::mkfifo(dir.file("liste.fifo").c_str(), 0600);
            return start(dir.path(), {program("zep-blz"), "liste.fifo"}, {});
        case Holder::BLOCK:
            ::mkfifo(dir.file("alt.fifo").c_str(), 0600);
            return start(dir.path(), {program("zep-block"), "import", "U1_27_1", "alt.fifo"}, {});
    }
    return -1;
}

// A second program in the directory: its exit status and what it said.
struct Second {
    const char* name;
    std::string command;  // run in the directory
};

std::vector<Second> seconds(test_support::ProgramDir& dir) {
    dir.write("leer.zep", "text schirm.txt\n");
    const std::vector<fs::path> lists = test_support::source_bank_lists();
    return {
        {"zep", "SDL_VIDEODRIVER=offscreen " + sanitizer_options() + " timeout 60 " + program("zep")},
        {"zep-headless", "timeout 60 " + program("zep-headless") + " leer.zep"},
        {"zep-blz", "timeout 60 " + program("zep-blz") + " '" + lists.back().string() + "'"},
        {"zep-block", "timeout 60 " + program("zep-block") + " list"},
    };
}

int run_in(const test_support::ProgramDir& dir, const std::string& command, std::string& output) {
    int status = 0;
    output = test_support::run_command("cd '" + dir.path() + "' && " + command + " 2>&1", status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string host_name() {
    char host[65] = "";
    ::gethostname(host, sizeof host - 1);
    return host;
}

TEST(OneProgram, EachRefusesADirectoryAnotherHoldsAndTouchesNothing) {
    struct Case {
        const char* holder;
        Holder which;  // unused for the test's own hold
        bool own;
    } cases[] = {
        {"another desk (a lock of the test's own)", Holder::ZEP, true},
        {"zep", Holder::ZEP, false},
        {"zep-headless", Holder::HEADLESS, false},
        {"zep-blz", Holder::BLZ, false},
        {"zep-block", Holder::BLOCK, false},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        fs::create_directory(dir.file("A"));
        const std::vector<Second> others = seconds(dir);
        Started holder;
        std::unique_ptr<test_support::LockHolder> own;
        std::string named;
        if (c.own) {
            own = std::make_unique<test_support::LockHolder>(dir.path());
            ASSERT_TRUE(own->held());
            named = "(Prozess 4711 auf buero-2)";
        } else {
            holder.pid = hold(c.which, dir);
            ASSERT_GT(holder.pid, 0);
            ASSERT_TRUE(wait_until_locked(dir.path())) << c.holder << " took no lock";
            named = "(Prozess " + std::to_string(holder.pid) + " auf " + host_name() + ")";
        }
        for (const Second& second : others) {
            const auto before = snapshot(dir.path());
            std::string output;
            EXPECT_EQ(run_in(dir, second.command, output), 1) << c.holder << ", then " << second.name << "\n" << output;
            EXPECT_NE(output.find("ZEP läuft bereits in diesem Verzeichnis " + named + "."), std::string::npos)
                << c.holder << ", then " << second.name << "\n" << output;
            EXPECT_TRUE(snapshot(dir.path()) == before) << c.holder << ", then " << second.name << " touched the directory";
        }
        // The holder dies without a word: its lock file stays and blocks nothing.
        if (own) own->let_go();
        holder.kill();
        ASSERT_TRUE(dir.exists(dos::LOCK_FILE));
        std::string output;
        EXPECT_EQ(run_in(dir, others[1].command, output), 0) << "after " << c.holder << " was killed\n" << output;
        EXPECT_TRUE(dir.exists("schirm.txt")) << "after " << c.holder << " was killed";
    }
}

// zep in its window ended from outside, a payment on the form: the rescue file holds it and the
// note names it; the status is 128 and the signal's number.
TEST(OneProgram, ZepEndedBySignalKeepsThePaymentOnTheForm) {
    for (const auto& [signal, status] : {std::pair{"TERM", 128 + 15}, {"HUP", 128 + 1}}) {
        test_support::ProgramDir dir;
        fs::create_directory(dir.file("A"));
        // A character at a time, as typed: each is read before the next comes.
        std::string events;
        for (const char* field : {"Anna", "Bonn", "4711", "10000000", "Postbank", "12,50"}) {
            for (const char* c = field; *c; ++c) events += std::string("text=") + *c + " ";
            events += "Tab ";
        }
        events += signal;
        std::string output;
        const int ended = run_in(dir,
                                 "SDL_VIDEODRIVER=offscreen LD_PRELOAD=" SDL_EVENT_FEEDER " " + sanitizer_options() +
                                     " ZEP_FEED_EVENTS='" + events + "' timeout 60 " + program("zep"),
                                 output);
        EXPECT_EQ(ended, status) << signal << "\n" << output;
        EXPECT_NE(ended, STILL_WAITING) << "no question was asked";
        std::string note = dir.read("RETTUNG.TXT");
        ASSERT_FALSE(note.empty()) << signal;
        const std::string rescue = note.substr(0, note.find('\r'));
        EXPECT_NE(output.find("Ungespeicherte Zahlungen wurden in " + rescue + " gesichert."), std::string::npos)
            << output;
        EXPECT_NE(dir.read(rescue).find("Anna"), std::string::npos) << signal << ": " << rescue;
    }
}

}  // namespace
