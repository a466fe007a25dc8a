// The built zep itself in a window of SDL's offscreen driver (asked for by SDL_VIDEODRIVER, as
// the front end wants for a driver that shows nothing), fed real SDL events by the preloaded
// sdl_event_feeder: the close button asks the quit question, and only its "OK" ends the program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

constexpr int STILL_WAITING = 77;  // the feeder's status: the events used up, the program waits

struct Session {
    const char* events;
    int status;
};

TEST(ZepWindow, TheCloseButtonAsksTheQuitQuestionAndOnlyItsOkEndsTheProgram) {
    const Session sessions[] = {
        {"quit Return", 0},               // the question, answered with Enter ("OK")
        {"quit", STILL_WAITING},          // the question stays until it is answered
        {"quit Escape", STILL_WAITING},   // "Abbruch": the program goes on
        {"Alt+E Return", 0},              // "Ende" from the menu bar asks the same
    };
    for (const Session& s : sessions) {
        test_support::ProgramDir dir;
        std::filesystem::create_directory(dir.file("A"));
        const char* asan = std::getenv("ASAN_OPTIONS");
        // A sanitized zep checks that its runtime comes first; the feeder comes before it. SDL's
        // video drivers, loaded and unloaded at run time, leave memory the leak check cannot even
        // name; the program's own is checked in the headless runs.
        const std::string command = std::string("SDL_VIDEODRIVER=offscreen LD_PRELOAD=" SDL_EVENT_FEEDER) +
                                    " ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : "") +
                                    "verify_asan_link_order=0:detect_leaks=0 ZEP_FEED_EVENTS='" + s.events +
                                    "' timeout 60 " + test_support::built_program_dir() + "/zep 2>&1";
        int status = 0;
        const std::string output = test_support::run_command(command, status);
        ASSERT_TRUE(WIFEXITED(status)) << s.events << "\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), s.status) << s.events << "\n" << output;
    }
}

}  // namespace
