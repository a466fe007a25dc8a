// zep-block on a program directory: the files it exports are the ones "Diskette" writes, an
// import goes through the form's checks and lists what the program would ask about, and every
// refusal comes with the program's reasons and exit status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "platform/dos/directory_lock.h"
#include "tests/app/flow.h"
#include "tests/dtaus_reader/dtaus_file_builder.h"
#include "tests/output/block_fixture.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

using dtaus_test::CPayment;
using dtaus_test::LogicalFile;
using flow::SETTLE;
using headless::Session;

// Sessions of the program run on this day, which is why their block is U3_95_1. Exports that are
// compared with the program's files must pass the same day with --date.
constexpr platform::Date TODAY{9, 3, 1995};

struct Result {
    // The exit status of the tool, or -1 if it did not end by exiting, for instance on a signal.
    int status;
    std::string out, err;  // UTF-8
};

// Builds a fixed-width field: the text in CP437, where an umlaut takes one byte, filled up with
// zeros. The text must not be longer than size, because the subtraction is unsigned and would wrap
// to a huge count. A text of exactly size bytes gets no terminator.
std::string field(const char* utf8, std::size_t size) {
    std::string text = cp437::from_utf8(utf8);
    return text + std::string(size - text.size(), '\0');
}

// Each test gets a program directory of its own with a drive folder and a default originator. The
// program runs in this process through a Session, the tool as a separate process on the same
// directory, and the tests compare what the two leave there.
class ZepBlock : public ::testing::Test {
protected:
    // The two variables are removed so that settings from the caller's environment do not redirect
    // the drive or the printer away from the test directory.
    ZepBlock() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_PRINTER");
        // The program's own output is expected in this folder, as A/dtaus1.txt or as the SEPA
        // files, so it has to exist before a session runs.
        std::filesystem::create_directory(dir.file("A"));
        // The default originator: four fields of 28 bytes, one of 9 and one of 11 make the 132
        // bytes that an originator also takes in a block file. A block created by an import is
        // later expected to carry this name.
        dir.write("OAuftrag.DTB", std::string("\xFF\xFFZEP 5.0") + field("Muster GmbH", 28) +
                                      field("Hauptstraße 1", 28) + field("12345 Musterstadt", 28) +
                                      field("Sparkasse Musterstadt", 28) + field("37050198", 9) +
                                      field("1234567", 11));
    }

    // Runs the built tool through the shell and returns its status and both output streams. The
    // arguments go into the command line unquoted, so spaces separate them and a file name
    // containing one would need its own quotes.
    Result zep_block(const std::string& arguments) const {
        // A session of the program in this process still holds the directory, as a running
        // program would: it ended, so it lets go before the tool comes.
        dos::release_program_directory();
        int status = 0;
        // Standard error goes to a file because run_command returns a single text; kept apart, the
        // tests can require that one stream is empty while the other is not.
        const std::string err = dir.file("zep-block.err");
        std::string out = test_support::run_command(
            test_support::built_program_dir() + "/zep-block " + arguments + " 2>" + err, status);
        std::string errors;
        if (std::FILE* f = std::fopen(err.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) errors.append(buffer, n);
            std::fclose(f);
            // The file is removed after reading so that it does not stay among the files of the
            // program directory.
            std::remove(err.c_str());
        }
        return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, errors};
    }

    // The block file as the loader reads it.
    std::unique_ptr<PaymentBlock> stored(const std::string& name) const {
        // The block lives on the heap because its slots alone take 65520 bytes. The check below
        // does not end the test: a refused file is reported and the block is returned all the
        // same, so callers look at last_index before they rely on slots.
        auto block = std::make_unique<PaymentBlock>();
        const std::string bytes = dir.read(name);
        EXPECT_EQ(read_block(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), *block),
                  BLOCK_FILE_ACCEPTED)
            << name;
        return block;
    }

    // A credit and a debit typed in and saved as block U3_95_1 by the program, then "Diskette".
    void program_transfers() const {
        headless::Options options;
        options.today = TODAY;
        Session s(options);
        s.check([] {
             flow::fill_slot(0, "Anna Meier", KIND_CREDIT, "10,00", "Rechnung 1");
             flow::fill_slot(1, "Bert Müller"_cp, KIND_DEBIT, "19,56", "Beitrag 1995");
             flow::show_block(1, 0);
             flow::set_originator();
         })
            .key("Alt+I")
            .key(SETTLE)
            .key("Enter")
            .key(SETTLE)
            .check([] {
                // This check comes after the output keys. Its save_block makes sure that the block
                // file the tool will read is in the directory, under the name that TODAY gives.
                EXPECT_STREQ(payment_block.block_file_name, "U3_95_1");
                EXPECT_TRUE(save_block());
            });
        EXPECT_EQ(flow::run_all(s), 0);
    }

    // The mandate belongs to account 12344 at 37050198, the one the program's debit is drawn on.
    // It is FRST with no day of use. A test that exports decades later has to pass a later
    // signature, since a mandate unused for 36 months counts as lapsed.
    void sepa_directory(const char* signed_on = "01.02.1995") const {
        dir.write("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\nVorlauf=2\n");
        // The row ends after FRST, without the column for the last use; files written back by the
        // program or the tool have that column.
        dir.write(MANDATE_FILE,
                  std::string(MANDATE_HEADER) + "\n12344;37050198;;;MITGLIED-7;" + signed_on + ";FRST\n");
    }

    test_support::ProgramDir dir;
};

// ---- export ------------------------------------------------------------------------------

TEST_F(ZepBlock, ExportDtausIsTheFileDisketteWrites) {
    program_transfers();
    ASSERT_TRUE(dir.exists("A/dtaus1.txt"));
    // The date equals TODAY, so that the two files can be the same byte for byte.
    const Result r = zep_block("export U3_95_1 --dtaus out --date 1995-03-09");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dir.file("out/dtaus1.txt") + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("out/dtaus1.txt"), dir.read("A/dtaus1.txt")) << "byte for byte";
    // No --pdf was given, so the export must not leave an accompanying sheet in its folder.
    EXPECT_FALSE(dir.exists("out/Begleitzettel.pdf"));
}

