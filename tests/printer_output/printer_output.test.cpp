/*
 * Runs printouts from begin_printout through print_text to end_printout and looks at what arrives:
 * bytes in the spool LPT1.PRN, or a file, a PDF or a command's input where ZEP_PRINTER names one.
 * Printouts that expect no box run under a NullHost. The others queue checks and keys in a
 * headless Session first and then print inside it, so that each error box is answered while the
 * print call waits. A result of 1 means printed in full, 0 cancelled, and end_printout is handed
 * the result of print_text. Margin, forced status and write limit outlast a call, so the fixture
 * resets them between tests.
 */
#include "printer_output/printer_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontends/headless/session.h"
#include "platform/bios/printer.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/platform_test_seam.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"
#include "tests/support/shell_command.h"

namespace {

using test_support::screen_shows;

class PrinterOutput : public ::testing::Test {
protected:
    PrinterOutput() {
        ::unsetenv("ZEP_PRINTER");
        bios::printer_reset();
        // The print calls read this global; a test that wants blanks sets it before it prints.
        margin = 0;
    }
    // Runs after a failed test as well, so a forced status or a write limit does not reach the
    // next one.
    ~PrinterOutput() override {
        ::unsetenv("ZEP_PRINTER");
        dos::inject_write_failure_after(-1);
        bios::printer_reset();
    }

