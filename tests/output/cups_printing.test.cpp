// Printouts through a CUPS server of the test's own (tests/support/cups_server.h): the list and
// the slips as one completed job each, a queue that refuses jobs with its own reason in the
// printer error box, a stopped queue reported and, after the retry, printed; the printer dialog's
// choice of a destination. Skipped where cupsd is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "block/payment_block.h"
#include "platform/cp437.h"
#include "tests/app/flow.h"
#include "tests/support/cups_server.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::CupsJob;
using test_support::CupsQueue;
using test_support::CupsServer;
using test_support::screen_shows;

class CupsPrinting : public ::testing::Test {
protected:
    CupsPrinting()
        : server({{"Testdrucker", true, true, false, ""},
                  {"Abweisend", false, false, false, "Papierstau im Fach 2"},
                  {"Angehalten", false, true, true, "Wartung bis 14 Uhr"}}) {
        if (server.running()) ::setenv("CUPS_SERVER", server.socket().c_str(), 1);
        std::filesystem::create_directory(dir.file("A"));
    }

    static void fill_block() {
        flow::fill_slot(0, "Anna Müller"_cp, KIND_CREDIT, "12,50", "Rechnung 1");
        flow::fill_slot(1, "Bert Weiß"_cp, KIND_DEBIT, "7,00", "Beitrag");
        flow::show_block(1, 0);
        flow::set_originator();
    }
    void choose(const std::string& printer) const {
        dir.write("Drucker.ini", "Ausgabe=Drucker\nDrucker=" + printer + "\n");
    }

    // A run on 9 March 1995: the block is "März 95/1".
    static headless::Options on_9_march_1995() {
        headless::Options o;
        o.today = platform::Date{9, 3, 1995};
        return o;
    }

    test_support::ProgramDir dir;
    CupsServer server;
};

// No choice made: the server's default destination. Each list is one job, titled after the
// printout and the block, UTF-8 text with the pitch and the lines per inch as options; the slips
// of the transfer are one job too, and nothing reaches the spool.
TEST_F(CupsPrinting, EachPrintoutIsOneCompletedJobOnTheDefaultDestination) {
    SKIP_WITHOUT_CUPSD(server);
    Session s(on_9_march_1995());
    std::string title_after_list;
    s.check(fill_block);
    s.key("Alt+R").key(SETTLE).check([&] { title_after_list = s.window_title(); });
    s.key("Alt+I").key(SETTLE).key("Enter").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);

    const std::vector<CupsJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 3u);
    for (const CupsJob& j : jobs) {
        EXPECT_EQ(j.destination, "Testdrucker");
        EXPECT_EQ(j.state, 9) << j.title << ": completed";
        EXPECT_EQ(j.cpi, "10");
        EXPECT_EQ(j.lpi, "6");
    }
    EXPECT_EQ(jobs[0].title, "ZEP Zahlungsliste März 95/1");
    EXPECT_NE(jobs[0].document.find("Anna Müller, 10115 Berlin"), std::string::npos) << "UTF-8 text";
    EXPECT_NE(jobs[0].document.find("Gesamtbetrag"), std::string::npos);
    EXPECT_NE(jobs[1].document.find("Bert Weiß"), std::string::npos) << "the debit list";
    EXPECT_EQ(jobs[2].title, "ZEP Begleitzettel März 95/1");
    EXPECT_NE(jobs[2].document.find("Datei DTAUS1.TXT für Gutschriften"), std::string::npos);
    EXPECT_NE(jobs[2].document.find("Datei DTAUS1.TXT für Lastschriften"), std::string::npos);
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    EXPECT_EQ(title_after_list, "ZEP – März 95/1 • Zahlungsliste an Drucker Testdrucker gesendet");
    EXPECT_EQ(s.window_title(),
              "ZEP – März 95/1 • Diskettendatei A:\\dtaus1.txt geschrieben, Begleitzettel an Drucker Testdrucker "
              "gesendet");
}

// A queue that refuses jobs: the printer error box with the server's words and the printer's
// own reason; "Abbruch" leaves no job.
TEST_F(CupsPrinting, ARefusingQueueShowsItsReasonInThePrinterErrorBox) {
    SKIP_WITHOUT_CUPSD(server);
    choose("Abweisend");
    Session s(on_9_march_1995());
    bool box = false, server_words = false, reason = false;
    s.check(fill_block);
    s.key("Alt+R").key(SETTLE).check([&] {
        box = screen_shows("Drucker nicht ON-LINE!");
        server_words = screen_shows("not accepting jobs") || screen_shows("akzeptiert keine");
        reason = screen_shows("Papierstau im Fach 2");
    });
    s.key("Esc").key(SETTLE).key("Esc").key(SETTLE);  // the credit list's box, then the debit list's
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_TRUE(box);
    EXPECT_TRUE(server_words);
    EXPECT_TRUE(reason);
    EXPECT_TRUE(server.jobs().empty());
    EXPECT_EQ(s.window_title(), "ZEP – März 95/1 •") << "nothing went out";
}

// A stopped queue is reported at once, not waited on: "Abbruch" cancels the job that waits;
// the retry after the queue was started again prints the job that waited (not a second one).
TEST_F(CupsPrinting, AStoppedQueueIsReportedThenCancelledOrRetried) {
    SKIP_WITHOUT_CUPSD(server);
    choose("Angehalten");
    Session s(on_9_march_1995());
    bool stopped = false, message = false;
    s.check(fill_block);
    s.key("Alt+R").key(SETTLE).check([&] {
        stopped = screen_shows("Drucker Angehalten ist angehalten.");
        message = screen_shows("Wartung bis 14 Uhr");
    });
    s.key("Esc").key(SETTLE);  // the credit list is given up
    s.check([&] { EXPECT_TRUE(server.resume("Angehalten")); });
    s.key("Enter").key(SETTLE);  // "Wiederholen": the debit list goes out
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(message);
    const std::vector<CupsJob> jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].state, 7) << "the credit list was cancelled";
    EXPECT_TRUE(jobs[1].state == 5 || jobs[1].state == 9) << jobs[1].state;
    EXPECT_NE(jobs[1].document.find("Bert Weiß"), std::string::npos);
    EXPECT_EQ(s.window_title(), "ZEP – März 95/1 • Zahlungsliste an Drucker Angehalten gesendet");
}

// "Optionen" -> "Drucker": R lists the destinations with the default marked; the choice is kept
// in "Drucker.ini" and the next printout goes there.
TEST_F(CupsPrinting, ThePrinterDialogPicksADestination) {
    SKIP_WITHOUT_CUPSD(server);
    Session s(on_9_march_1995());
    bool marked = false;
    s.check(fill_block);
    s.key("Alt+O").type("D").type("R").check([&] { marked = screen_shows("Testdrucker (Standard)"); });
    // The list holds the three queues as the server orders them: Abweisend, Angehalten,
    // Testdrucker. The first row is taken.
    s.key("Down").key("Enter").key(SETTLE).key("Enter").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_TRUE(marked);
    const std::string file = dir.read("Drucker.ini");
    EXPECT_NE(file.find("Ausgabe=Drucker\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Drucker=Abweisend\n"), std::string::npos) << file;
}

}  // namespace