// The files of the program's SEPA export, with the message and group ids and the creation time,
// which carry the clock's time, taken out.
std::string without_time(const std::string& document) {
    // The stamp is a hyphen, twelve digits, a hyphen and a counter. The character after it, a
    // hyphen or the start of the next tag, is captured and put back by $1, so
    // "X-199503091200-1-CT" becomes "X-TIME-CT". The creation time is replaced as a whole element.
    static const std::regex stamp("-[0-9]{12}-[0-9]+(-|<)"), created("<CreDtTm>[^<]*</CreDtTm>");
    return std::regex_replace(std::regex_replace(document, stamp, "-TIME$1"), created, "<CreDtTm/>");
}

TEST_F(ZepBlock, ExportSepaIsTheFilesOfTheProgramsExport) {
    sepa_directory();
    // Kept before the program runs, because its export rewrites the mandate file; without putting
    // this text back the tool would find the mandate already RCUR and its file would differ.
    const std::string mandates = dir.read(MANDATE_FILE);
    program_transfers();
    // The program's export took the mandate's first debit; the tool starts from the same mandate.
    const std::string used = dir.read(MANDATE_FILE);
    // The first use turns FRST into RCUR and records the collection day. 9 March 1995 is a
    // Thursday, and the Monday recorded here is the second weekday after it, in line with
    // Vorlauf=2.
    EXPECT_EQ(used, std::string(MANDATE_HEADER) + "\n12344;37050198;;;MITGLIED-7;01.02.1995;RCUR;13.03.1995\n");
    dir.write(MANDATE_FILE, mandates);
    // Read after the program has run, so that anything the tool adds to the printer output shows
    // as a difference at the end.
    const std::string spool = dir.read("LPT1.PRN");
    const Result r = zep_block("export U3_95_1 --sepa out --date 1995-03-09 --pdf liste.pdf");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"SEPA-Ueberweisungen-U3_95_1.xml", "SEPA-Lastschriften-U3_95_1.xml"}) {
        ASSERT_TRUE(dir.exists(std::string("A/") + name)) << name;
        EXPECT_NE(r.out.find(dir.file(std::string("out/") + name)), std::string::npos) << r.out;
        EXPECT_EQ(without_time(dir.read(std::string("out/") + name)), without_time(dir.read(std::string("A/") + name)))
            << name;
    }
    int status = 0;
    // The dash sends the text of the PDF to standard output, and error messages join it so that a
    // failure can be read in the test's report.
    const std::string list = test_support::run_command("pdftotext '" + dir.file("liste.pdf") + "' - 2>&1", status);
    EXPECT_EQ(status, 0) << list;
    EXPECT_NE(list.find("SEPA-Begleitliste vom 09.03.1995"), std::string::npos) << list;
    EXPECT_NE(list.find("Bert Mueller"), std::string::npos) << list;
    EXPECT_EQ(dir.read("LPT1.PRN"), spool) << "the tool prints nothing";
    EXPECT_EQ(dir.read(MANDATE_FILE), used) << "the tool records the use as the program does";
}