    // As a member it exists before the constructor's body and outlives the destructor's, so both
    // calls of printer_reset find the directory in place.
    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_F(PrinterOutput, MarginBlanksGoBeforeEveryText) {
    test_support::NullHost host;
    margin = 11;
    begin_printout("Test", 0);
    EXPECT_EQ(print_text("AB"), 1);
    EXPECT_EQ(print_text("Ü\n\r"_cp), 1);
    EXPECT_EQ(end_printout(1), 1);
    // The second text gets its 11 blanks although it continues the line of the first: the margin
    // belongs to the call, not to the line.
    EXPECT_EQ(dir.read("LPT1.PRN"), std::string(11, ' ') + "AB" + std::string(11, ' ') + "Ü\n\r"_cp)
        << "the spool holds the code page 437 bytes as sent";
}

TEST_F(PrinterOutput, AskingForTheStatusCreatesNoSpool) {
    EXPECT_EQ(bios::printer_init(0), bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED);
    EXPECT_EQ(bios::printer_status(0), bios::PRINTER_NOT_BUSY | bios::PRINTER_SELECTED);
    EXPECT_FALSE(dir.exists("LPT1.PRN")) << "nothing printed, no file";
}

// A printout reaches the command in one run, converted to UTF-8 with its form feeds; the
// command marks the end of each run with "|".
TEST_F(PrinterOutput, APrintoutIsOneRunOfTheCommand) {
    test_support::NullHost host;
    ::setenv("ZEP_PRINTER", ("|(cat; echo '|') >> '" + dir.file("piped.txt") + "'").c_str(), 1);
    begin_printout("Test", 0);
    // The form feed inside this text ends a page but not the run; the second text still goes to
    // the same command.
    EXPECT_EQ(print_text("Müller\n\r\x0c\r"_cp), 1);
    EXPECT_EQ(print_text("Straße\x0c\r"_cp), 1);
    EXPECT_FALSE(dir.exists("piped.txt")) << "nothing runs before the printout's end";
    EXPECT_EQ(end_printout(1), 1);
    begin_printout("Test", 0);
    EXPECT_EQ(print_text("Ende"), 1);
    EXPECT_EQ(end_printout(1), 1);
    // Three texts in two printouts give two marks. The umlauts went in as single code page 437
    // bytes and come out as UTF-8, while line ends and form feeds pass unchanged.
    EXPECT_EQ(dir.read("piped.txt"), "Müller\n\r\x0c\rStraße\x0c\r|\nEnde|\n");
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// A path ending in ".pdf" is the PDF of the latest printout, one page per printed page.
TEST_F(PrinterOutput, PdfPathHoldsTheLatestPrintout) {
    test_support::NullHost host;
    ::setenv("ZEP_PRINTER", dir.file("Druck.pdf").c_str(), 1);
    // Both printouts go to the same path, so "Erste" must be missing from the text read back
    // below.
    for (const char* text : {"Erste\n\r\x0c\r", "Zweite\n\r\x0c\rSeite zwei für Müller\n\r\x0c\r"}) {
        begin_printout("Zahlungsliste", 0);
        // print_text runs first, as the argument, and its result tells end_printout how the text
        // went. The converted string is a temporary that lives until the whole expression is done.
        EXPECT_EQ(end_printout(print_text(cp437::from_utf8(text).c_str())), 1);
    }
    // pdftotext writes to standard output for "-" and puts a form feed after each page, so the two
    // form feeds expected here stand for two pages.
    int status = -1;
    EXPECT_EQ(test_support::run_command("pdftotext '" + dir.file("Druck.pdf") + "' -", status),
              "Zweite\n\n\fSeite zwei für Müller\n\n\f");
    EXPECT_EQ(status, 0);
    EXPECT_NE(test_support::run_command("pdfinfo '" + dir.file("Druck.pdf") + "'", status)
                  .find("Zahlungsliste"),
              std::string::npos)
        << "the printout's name is the title";
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// A command that fails shows the printer error. Cancelling drops the printout, no job is left;
// retrying runs the command again with the whole printout. The command ("once") fails on its
// first run and takes the printout on its second.
TEST_F(PrinterOutput, FailingCommandShowsThePrinterError) {
    const std::string jobs = dir.file("jobs.txt");
    struct Case {
        const char* name;
        std::string command;
        const char* answers;  // to the printer error boxes
        int result;
        std::string job;
    } cases[] = {
        {"exits with 1", "|cat > /dev/null; exit 1", "Esc", 0, ""},
        {"reads nothing", "|exec 0<&-", "Esc", 0, ""},  // more than a pipe holds meets a closed pipe
        {"cannot be started", "|/nonexistent/lp", "Esc", 0, ""},
        {"fails once", "|if [ -e once ]; then cat >> '" + jobs + "'; else touch once; exit 1; fi",
         "Enter", 1, std::string(100000, 'x')},
    };
    // In the last row the first run creates "once" and exits with 1 before it writes a job; after
    // Enter the second run finds "once" and appends its input. Because it appends, a printout sent
    // twice would show as more than 100000 characters.
    for (const Case& c : cases) {
        std::filesystem::remove(jobs);
        // Without this, a marker left in the directory would let the last command succeed on its
        // first run, and no box would come.
        std::filesystem::remove(dir.file("once"));
        ::setenv("ZEP_PRINTER", c.command.c_str(), 1);
        headless::Session session;
        int shown = 0;
        // Adds 1 only if the expected text is on the screen, so the count of 1 below fails for a
        // wrong message as well as for a missing box.
        session.check([&] { shown += screen_shows("  Drucker nicht ON-LINE!   "); }).key(c.answers);
        int result = -1;
        test_support::settle(session).run([&] {
            // Brings up the graphics screen inside the session, before a print call that will show
            // a box on it.
            gfx::init_graph();
            begin_printout("Test", 0);
            result = end_printout(print_text(std::string(100000, 'x').c_str()));
            return 0;
        });
        EXPECT_EQ(shown, 1) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(dir.read("jobs.txt"), c.job) << c.name;
    }
    ::unsetenv("ZEP_PRINTER");
    // A cancelled or failed command must leave nothing behind: the next printout goes to the spool
    // and holds "AB" alone.
    test_support::NullHost host;
    begin_printout("Test", 0);
    EXPECT_EQ(end_printout(print_text("AB")), 1) << "the program runs on and prints";
    EXPECT_EQ(dir.read("LPT1.PRN"), "AB");
}

// A disk that fills while the spool is written: the printer error. A retry once there is room
// again writes the rest, nothing twice; cancelling keeps what fitted, as paper would.
TEST_F(PrinterOutput, DiskThatFillsDuringAPrintout) {
    const std::string printout = std::string(70000, 'x') + "\x0c\r";
    struct Case {
        const char* answer;
        bool room_again;
        int result;
        std::string spool;
    } cases[] = {{"Enter", true, 1, printout}, {"Esc", false, 0, printout.substr(0, 1000)}};
    for (const Case& c : cases) {
        // Empties the spool, so that the second row does not add to the 70002 bytes of the first.
        dir.write("LPT1.PRN", "");
        headless::Session session;
        int shown = 0;
        session.check([&] {
            shown += screen_shows("  Drucker nicht ON-LINE!   ");
            // Runs while the box is up and before the queued Enter, so the retry finds room.
            if (c.room_again) dos::inject_write_failure_after(-1);
        });
        session.key(c.answer);
        int result = -1;
        test_support::settle(session).run([&] {
            gfx::init_graph();
            begin_printout("Test", 0);
            // The first 1000 bytes fit and the next one meets the full disk. With Enter the
            // remaining 69002 follow; with Esc the spool stays at 1000, and the limit stays until
            // the fixture's destructor lifts it.
            dos::inject_write_failure_after(1000);
            result = end_printout(print_text(printout.c_str()));
            return 0;
        });
        EXPECT_EQ(shown, 1) << c.answer;
        EXPECT_EQ(result, c.result) << c.answer;
        EXPECT_EQ(dir.read("LPT1.PRN"), c.spool) << c.answer;
    }
}

// Each status that is neither ready nor busy shows its message; cancelling gives up at once.
TEST_F(PrinterOutput, EveryErrorStatusHasItsMessage) {
    // 0x98 and 0xB8 differ by 0x20 alone and share a message, as do 0x91 and 0xB1. 0xF6 is 0xB0
    // with 0x46 added and is still reported as 0xB0 is.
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
        // The status holds for every query until -1 is set, so a retry would meet it again; Esc is
        // the answer that ends the call.
        bios::printer_force_status(c.status);
        headless::Session session;
        int shown = 0;
        session.check([&] {
            EXPECT_TRUE(screen_shows(c.message)) << c.message;
            ++shown;
        });
        session.key("Esc");
        int result = -1;
        test_support::settle(session).run([&] {
            gfx::init_graph();
            // Called without begin_printout: the 0 comes from print_text itself.
            result = print_text("AB");
            return 0;
        });
        EXPECT_EQ(shown, 1) << "status " << c.status;
        EXPECT_EQ(result, 0);
    }
    bios::printer_force_status(-1);
    // Not one character of the eight attempts may have been sent.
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
        // Created while the second box is up, so the first Enter still fails and the second one
        // opens the spool.
        std::filesystem::create_directory(dir.file("spool"));
    });
    session.key("Enter");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        margin = 2;
        begin_printout("Test", 0);
        result = end_printout(print_text("Hallo"));
        return 0;
    });
    ::unsetenv("ZEP_PRINTER");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(result, 1);
    // The two blanks of the margin appear once: neither failed attempt left any behind or made the
    // retry add more.
    EXPECT_EQ(dir.read("spool/LPT1.PRN"), "  Hallo");
}

