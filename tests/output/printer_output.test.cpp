/*
 * Prints short texts and checks both ends of the path: the bytes that land in the spool or at a
 * print command, and the box the user gets when the printer reports an error. Where no box is
 * expected, a NullHost suffices. Where one is, the test first queues screen checks and keys on a
 * headless Session, then prints inside run, and the queued steps play against the open box. The
 * margin, the forced status and ZEP_PRINTER are process-wide, so the fixture sets them before each
 * test.
 */
#include "output/printer_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/headless/session.h"
#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using test_support::screen_shows;

class PrinterOutput : public ::testing::Test {
protected:
    PrinterOutput() {
        ::unsetenv("ZEP_PRINTER");
        // A status of -1 lifts the forcing, so the state of the actual output decides again.
        bios::printer_force_status(-1);
        margin = 0;
    }
    // A status left forced by a test would otherwise reach whichever test runs next in this
    // process.
    ~PrinterOutput() override { bios::printer_force_status(-1); }

    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_F(PrinterOutput, MarginBlanksGoBeforeEveryText) {
    test_support::NullHost host;
    margin = 11;
    EXPECT_EQ(print_text("AB"), 1);
    EXPECT_EQ(print_text("Ü\n\r"_cp), 1);
    // The margin goes once before the text of each call: 11 + 2 + 11 + 3 = 27 bytes, as Ü is a
    // single byte in code page 437.
    EXPECT_EQ(dir.read("LPT1.PRN"), std::string(11, ' ') + "AB" + std::string(11, ' ') + "Ü\n\r"_cp)
        << "the spool holds the code page 437 bytes as sent";
}

TEST_F(PrinterOutput, AskingForTheStatusCreatesNoSpool) {
    EXPECT_EQ(bios::printer_init(0), bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED);
    EXPECT_EQ(bios::printer_status(0), bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED);
    EXPECT_FALSE(dir.exists("LPT1.PRN")) << "nothing printed, no file";
}

// Every run of the command is one print job: the command marks each job's end with "|".
TEST_F(PrinterOutput, PipedPrintoutsReachTheCommandAsUtf8) {
    test_support::NullHost host;
    ::setenv("ZEP_PRINTER", ("|(cat; echo '|') >> '" + dir.file("piped.txt") + "'").c_str(), 1);
    // The file is read back without a flush, so the form feed alone must end the job, and
    // print_text must not return before the command has finished writing.
    EXPECT_EQ(print_text("Müller\n\r\x0c\r"_cp), 1);
    EXPECT_EQ(dir.read("piped.txt"), "Müller\n\r\x0c\r|\n")
        << "each printout goes out at its form feed, with the carriage return that ends its line";
    // The return already went out with the first job. Starting the command again for an empty job
    // would append a second "|" line.
    bios::printer_flush();
    EXPECT_EQ(dir.read("piped.txt"), "Müller\n\r\x0c\r|\n") << "no job of its own for that return";
    // No return follows this form feed, so the job closes without one before "Ende" opens the
    // next. "Ende" has no form feed and relies on the flush to end its job.
    EXPECT_EQ(print_text("Straße\x0c"_cp), 1);
    EXPECT_EQ(print_text("Ende"), 1);
    bios::printer_flush();
    EXPECT_EQ(dir.read("piped.txt"), "Müller\n\r\x0c\r|\nStraße\x0c|\nEnde|\n");
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    ::unsetenv("ZEP_PRINTER");
}

// A command that reads nothing (a mistyped one, say) loses its printout but never ends the
// program: more than a pipe's buffer holds meets a closed pipe.
TEST_F(PrinterOutput, CommandThatReadsNothingLeavesTheProgramRunning) {
    test_support::NullHost host;
    ::setenv("ZEP_PRINTER", "|exec 0<&-", 1);
    // The shell closes its input and exits with status 0, so the lost printout still counts as
    // printed and no error box is due.
    EXPECT_EQ(print_text(std::string(100000, 'x').c_str()), 1);
    bios::printer_flush();
    ::unsetenv("ZEP_PRINTER");
    // With the variable gone, output goes back to the spool, which must hold only the new text and
    // nothing of the lost job.
    EXPECT_EQ(print_text("AB"), 1);
    EXPECT_EQ(dir.read("LPT1.PRN"), "AB");
}

// Each status that is neither ready nor busy shows its message; cancelling gives up at once.
TEST_F(PrinterOutput, EveryErrorStatusHasItsMessage) {
    // Bit 0x10 means selected; without it the printer is off line. 0xB1 and 0xB8 also carry the
    // paper bit 0x20, yet time-out and transfer error win over missing paper. 0xF6 is 0xB0 plus
    // 0x46, which must change nothing.
    struct Case {
        int status;
        const char* message;
    } cases[] = {{0x80, "  Drucker nicht ON-LINE!   "},
                 {0x00, "  Drucker nicht ON-LINE!   "},
                 {0x98, "    Übertragungsfehler!    "},
                 {0xB8, "    Übertragungsfehler!    "},
                 {0x91, "     Time-Out-Fehler!      "},
                 {0xB1, "     Time-Out-Fehler!      "},
                 {0xB0, "Kein Papier mehr vorhanden!"},
                 {0xF6, "Kein Papier mehr vorhanden!"}};  // bits outside the mask do not count
    for (const Case& c : cases) {
        bios::printer_force_status(c.status);
        headless::Session session;
        int shown = 0;
        // This runs while print_text waits in the box. The counter is needed because an
        // expectation inside a check that is never reached could not fail.
        session.check([&] {
            EXPECT_TRUE(screen_shows(c.message)) << c.message;
            ++shown;
        });
        session.key("Esc");
        // Starting at -1 keeps a run that never printed from passing as a cancelled one, which
        // gives 0.
        int result = -1;
        test_support::settle(session).run([&] {
            gfx::init_graph();
            result = print_text("AB");
            return 0;
        });
        EXPECT_EQ(shown, 1) << "status " << c.status;
        EXPECT_EQ(result, 0);
    }
    bios::printer_force_status(-1);
    // Each case failed before its first character, so the eight cancelled printouts leave no byte
    // behind.
    EXPECT_EQ(dir.read("LPT1.PRN"), "");
}

// The spool cannot be opened (its directory is missing): off line until it can.
TEST_F(PrinterOutput, RetryAfterThePrinterComesBackOnLine) {
    const std::string spool = dir.file("spool/LPT1.PRN");
    ::setenv("ZEP_PRINTER", spool.c_str(), 1);
    headless::Session session;
    int shown = 0;
    session.check([&] {
        EXPECT_TRUE(screen_shows("  Drucker nicht ON-LINE!   "));
        ++shown;
    });
    session.key("Enter");  // retry while still off line: the box comes again
    test_support::settle(session).check([&] {
        EXPECT_TRUE(screen_shows("  Drucker nicht ON-LINE!   "));
        ++shown;
        // Creating the directory while the second box is still open makes the spool available just
        // before the Enter that retries.
        std::filesystem::create_directory(dir.file("spool"));
    });
    session.key("Enter");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        margin = 2;
        result = print_text("Hallo");
        return 0;
    });
    ::unsetenv("ZEP_PRINTER");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(result, 1);
    // The margin appears once although printing was tried three times, so the failed tries left no
    // blanks behind.
    EXPECT_EQ(dir.read("spool/LPT1.PRN"), "  Hallo");
}