// One refused export: the settings file to write, whether the saved block loses its street, the
// arguments, and a text that must occur on standard error.
struct Refusal {
    const char* name;
    const char* sepa_ini;
    bool incomplete_originator;
    const char* arguments;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it the
// parameter would appear as a dump of the struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one ZepBlock already has.
class ZepBlockRefuses : public ZepBlock, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ZepBlockRefuses, WithTheProgramsReasonsAndWritesNothing) {
    dir.write("SEPA.ini", GetParam().sepa_ini);
    program_transfers();
    if (GetParam().incomplete_originator) {
        auto block = stored("U3_95_1");
        // The street is emptied in the saved file after the program has run with complete details,
        // so the refusal must come from the tool's own check of the block it reads.
        block->originator.street[0] = 0;
        // save_index decides how many slots are written. It starts at -1 in a new block, so
        // without this line the file would lose both payments.
        block->save_index = block->last_index;
        ASSERT_EQ(write_block_file(*block, dir.file("U3_95_1").c_str()), FileError::NONE);
    }
    const Result r = zep_block(GetParam().arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Not even the output folder may be created: the checks have to finish before the tool
    // prepares its output.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << "nothing written";
}

// The cases write no mandate file, so the debit has no mandate in the SEPA cases. Payments are
// numbered from 1 in the messages: Nr. 2 is slot 1. With an empty SEPA.ini the creditor id is
// missing too, and both reasons must appear together instead of the first alone. The lambda
// supplies the test names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Export, ZepBlockRefuses,
    ::testing::Values(
        Refusal{"IncompleteOriginator", "", true, "export U3_95_1 --dtaus out",
                "zep-block: Auftraggeberangaben sind unvollständig!"},
        Refusal{"DebitWithoutMandate", "GlaeubigerID=DE98ZZZ09999999999\n", false, "export U3_95_1 --sepa out",
                "zep-block: Keine SEPA-Datei erstellt:\nzep-block: Nr. 2 Bert Müller: kein Mandat\n"},
        Refusal{"EveryReasonOnALine", "", false, "export U3_95_1 --sepa out",
                "zep-block: Gläubiger-ID fehlt (Optionen, SEPA)\nzep-block: Nr. 2 Bert Müller: kein Mandat\n"},
        Refusal{"NoSuchBlock", "", false, "export U4_95_1 --dtaus out", "Zahlungsblock U4_95_1 gibt es nicht."},
        Refusal{"NoBlockName", "", false, "export dtaus1.txt --dtaus out", "ist kein Name eines Zahlungsblocks"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// ---- pre-notification and the debit cycle -----------------------------------------------

// Block U3_27_1 of three debits and a credit: Adler on a FRST mandate, Becker on a one-off one,
// Conrad on one last used on his day; the directory collects in euro.
class ZepBlockDebitCycle : public ZepBlock {
protected:
    // Fatal assertions cannot be used in a constructor, so the write is checked with EXPECT and
    // the test body runs even if it failed.
    ZepBlockDebitCycle() {
        dir.write("SEPA.ini", "Ausgabe=SEPA\nWaehrung=EUR\nGlaeubigerID=DE98ZZZ09999999999\n");
        mandates("01.03.2027");
        output_test::set_block({{KIND_DEBIT, "Adler", "10115 Berlin", "532013000", "37050198", "30,00"},
                                {KIND_DEBIT, "Becker", "10115 Berlin", "1234567890", "37050198", "12,50"},
                                {KIND_CREDIT, "Zander", "10115 Berlin", "4712", "37050198", "99,00"},
                                {KIND_DEBIT, "Conrad", "10115 Berlin", "98760", "37050198", "20,00"}});
        EXPECT_EQ(write_block_file(payment_block, dir.file("U3_27_1").c_str()), FileError::NONE);
    }
    // Conrad's mandate was last used on the day given.
    void mandates(const std::string& conrad_used) const {
        // Rows are found by account and bank code; the last two columns are the sequence and the
        // day of last use. Adler and Becker have an empty last column, so their mandates are still
        // unused.
        dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n532013000;37050198;;;M-ADLER;15.01.2027;FRST;\n" +
                                    "1234567890;37050198;;;M-BECKER;15.01.2027;OOFF;\n" +
                                    "98760;37050198;;;M-CONRAD;01.01.2020;RCUR;" + conrad_used + "\n");
    }
};

// The steps depend on each other through files in the directory: prenotify stores the due day in
// U3_27_1.FAE, export takes the day from there and ages the mandates, and the later calls see
// both. Reordering the calls changes what they should answer.
TEST_F(ZepBlockDebitCycle, AnnouncesThenExportsOnThatDayAndAgesTheMandates) {
    Result r = zep_block("prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-12");
    ASSERT_EQ(r.status, 0) << r.err;
    // 14 days after 12 March 2027 is the 26th, Good Friday; the weekend and Easter Monday follow,
    // so the first possible day is Tuesday the 30th. Three letters for four payments, because the
    // credit gets none.
    EXPECT_EQ(r.out, dir.file("briefe.pdf") + "\n3 Vorabankündigungen, Fälligkeitstag 30.03.2027\n");
    EXPECT_EQ(dir.read("U3_27_1.FAE"), "Faelligkeit=30.03.2027\n");
    int status = 0;
    const std::string letters = test_support::run_command("pdftotext '" + dir.file("briefe.pdf") + "' -", status);
    // pdftotext ends each page with a form feed, so three of them mean three letters of one page.
    EXPECT_EQ(std::count(letters.begin(), letters.end(), '\f'), 3) << letters;
    EXPECT_NE(letters.find("M-CONRAD"), std::string::npos) << letters;

    // No due day is given here: 30 March in the file can come from the announcement alone.
    r = zep_block("export U3_27_1 --sepa out --date 2027-03-12");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string file = dir.read("out/SEPA-Lastschriften-U3_27_1.xml");
    EXPECT_NE(file.find("<ReqdColltnDt>2027-03-30</ReqdColltnDt>"), std::string::npos) << file;
    EXPECT_NE(file.find("<SeqTp>FRST</SeqTp>"), std::string::npos);
    // Adler's FRST has become RCUR. Becker keeps OOFF but now has a day of use, which is what bars
    // a one-off mandate from a second collection. Conrad's day moves from 1 to 30 March.
    EXPECT_EQ(dir.read(MANDATE_FILE),
              std::string(MANDATE_HEADER) + "\n532013000;37050198;;;M-ADLER;15.01.2027;RCUR;30.03.2027\n" +
                  "1234567890;37050198;;;M-BECKER;15.01.2027;OOFF;30.03.2027\n" +
                  "98760;37050198;;;M-CONRAD;01.01.2020;RCUR;30.03.2027\n");

    // After the day: refused with the date, nothing written.
    std::filesystem::remove_all(dir.file("out"));
    // One day past the announced date. Two independent reasons are due, the missed day and
    // Becker's used mandate, and the text is compared whole so that no further reason can slip in.
    r = zep_block("export U3_27_1 --sepa out --date 2027-03-31");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zep-block: Keine SEPA-Datei erstellt:\n"
                     "zep-block: Angekündigt für 30.03.2027, nicht mehr erreichbar: bitte neu ankündigen\n"
                     "zep-block: Nr. 2 Becker: Einmal-Mandat M-BECKER bereits genutzt\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));

    // Announced anew without the one-off debit: the next file is RCUR.
    output_test::set_block({{KIND_DEBIT, "Adler", "10115 Berlin", "532013000", "37050198", "30,00"}});
    ASSERT_EQ(write_block_file(payment_block, dir.file("U3_27_1").c_str()), FileError::NONE);
    // With 31 March as today, 14 days lead to 14 April, so the 16th, a Friday, is accepted.
    r = zep_block("prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-31 --due 2027-04-16");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("U3_27_1.FAE.BAK"), "Faelligkeit=30.03.2027\n") << "the announcement replaced";
    r = zep_block("export U3_27_1 --sepa out --date 2027-03-31");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string second = dir.read("out/SEPA-Lastschriften-U3_27_1.xml");
    // Adler alone is left, and the first export turned his mandate into RCUR; FRST here would mean
    // that the use had not been recorded.
    EXPECT_NE(second.find("<SeqTp>RCUR</SeqTp>"), std::string::npos) << second;
    EXPECT_NE(second.find("<ReqdColltnDt>2027-04-16</ReqdColltnDt>"), std::string::npos);
}

// The announcement's date is asked of the bank; a mandate unused for 37 months is refused, one
// for 35 months is taken.
TEST_F(ZepBlockDebitCycle, LapsedMandatesAreRefusedBeforeAnythingIsWritten) {
    // The announcement is written directly, without letters, so that the export has a day to work
    // with and the test does not depend on prenotify.
    ASSERT_EQ(write_announced_date(dir.file("U3_27_1").c_str(), {30, 3, 2027}), FileError::NONE);
    mandates("28.02.2024");
    Result r = zep_block("export U3_27_1 --sepa out --date 2027-03-12");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zep-block: Keine SEPA-Datei erstellt:\n"
                     "zep-block: Nr. 4 Conrad: Mandat M-CONRAD verfallen, seit 36 Monaten nicht genutzt\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    // The refused export changed no file, so replacing the mandates is enough to try again.
    mandates("30.04.2024");
    r = zep_block("export U3_27_1 --sepa out --date 2027-03-12");
    EXPECT_EQ(r.status, 0) << r.err;
}

// One refused prenotify call: its arguments and a text that must occur on standard error. The name
// also matters to the test, which looks for a word in it.
struct Unannounced {
    const char* name;
    const char* arguments;
    const char* reason;
};
void PrintTo(const Unannounced& u, std::ostream* os) { *os << u.name; }

class ZepBlockPrenotifyRefuses : public ZepBlockDebitCycle, public ::testing::WithParamInterface<Unannounced> {};

TEST_P(ZepBlockPrenotifyRefuses, WritesNoLetterAndAnnouncesNothing) {
    // The case name steers the setup: a name containing "Mandate" empties the mandate file down to
    // its header. Of the cases below this is PayersWithoutMandate; a new case with that word in
    // its name would lose its mandates as well.
    if (std::strstr(GetParam().name, "Mandate")) dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n");
    const Result r = zep_block(GetParam().arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(dir.exists("briefe.pdf"));
    // Without this file a later export has no announced day, so a refused call must not leave one
    // behind.
    EXPECT_FALSE(dir.exists("U3_27_1.FAE"));
}

// From 12 March, the 26th is far enough ahead but is Good Friday, and the 25th is one day short of
// the 14; both fall before the possible 30th, yet the messages differ. LapsedOnTheDay shows that a
// mandate is judged on the due day: Conrad's, used on 1 March 2027, is fresh on the day of the
// call and past 36 months on 4 March 2030.
INSTANTIATE_TEST_SUITE_P(
    Prenotify, ZepBlockPrenotifyRefuses,
    ::testing::Values(
        Unannounced{"PayersWithoutMandate", "prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-12",
                    "zep-block: Keine Vorabankündigung gedruckt:\nzep-block: Nr. 1 Adler: kein Mandat\n"
                    "zep-block: Nr. 2 Becker: kein Mandat\nzep-block: Nr. 4 Conrad: kein Mandat\n"},
        Unannounced{"GoodFriday", "prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-12 --due 2027-03-26",
                    "zep-block: Am 26.03.2027 buchen die Banken nicht (kein TARGET-Tag)!"},
        Unannounced{"TooEarly", "prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-12 --due 2027-03-25",
                    "zep-block: Frühestens am 30.03.2027 (14 Tage Vorabankündigung)!"},
        Unannounced{"LapsedOnTheDay", "prenotify U3_27_1 --pdf briefe.pdf --date 2027-03-12 --due 2030-03-04",
                    "zep-block: Nr. 4 Conrad: Mandat M-CONRAD verfallen, seit 36 Monaten nicht genutzt"},
        Unannounced{"NoSuchBlock", "prenotify U4_27_1 --pdf briefe.pdf", "Zahlungsblock U4_27_1 gibt es nicht."}),
    [](const ::testing::TestParamInfo<Unannounced>& param) { return std::string(param.param.name); });

TEST_F(ZepBlock, PrenotifyOfABlockWithoutDebitsSaysSo) {
    program_transfers();
    // The saved block of a credit and a debit is replaced by one with a single credit, so the
    // block exists and the refusal can only be about its contents.
    output_test::set_block({{KIND_CREDIT, "Zander", "10115 Berlin", "4712", "37050198", "99,00"}});
    ASSERT_EQ(write_block_file(payment_block, dir.file("U3_95_1").c_str()), FileError::NONE);
    const Result r = zep_block("prenotify U3_95_1 --pdf briefe.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zep-block: Zahlungsblock U3_95_1 enthält keine Lastschrift.\n");
}

// ---- import ------------------------------------------------------------------------------

// A DM credit file of count payments to account 12344 at 37050198 (right check digits), each of
// its own amount.
LogicalFile credits(int count) {
    // A new LogicalFile is not relied on to be empty, so its payments are cleared before count new
    // ones go in.
    LogicalFile f;
    f.payments.clear();
    for (int i = 0; i < count; ++i) {
        CPayment p;
        p.bank_code = 37050198;
        p.account = 12344;
        // Amounts rise by one pfennig from 1,00 DM. Equal payments would be questioned as
        // duplicates, and the amount also tells which payment landed in a slot.
        p.amount = 100 + std::uint64_t(i);
        p.name = "ZAHLUNG " + std::to_string(i + 1);
        f.payments.push_back(p);
    }
    return f;
}

// A full block is no failure: the first 280 payments are saved with status 0, and the 20 left over
// are named as a range on standard error.
TEST_F(ZepBlock, ImportOfThreeHundredTakesTwoHundredEighty) {
    dir.write("alt.dta", dtaus_test::file({credits(300)}));
    const Result r = zep_block("import U1_27_1 alt.dta");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("280 von 300 Zahlungen übernommen."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Sie stehen im Block als Nr. 1 bis 280."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Der Block ist voll: 20 Zahlungen haben keinen Platz mehr."), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Zahlung 281 bis 300 der Datei: kein Platz mehr im Block"), std::string::npos) << r.err;

    const auto block = stored("U1_27_1");
    ASSERT_EQ(block->last_index, SLOT_COUNT - 1);
    EXPECT_STREQ(block->slots[279].name, "ZAHLUNG 280");
    // Payment 280 has index 279, so 100 + 279 = 379 pfennigs.
    EXPECT_STREQ(block->slots[279].amount, "3,79");
    EXPECT_EQ(block->slots[0].accepted_bank_code, 37050198);
    EXPECT_STREQ(block->originator.name, "Muster GmbH") << "a new block takes the default originator";
    // A backup is made of a block that existed before, and this one is new.
    EXPECT_FALSE(dir.exists("U1_27_1.BAK"));
    EXPECT_FALSE(dir.exists("Empfang.DTB")) << "no new payees";
}

// What the program would ask about is left out and named, unless --accept names its kind.
struct Question {
    const char* name;
    CPayment payment;  // the second payment of a file of three
    const char* kind;
    const char* reason;
};
void PrintTo(const Question& q, std::ostream* os) { *os << q.name; }

class ZepBlockImportAsks : public ZepBlock, public ::testing::WithParamInterface<Question> {
protected:
    void write_file() const {
        LogicalFile f = credits(3);
        // The questionable payment sits between two good ones, so the tests can see that the
        // import goes on after it.
        f.payments[1] = GetParam().payment;
        dir.write("alt.dta", dtaus_test::file({f}));
    }
};

TEST_P(ZepBlockImportAsks, LeavesThePaymentOutAndNamesIt) {
    write_file();
    const Result r = zep_block("import U1_27_1 alt.dta");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2 von 3 Zahlungen übernommen."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 Zahlung abgelehnt."), std::string::npos) << r.out;
    // The header is record 1 of the file, so payment 2 is record 3. The comparison is exact: the
    // two good payments must cause no message.
    EXPECT_EQ(r.err, std::string("zep-block: Zahlung 2 der Datei (Satz 3): ") + GetParam().reason + "\n");
    const auto block = stored("U1_27_1");
    EXPECT_EQ(block->last_index, 1);
    // The payment left out leaves no gap: the third of the file moves up into slot 1.
    EXPECT_STREQ(block->slots[1].name, "ZAHLUNG 3");
}