TEST_F(PrinterOutput, CancelInTheMiddleOfALineKeepsWhatWasSent) {
    headless::Session session;
    int shown = 0;
    session.check([&] { shown += screen_shows("Kein Papier mehr vorhanden!"); }).key("Esc");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        begin_printout("Test", 0);
        // Three characters go out before the status changes, so "D" is the first to meet the error
        // and "ABC" stays in the spool.
        bios::printer_force_status_after(3, 0xB0);
        result = end_printout(print_text("ABCDEF"));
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
        // Makes the printer ready while the box is still up; otherwise the Enter that follows
        // would bring the same box again.
        bios::printer_force_status(-1);
    });
    session.key("Enter");
    int result = -1;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        margin = 3;
        begin_printout("Test", 0);
        // Two of the three blanks are out when the error comes. The retry sends the third and then
        // the text; starting over would leave five blanks before "ABC".
        bios::printer_force_status_after(2, 0x91);  // inside the margin
        result = end_printout(print_text("ABC"));
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dir.read("LPT1.PRN"), "   ABC");
}

TEST_F(PrinterOutput, FileErrorMessages) {
    struct Case {
        FileError error;
        const char* message;
    } cases[] = {{FileError::CREATE, "Datei kann nicht erzeugt werden!"},
                 {FileError::DISK_FULL, "Plattenkapazität ist erschöpft!"},
                 {FileError::DISKETTE_FULL, "Diskettenkapazität ist erschöpft!"}};
    for (const Case& c : cases) {
        headless::Session session;
        int shown = 0;
        session.check([&] { shown += screen_shows(c.message); }).key("Enter");
        int result = -1;
        test_support::settle(session).run([&] {
            gfx::init_graph();
            // Returns 1 after the message has been answered, whichever error it was; for NONE
            // below it returns 0 without a box, which is why no key is queued there.
            result = report_file_error(c.error);
            return 0;
        });
        EXPECT_EQ(shown, 1) << c.message;
        EXPECT_EQ(result, 1);
    }
    test_support::NullHost host;
    EXPECT_EQ(report_file_error(FileError::NONE), 0) << "a written file shows nothing";
}

}  // namespace