TEST_F(PrinterOutput, CancelInTheMiddleOfALineKeepsWhatWasSent) {
    headless::Session session;
    int shown = 0;
    session.check([&] { shown += screen_shows("Kein Papier mehr vorhanden!"); }).key("Esc");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        // With margin 0 the three characters let through are "ABC"; the fault meets "D", and Esc
        // then gives up the rest without taking back what was sent.
        bios::printer_force_status_after(3, 0xB0);
        result = print_text("ABCDEF");
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.read("LPT1.PRN"), "ABC");
}

TEST_F(PrinterOutput, RetryContinuesWhereThePrintoutStopped) {
    headless::Session session;
    int shown = 0;
    session.check([&] {
        shown += screen_shows("     Time-Out-Fehler!      ");
        // The fault is cleared while the box is open, so the retry that Enter asks for goes
        // through and no second box needs an answer.
        bios::printer_force_status(-1);
    });
    session.key("Enter");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        margin = 3;
        // Two of the three blanks go out and the third meets the fault. The retry must resume at
        // that blank: starting over would give five blanks, skipping it only two.
        bios::printer_force_status_after(2, 0x91);  // inside the margin
        result = print_text("ABC");
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dir.read("LPT1.PRN"), "   ABC");
}

TEST_F(PrinterOutput, FileErrorMessages) {
    struct Case {
        int kind;
        const char* message;
    } cases[] = {{FILE_ERROR_CREATE, "Datei kann nicht erzeugt werden!"},
                 {FILE_ERROR_DISK_FULL, "Plattenkapazität ist erschöpft!"},
                 {FILE_ERROR_DISKETTE_FULL, "Diskettenkapazität ist erschöpft!"}};
    // The result tells whether a message was shown: 1 once the box is confirmed, 0 for a kind that
    // has none.
    for (const Case& c : cases) {
        headless::Session session;
        int shown = 0;
        session.check([&] { shown += screen_shows(c.message); }).key("Enter");
        int result = -1;
        test_support::settle(session).run([&] {
            gfx::init_graph();
            result = report_file_error(c.kind);
            return 0;
        });
        EXPECT_EQ(shown, 1) << c.message;
        EXPECT_EQ(result, 1);
    }
    test_support::NullHost host;
    EXPECT_EQ(report_file_error(4), 0) << "any other kind shows nothing";
}

}  // namespace