TEST_P(ZepBlockImportAsks, TakesItWhenAccepted) {
    write_file();
    const Result r = zep_block(std::string("import U1_27_1 alt.dta --accept ") + GetParam().kind);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("3 von 3 Zahlungen übernommen."), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(stored("U1_27_1")->last_index, 2);
}

// Sets just the fields the checks look at; name, text key and the rest keep the defaults of
// CPayment.
CPayment payment(std::uint64_t bank_code, std::uint64_t account, std::uint64_t amount) {
    CPayment p;
    p.bank_code = bank_code;
    p.account = account;
    p.amount = amount;
    return p;
}

// The account 12345 fails the check digits that 12344 passes at the same bank. The duplicate
// repeats name, account and amount of the first payment that credits() makes, ZAHLUNG 1 over 1,00
// DM. It is built in a lambda called on the spot, because the name has to be set within an
// expression.
INSTANTIATE_TEST_SUITE_P(
    Import, ZepBlockImportAsks,
    ::testing::Values(Question{"CheckDigits", payment(37050198, 12345, 500), "pruefziffer",
                               "Prüfziffer der Kontonummer falsch!"},
                      Question{"UnknownBankCode", payment(11111111, 12344, 500), "blz", "Unbekannte Bankleitzahl!"},
                      Question{"Duplicate", [] {
                                   CPayment p = payment(37050198, 12344, 100);
                                   p.name = "ZAHLUNG 1";
                                   return p;
                               }(),
                               "doppelt", "Diese Zahlung ist schon im Block (Nr. 1)!"}),
    [](const ::testing::TestParamInfo<Question>& param) { return std::string(param.param.name); });

