/*
 * Runs zep_main on simulated machines and checks whether it starts or refuses. Each test sets up a
 * program directory and, through Options, the memory, graphics or date; these are filled in before
 * the Session is built from them. The run's status and its exact text on stdout are then compared.
 * A missing data file, too little memory or no graphics ends with 255, a directory held by another
 * program with 1, and a normal run with 0. Several refusals also check that the expanded memory is
 * free again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zep_main.h"
#include "block/payment_block.h"
#include "ems/ems_buffer.h"
#include "frontends/headless/session.h"
#include "platform/ems/ems.h"
#include "platform/platform_test_seam.h"
#include "tests/support/lock_holder.h"
#include "tests/support/program_dir.h"
#include "tests/support/read_only_dir.h"
#include "tests/support/screen_text.h"

namespace {

using headless::Options;
using headless::Session;

// The order matters to the cases below: where two files are missing, the one standing later in
// this list is the one named. The spelling, capitals included, is the one expected in the message.
const std::vector<std::string> ALL_FILES = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ"};

// Gives the files a directory is to contain, in the order of ALL_FILES. Names are compared
// exactly, and one that is not in the list removes nothing, so a misspelt case would run with all
// four files present.
std::vector<std::string> without(std::vector<std::string> missing) {
    std::vector<std::string> present;
    for (const std::string& f : ALL_FILES)
        if (std::find(missing.begin(), missing.end(), f) == missing.end()) present.push_back(f);
    return present;
}

// With formula.fmg and Button.img missing, without() leaves Schrift.fnt and BTree.BLZ, and the
// message has to name Button.img.
TEST(Startup, MissingDataFileNamesTheLastMissingOne) {
    struct Case {
        std::vector<std::string> missing;
        const char* named;
    } cases[] = {
        // As spelt on disk, not in the capitals of DOS.
        {{"Schrift.fnt", "BTree.BLZ"}, "BTree.BLZ"},
        {{"formula.fmg"}, "formula.fmg"},
        {{"formula.fmg", "Button.img"}, "Button.img"},
    };
    for (const Case& c : cases) {
        test_support::ProgramDir dir(without(c.missing));
        Session s;
        EXPECT_EQ(s.run(zep_main), 255);
        EXPECT_EQ(s.stdout_text(), std::string("Die zur Ausführung notwendige Datei ") + c.named +
                                       " existiert nicht!\n");
        EXPECT_EQ(ems::free_pages(), 64) << "the expanded memory is given back";
    }
}

TEST(Startup, TooLittleMemoryWithExpandedMemory) {
    test_support::ProgramDir dir;
    Options o;
    o.ems_pages = 16;
    // A paragraph is 16 bytes, so 64 of them make 1 kB and this is 70 kB. The 16 pages above are
    // 256 kB at 16 kB each, the amount of expanded memory that the other memory message asks for.
    o.free_paragraphs = 70 * 64;
    Session s(o);
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_EQ(s.stdout_text(),
              "Es ist nicht genügend freier Speicher zur Ausführung von ZEP.exe vorhanden!\n"
              "Mindestanforderung: 502 kByte freier DOS-Speicher.\n");
    EXPECT_EQ(ems::free_pages(), 16) << "the expanded memory is given back";
}

TEST(Startup, TooLittleMemoryWithoutExpandedMemory) {
    test_support::ProgramDir dir;
    Options o;
    o.ems = false;
    // 10943 paragraphs, a single one below the 171 * 64 = 10944 with which the next test starts.
    // The two tests together pin the limit exactly; if it moves, both have to change.
    o.free_paragraphs = 170 * 64 + 63;
    Session s(o);
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_EQ(s.stdout_text(),
              "Es ist nicht genügend freier Speicher zur Ausführung von ZEP.exe vorhanden!\n"
              "Mindestanforderung: 603 kByte freier DOS-Speicher\n"
              "                    oder\n"
              "                    502 kByte freier DOS-Speicher und \n"
              "                    256 kByte freier EMS-Speicher.\n\n"
              "Hinweise zur Bereitstellung von EMS-Speicher finden Sie in der Datei EMS.TXT.\n");
}

TEST(Startup, EnoughMemoryWithoutExpandedMemoryStarts) {
    test_support::ProgramDir dir;
    Options o;
    o.ems = false;
    o.free_paragraphs = 171 * 64;
    Session s(o);
    EXPECT_EQ(s.run(zep_main), 0);
    // Running without expanded memory is no reason for a message once DOS memory suffices.
    EXPECT_EQ(s.stdout_text(), "");
}

TEST(Startup, NoGraphicsShowsTheHardwareRequirements) {
    test_support::ProgramDir dir;
    Options o;
    o.graphics = false;
    Session s(o);
    EXPECT_EQ(s.run(zep_main), 255);
    // As wide as "Hardwareanforderungen: " with its blank, so the dashes of the following lines
    // stand below the first one.
    const std::string indent(23, ' ');
    EXPECT_EQ(s.stdout_text(), "Zur Ausführung von ZEP.EXE wird eine VGA-Grafikkarte benötigt!\n\n"
                               "Hardwareanforderungen: - AT/386/486/Pentium\n" +
                                   indent + "- VGA-Grafikkarte\n" + indent +
                                   "- VGA-Monitor (color oder sw)\n" + indent +
                                   "- 550 kByte freier DOS-Speicher\n" + indent + "- Maus\n");
    EXPECT_EQ(ems::free_pages(), 64) << "the expanded memory is given back";
}

// Day and month carry no leading zero, and the year is cut to its last two digits, also unpadded:
// 2000 leaves a single 0, hence "1O.1O.O". The date without a zero stays as it is.
TEST(Startup, DateTextWritesZerosAsTheLetterO) {
    struct Case {
        platform::Date date;
        const char* text;
    } cases[] = {{{10, 10, 2000}, "1O.1O.O"}, {{9, 3, 1995}, "9.3.95"}, {{10, 10, 1994}, "1O.1O.94"}};
    for (const Case& c : cases) {
        test_support::ProgramDir dir;
        Options o;
        o.today = c.date;
        Session s(o);
        std::string seen;
        // Copied while the program is running. The string starts empty, so a check that never ran
        // would fail the comparison.
        s.check([&] { seen = payment_block.date_text; });
        EXPECT_EQ(s.run(zep_main), 0);
        EXPECT_EQ(seen, c.text);
    }
}

}  // namespace

namespace {

// Another program in the directory: the refusal on the text screen, status 1, before anything
// is read (the data files are not even looked for). A directory where no lock can be had (a
// read-only medium) is said once, and the program goes on.
TEST(Startup, AnotherProgramInTheDirectoryOrNoLockAtAll) {
    {
        // No data files here: a program that looked for them before the lock would end with 255
        // and name a file, not with status 1.
        test_support::ProgramDir dir(test_support::EMPTY);
        test_support::LockHolder other(dir.path());
        // Without the lock really held, the run would say nothing about the refusal, so the test
        // stops here.
        ASSERT_TRUE(other.held());
        Session s;
        EXPECT_EQ(s.run(zep_main), 1);
        EXPECT_EQ(s.stdout_text(), "ZEP läuft bereits in diesem Verzeichnis (Prozess 4711 auf buero-2).\n");
    }
    test_support::ProgramDir dir;
    int notes = 0;
    {
        test_support::ReadOnlyDirectory read_only(dir.path());
        Session s;
        // Adds 1 each time the note is on the screen. It is called at the start, after Enter and
        // after F5; a total of 1 means the note neither stayed nor came back, while 0 would mean
        // it was never shown.
        auto count = [&] { notes += test_support::screen_shows("Das Programmverzeichnis lässt sich nicht sperren:"); };
        s.check(count).key("Enter").check(count).key("F5").check(count);
        EXPECT_EQ(s.run(zep_main), 0);
    }
    EXPECT_EQ(notes, 1);
    EXPECT_FALSE(dir.exists(dos::LOCK_FILE));
}

}  // namespace