// The form would offer a dissolved code's successor; the import keeps the code of the file and
// says so.
TEST_F(ZepBlock, ImportKeepsADissolvedBankCodeAndSaysSo) {
    // GK marks a file of credits and LK one of debits; the flag after it is set when the amounts
    // are in euro.
    dir.write("alt.dta", dtaus_test::file({LogicalFile{"GK", false, {payment(10060198, 12344, 100)}}}));
    // Both kinds of question are accepted, so the hint is the one message left and can be compared
    // exactly.
    const Result r = zep_block("import U1_27_1 alt.dta --accept blz,pruefziffer");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "zep-block: Hinweis: Zahlung 1 der Datei (Satz 2): Bankleitzahl 10060198 aufgelöst, "
                     "Nachfolge-Bankleitzahl 37060193 nicht eingesetzt\n");
    EXPECT_STREQ(stored("U1_27_1")->slots[0].bank_code, "10060198");
}

TEST_F(ZepBlock, ImportAppendsToABlockAndKeepsItsBackup) {
    program_transfers();
    // The bytes before the import, to be found again unchanged in the backup.
    const std::string before = dir.read("U3_95_1");
    dir.write("alt.dta", dtaus_test::file({credits(2)}));
    const Result r = zep_block("import U3_95_1 alt.dta");
    EXPECT_EQ(r.status, 0) << r.err;
    // The block already holds payments 1 and 2, so the two new ones become 3 and 4, in slots 2 and
    // 3.
    EXPECT_NE(r.out.find("Sie stehen im Block als Nr. 3 bis 4."), std::string::npos) << r.out;
    EXPECT_EQ(dir.read("U3_95_1.BAK"), before);
    const auto block = stored("U3_95_1");
    EXPECT_EQ(block->last_index, 3);
    EXPECT_STREQ(block->slots[1].name, "Bert Müller"_cp);
    EXPECT_STREQ(block->slots[3].name, "ZAHLUNG 2");
}

// A file that cannot be taken as a whole, with a text that must occur on standard error.
struct Untaken {
    const char* name;
    std::string file;
    const char* reason;
};
void PrintTo(const Untaken& u, std::ostream* os) { *os << u.name; }

class ZepBlockImportRefuses : public ZepBlock, public ::testing::WithParamInterface<Untaken> {};

TEST_P(ZepBlockImportRefuses, SavesNothing) {
    dir.write("alt.dta", GetParam().file);
    const Result r = zep_block("import U1_27_1 alt.dta");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    // A refused import must not create the block, not even an empty one.
    EXPECT_FALSE(dir.exists("U1_27_1"));
}

// The header record has 128 bytes, so Broken puts an X into the first payment's record, at offset
// 50. In NothingTaken the file itself is sound, but its one payment fails the check digits; an
// import that takes no payment counts as refused, and its summary goes to standard error.
INSTANTIATE_TEST_SUITE_P(
    Import, ZepBlockImportRefuses,
    ::testing::Values(
        Untaken{"EuroIntoDm", dtaus_test::file({LogicalFile{"GK", true, {payment(37050198, 12344, 100)}}}),
                "Die Datei enthält Euro-Beträge, ZEP rechnet in DM: sie wird nicht übernommen."},
        Untaken{"Broken", dtaus_test::file({credits(2)}).replace(128 + 50, 1, "X"),
                "Die Datei entspricht nicht dem DTAUS-Format:"},
        Untaken{"NothingTaken", dtaus_test::file({LogicalFile{"GK", false, {payment(37050198, 12345, 100)}}}),
                "zep-block: 0 von 1 Zahlung übernommen."}),
    [](const ::testing::TestParamInfo<Untaken>& param) { return std::string(param.param.name); });

TEST_F(ZepBlock, ImportThenExportTurnsADtausFileIntoSepaFiles) {
    // The default signature of 1995 would leave a mandate unused for far more than 36 months by
    // 2027, and the debit would be refused.
    sepa_directory("01.12.2026");
    // 1956 pfennigs divided by 1.95583 give 1000.09 cents, hence the 10.00 euro expected at the
    // end.
    LogicalFile debits{"LK", false, {payment(37050198, 12344, 1956)}};
    debits.payments[0].text_key = 5;
    dir.write("alt.dta", dtaus_test::file({credits(1), debits}));
    const Result imported = zep_block("import U1_27_1 alt.dta");
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The folder A already exists and is given with a trailing slash, unlike the folder out that
    // other exports have created for them.
    const Result exported = zep_block("export U1_27_1 --sepa A/ --date 2027-01-04");
    ASSERT_EQ(exported.status, 0) << exported.err;
    for (const auto& [name, schema] : {std::pair{"A/SEPA-Ueberweisungen-U1_27_1.xml", "pain.001.001.09.xsd"},
                                       std::pair{"A/SEPA-Lastschriften-U1_27_1.xml", "pain.008.001.08.xsd"}}) {
        const std::string command = std::string("xmllint --noout --schema ") + ZEP_SOURCE_DIR + "/tests/sepa/schemas/" +
                                    schema + " " + dir.file(name) + " 2>/dev/null";
        // xmllint returns 0 when the file is valid against the schema, so a missing file fails
        // here as well.
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
    EXPECT_NE(dir.read("A/SEPA-Lastschriften-U1_27_1.xml").find("<InstdAmt Ccy=\"EUR\">10.00</InstdAmt>"),
              std::string::npos);
}

// ---- CSV -------------------------------------------------------------------------------------

// A sheet into a block through the form's checks as "CSV einlesen" takes it: the rows that are
// no payments and what the program would ask about are named (the question taken with
// --accept), the notes of the rows taken are hints, the payees' SEPA data are saved with them.
TEST_F(ZepBlock, ImportOfACsvFileTakesItsRowsThroughTheFormsChecks) {
    dir.write("Zahlungen.csv",
              "Art;Name;Konto;BLZ;Betrag;Verwendungszweck;Mandatsreferenz;Unterschrift;Sequenz\n"
              "Lastschrift;Beitrag Meier;12344;37050198;12,50;Beitrag 1995;M-7;01.02.1995;FRST\n"
              "Überweisung;Ohne Betrag;12344;37050198;;;;;\n"
              "Überweisung;Falsche Prüfziffer;12345;37050198;3,00;;;;\n"
              "Überweisung;Ein Name der für das Formular zu lang ist;12344;37050198;4,00;;;;\n"
              "Lastschrift;Später;12344;37050198;5,00;;M-8;10.03.1995;FRST\n");
    Result r = zep_block("import U1_27_1 Zahlungen.csv --date 1995-03-09");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 von 5 Zeilen übernommen; Zeilen 3-4, 6 nicht:\nSie stehen im Block als Nr. 1 bis 2.\n"
                     "SEPA-Daten (IBAN, BIC, Mandat) für 1 Konto gespeichert.\n");
    EXPECT_EQ(r.err, "zep-block: Zeile 3: Betrag fehlt\n"
                     "zep-block: Zeile 4: Prüfziffer der Kontonummer falsch!\n"
                     "zep-block: Zeile 6: Unterschrift \"10.03.1995\" liegt in der Zukunft\n"
                     "zep-block: Hinweis: Zeile 5: Name gekürzt\n");
    const auto block = stored("U1_27_1");
    ASSERT_EQ(block->last_index, 1);
    EXPECT_STREQ(block->slots[0].name, "Beitrag Meier");
    EXPECT_EQ(int(block->slots[0].kind), KIND_DEBIT);
    EXPECT_STREQ(block->slots[1].amount, "4,00");
    // M-8 is missing because its row was refused: SEPA data are saved for rows taken into the
    // block.
    EXPECT_EQ(dir.read(MANDATE_FILE), std::string(MANDATE_HEADER) + "\n12344;37050198;;;M-7;01.02.1995;FRST;\n");

    r = zep_block("import U2_27_1 Zahlungen.csv --accept pruefziffer --date 1995-03-09");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "3 von 5 Zeilen übernommen; Zeilen 3, 6 nicht:");
    EXPECT_EQ(stored("U2_27_1")->last_index, 2);

}

// The table zep-block shows is the file "CSV ausgeben" writes for the block, and reads back in as
// the same payments.
TEST_F(ZepBlock, ShowCsvIsTheProgramsTableAndReadsBackAsTheBlock) {
    program_transfers();
    // Written after the program's first run and before the second, so that the session and the
    // tool both find the debit's mandate for its columns.
    dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n12344;37050198;;;MITGLIED-7;01.02.1995;FRST\n");
    headless::Options options;
    options.today = TODAY;
    Session s(options);
    s.check([] {
         // The names come first because load_block reads the file they lead to; the form is then
         // turned to the first payment before the menu keys arrive.
         set_block_names(BlockId{3, 95, 1});
         load_block();
         payment_block.current_index = 0;
         page_form(0);
     })
        .key("Alt+D")
        .type("A")
        .key("Down")
        .key("Enter")
        .key("Enter")
        .key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    ASSERT_TRUE(dir.exists("A/U3_95_1.csv"));

    Result r = zep_block("show U3_95_1 --csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dir.read("A/U3_95_1.csv"));
    EXPECT_NE(r.out.find(";MITGLIED-7;01.02.1995;FRST\r\n"), std::string::npos) << "the debit's mandate";

    // The table goes into another block of the same directory: the original stays for the
    // comparison, and its payments raise no question about duplicates.
    r = zep_block("import U4_95_1 A/U3_95_1.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2 von 2 Zeilen übernommen.\nSie stehen im Block als Nr. 1 bis 2.\n");
    EXPECT_EQ(r.err, "");
    const auto written = stored("U3_95_1"), back = stored("U4_95_1");
    // Fatal on purpose of the loop below, which compares slots 0 and 1 and would otherwise look at
    // slots that were not filled.
    ASSERT_EQ(back->last_index, 1);
    for (int i = 0; i <= 1; ++i) {
        const PaymentRecord &a = written->slots[i], &b = back->slots[i];
        EXPECT_STREQ(b.name, a.name);
        EXPECT_STREQ(b.account_number, a.account_number);
        EXPECT_STREQ(b.amount, a.amount);
        EXPECT_STREQ(b.purpose[0], a.purpose[0]);
        // kind and text_key are packed fields, so they are converted to int and passed by value
        // instead of being bound to a reference.
        EXPECT_EQ(int(b.kind), int(a.kind));
        EXPECT_EQ(int(b.text_key), int(a.text_key));
    }
}

// Names from other software in UTF-8: the import spells what the form cannot hold and says how
// many characters of the file a bank would refuse; the SEPA files then hold the names spelt, and
// two exports of the block get message ids of their own.
TEST_F(ZepBlock, ImportedLettersReachTheSepaFileSpelt) {
    sepa_directory();
    LogicalFile f;
    f.payments.clear();
    const char* names[] = {"Café René", "Ñandú", "Øresund", "Łódź", "Müller & Söhne"};
    for (std::uint64_t i = 0; i < 5; ++i) {
        // Account and bank code are the same for all five; amounts from 101 pfennigs upwards keep
        // them distinct.
        CPayment p = payment(37050198, 12344, 101 + i);
        p.name = names[i];
        f.payments.push_back(p);
    }
    dir.write("alt.dta", dtaus_test::file({f}));
    const Result imported = zep_block("import U1_27_1 alt.dta");
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Small letters and the letters with accents: 6 + 5 + 7 + 4 + 9.
    EXPECT_NE(imported.out.find("Umgesetzt: 31 Zeichen außerhalb des DTAUS-Zeichensatzes"), std::string::npos)
        << imported.out;

    std::string ids;
    for (int run = 0; run < 2; ++run) {
        const Result exported = zep_block("export U1_27_1 --sepa A/ --date 2027-01-04");
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string file = dir.read("A/SEPA-Ueberweisungen-U1_27_1.xml");
        // Accents are dropped, Ø and Ł become plain letters, ü and ö become ue and oe, and the
        // ampersand turns into a plus sign.
        for (const char* spelt : {"Cafe Rene", "Nandu", "Oresund", "Lodz", "Mueller + Soehne"})
            EXPECT_NE(file.find(std::string("<Nm>") + spelt + "</Nm>"), std::string::npos) << spelt;
        const std::string command = std::string("xmllint --noout --schema ") + ZEP_SOURCE_DIR +
                                    "/tests/sepa/schemas/pain.001.001.09.xsd " +
                                    dir.file("A/SEPA-Ueberweisungen-U1_27_1.xml") + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::size_t at = file.find("<MsgId>");
        // The search starts one character after the tag's own bracket, so the text taken runs from
        // <MsgId> up to the closing tag. The opening tag stays in it, which does no harm to the
        // comparison or to the last two characters.
        const std::string id = file.substr(at, file.find('<', at + 1) - at);
        EXPECT_NE(id, ids) << "a message id of its own";
        // The id ends in the number of the export on that day, which is what keeps two exports of
        // one block apart.
        EXPECT_EQ(id.substr(id.size() - 2), run == 0 ? "-1" : "-2") << id;
        ids = id;
    }
    // The counter is kept in the directory with its day, so it survives from one run of the tool
    // to the next.
    EXPECT_EQ(dir.read("SEPA-Zaehler.txt"), "2027-01-04 2\n");
}

// ---- list, show and the command line -----------------------------------------------------

TEST_F(ZepBlock, ListsEveryBlockAndShowsOne) {
    program_transfers();
    // 9 bytes of header and 149 zeros make the 158 bytes of a head without slots. The stored last
    // index is therefore 0, announcing one slot that does not follow, and the block counts as
    // having no payment.
    dir.write("U2_95_1", "\xFF\xFFZEP 5.1" + std::string(149, '\0'));  // ours, no payment
    dir.write("U1_95_1", "nothing of ours");
    Result r = zep_block("list");
    EXPECT_EQ(r.status, 0) << r.err;
    // The credit of 10,00 less the debit of 19,56 gives -9,56. A file with a block's name but
    // foreign contents is listed and marked as such, and does not change the status.
    EXPECT_EQ(r.out,
              "U1_95_1   Januar 95/1  kein Zahlungsblock von ZEP\n"
              "U2_95_1   Februar 95/1 -                              0 Zahlungen           0,00 DM\n"
              "U3_95_1   März 95/1    Überweisungen, Lastschriften   2 Zahlungen          -9,56 DM\n");

    // The name is given in small letters and the answer shows it as the file is spelt.
    r = zep_block("show u3_95_1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Zahlungsblock U3_95_1 (März 95/1), DTA-Referenz-Nr. 0395000001\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  2 Lastschrift  Bert Müller, 10115 Berlin\n"
                         "    BLZ 37050198 (Sparkasse), Konto 12344, 19,56 DM, Textschlüssel 05\n"
                         "    Beitrag 1995\n"),
              std::string::npos)
        << r.out;

    // A block saved before its originator was given.
    r = zep_block("show U2_95_1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Auftraggeber: keine Angaben\n0 Zahlungen"), std::string::npos) << r.out;
}

// The loader's notes on the mandate file as the program's start-up note words them: a line not
// taken is said so, a mandate signed after the day is kept and only noted.
TEST_F(ZepBlock, MandateNotesSayWhetherTheLineWasTaken) {
    program_transfers();
    for (const auto& [line, note] : {std::pair{"12344;37050198;;;MITGLIED-7;01.04.2099;FRST",
                                               "SEPA-Mandate.csv: Zeile 2: "},
                                     {"12344;37050198;;;MITGLIED-7;1.4.95;FRST",
                                               "SEPA-Mandate.csv: nicht übernommen: Zeile 2: "}}) {
        dir.write(MANDATE_FILE, std::string(MANDATE_HEADER) + "\n" + line + "\n");
        const Result r = zep_block("list");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("zep-block: Hinweis: ") + note), std::string::npos) << line << "\n" << r.err;
    }
}

struct CommandLine {
    const char* name;
    const char* arguments;
    int status;
    const char* shown;  // on stdout for 0, on stderr otherwise
};
void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

class ZepBlockCommandLine : public ZepBlock, public ::testing::WithParamInterface<CommandLine> {};

// Success is looked for on standard output and an error on standard error, so a message on the
// wrong stream fails the test.
TEST_P(ZepBlockCommandLine, AnswersWithItsStatus) {
    const Result r = zep_block(GetParam().arguments);
    EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
    EXPECT_NE((GetParam().status == 0 ? r.out : r.err).find(GetParam().shown), std::string::npos) << r.out << r.err;
}

// Status 2 stands for a mistake in the command line and 1 for a refusal while working. No block is
// saved for these cases, so the ones expecting 2 show that the arguments are checked before a
// block is looked for. Dates are taken as 1995-03-09: 30.03.2027 has the wrong form, and
// 1995-02-30 the right form but no such day.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ZepBlockCommandLine,
    ::testing::Values(
        CommandLine{"Help", "--help", 0, "Aufruf: zep-block [-C VERZEICHNIS] BEFEHL"},
        CommandLine{"HelpOutsideAProgramDirectory", "-C / --help", 0, "zep-block list"},
        CommandLine{"Version", "--version", 0, "zep-block (ZEP für Linux) Version "},
        CommandLine{"NoCommand", "", 2, "zep-block: kein Befehl."},
        CommandLine{"UnknownCommand", "send U3_95_1", 2, "unbekannter Befehl send"},
        CommandLine{"ExportWithBothKinds", "export U3_95_1 --dtaus a --sepa b", 2, "entweder --dtaus"},
        CommandLine{"CsvOnlyWithShow", "list --csv", 2, "--csv gehört zu show"},
        CommandLine{"UnknownAcceptKind", "import U3_95_1 x --accept alles", 2, "--accept nimmt blz"},
        CommandLine{"BadDate", "export U3_95_1 --dtaus a --date 1995-02-30", 2, "--date braucht ein Datum"},
        CommandLine{"PrenotifyWithoutPdf", "prenotify U3_95_1", 2, "prenotify braucht --pdf DATEI"},
        CommandLine{"DueWithExport", "export U3_95_1 --sepa a --due 2027-03-30", 2, "--due gehört zu prenotify"},
        CommandLine{"BadDue", "prenotify U3_95_1 --pdf a.pdf --due 30.03.2027", 2, "--due braucht ein Datum"},
        CommandLine{"NotAProgramDirectory", "-C / list", 1, "kein Programmverzeichnis von ZEP"},
        CommandLine{"NoDirectory", "-C /nicht/da list", 1, "/nicht/da: kein Verzeichnis."}),
    [](const ::testing::TestParamInfo<CommandLine>& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// Where the build and the installation put the tool: the installation folder and its script,
// bin/ with its manual page, and the link in share/zep/ the installer copies from.
TEST(ZepBlockInstalled, InTheInstallationFolderAndInBinWithItsManualPage) {
    const std::filesystem::path diskette = std::filesystem::path(ZEP_BINARY_DIR) / "diskette";
    EXPECT_TRUE(std::filesystem::exists(diskette / "zep-block"));
    std::string script;
    // Read in binary and as a whole, so the search also finds the name when it stands across two
    // buffers.
    if (std::FILE* f = std::fopen((diskette / "Install.INI").c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) script.append(buffer, n);
        std::fclose(f);
    }
    EXPECT_NE(script.find("zep-block"), std::string::npos) << script;

    test_support::ProgramDir cwd{test_support::EMPTY};
    // The installation goes into the test's own directory, so it needs no rights on the system and
    // cannot meet an older copy.
    const std::filesystem::path prefix = std::filesystem::path(cwd.path()) / "prefix";
    int status = 0;
    // CMAKE_COMMAND is joined to the quotes around it as adjacent literals, so the build has to
    // define it as a string. The paths are quoted for the shell because they may contain spaces.
    std::string out = test_support::run_command(std::string("\"" CMAKE_COMMAND "\" --install \"") + ZEP_BINARY_DIR +
                                                    "\" --prefix \"" + prefix.string() + "\" 2>&1",
                                                status);
    ASSERT_EQ(status, 0) << out;
    // The installed copy is started, not just looked for, which shows that it runs outside the
    // build directory's layout.
    out = test_support::run_command("\"" + (prefix / "bin/zep-block").string() + "\" --help", status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(out.find("zep-block import BLOCK DATEI"), std::string::npos) << out;
    // exists follows a link to its target, so a link that leads nowhere fails here.
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/zep/zep-block"));
    // Its manual page, as every program in bin/ has one (the installation test renders them all).
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share/man/man1/zep-block.1.gz"));
}

}  // namespace
