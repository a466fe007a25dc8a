// zep-dtaus, the reader as a command: its verdict, totals and listing on the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dtaus_reader/dtaus_file_builder.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

using dtaus_test::CPayment;
using dtaus_test::LogicalFile;

// One row of the table below: the bytes of a DTAUS file, the command run on it, the exit status
// and the texts expected. The rows show three statuses: 0 for a sound file, 1 for a faulty or
// unreadable one, 2 for an unknown command.
struct Call {
    const char* name;
    std::string file;  // written as the argument; empty: no file at all
    const char* command;
    int status;
    std::vector<std::string> shown;  // UTF-8, each somewhere in the output
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes of the struct.
void PrintTo(const Call& c, std::ostream* os) { *os << c.name; }

// Two payments of 1234,56 and 0,44 make the 1235,00 that the check expects. The file has 768
// bytes: 128 for the A record, 256 for each of two C records, 128 for the E record.
std::string credit_file() {
    CPayment p;
    p.name = "M\xDC" "LLER & S\xD6HNE";  // ISO 8859-1
    CPayment second;
    second.amount = 44;
    return dtaus_test::file({LogicalFile{"GK", false, {p, second}}});
}

std::string euro_file() { return dtaus_test::file({LogicalFile{"GK", true, {CPayment{}}}}); }

// Offset 128 + 256 + 52 lies in the second payment, two digits into its amount. The amount starts
// at byte 434, so the reader reports that byte and quotes the field as "00I00000044".
std::string broken_file() { return credit_file().replace(128 + 256 + 52, 1, "I"); }

// Text as another program might write it: small letters, an accent, a hash (code page 437).
std::string foreign_letters_file() {
    // Four characters fall outside the set: a, f, \x82 and #. The name starts at byte 221 with a
    // permitted C, so the first error is the "a" at byte 222.
    CPayment p;
    p.name = "Caf\x82 #1";
    return dtaus_test::file({LogicalFile{"GK", false, {p}}});
}

// Six characters replace six, so the records keep their places and only the date, 30 February, is
// wrong.
std::string impossible_date_file() { return credit_file().replace(50, 6, "300299"); }

class ZepDtaus : public ::testing::TestWithParam<Call> {
protected:
    test_support::ProgramDir dir{test_support::EMPTY};
};

TEST_P(ZepDtaus, TellsWhatTheFileHolds) {
    const Call& c = GetParam();
    // An empty string leaves the directory without the file, so the command below gets a path that
    // does not exist.
    if (!c.file.empty()) dir.write("dtaus0.txt", c.file);
    int status = 0;
    const std::string output = test_support::run_command(
        test_support::built_program_dir() + "/zep-dtaus " + c.command + " '" + dir.file("dtaus0.txt") + "' 2>&1",
        status);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << output;
    // Each text is searched from the start of the output, so the order of the texts is not tested.
    for (const std::string& text : c.shown) EXPECT_NE(output.find(text), std::string::npos) << text << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ZepDtaus,
    ::testing::Values(
        Call{"CheckSound", credit_file(), "check", 0,
             {"DTAUS-Datei in Ordnung (768 Bytes, Zeichensatz ISO 8859-1)", "Logische Datei 1: Gutschriften (GK), DM",
              "Auftraggeber MUSTER GMBH, BLZ 37050198, Konto 1234567",
              "2 Zahlungen, Summe 1235,00 DM, Summe der Kontonummern 24690, der Bankleitzahlen 120100202"}},
        Call{"ShowListsThePaymentsInUtf8", credit_file(), "show", 0,
             {"Satz 2: MÜLLER & SÖHNE", "BLZ 60050101, Konto 12345, 1234,56 DM, Textschlüssel 51000", "RECHNUNG 4711",
              "Name: 80331 MUENCHEN", "Satz 3: MUELLER GMBH", "0,44 DM"}},
        Call{"CheckEuro", euro_file(), "check", 0, {"Gutschriften (GK), Euro", "1 Zahlung, Summe 1234,56 EUR"}},
        Call{"CheckBroken", broken_file(), "check", 1,
             {"fehlerhaft", "Fehler: Logische Datei 1, Satz 3 (C-Satz), Byte 434 = Stelle 51",
              "Betrag in DM: erwartet Ziffern, gefunden \"00I00000044\""}},
        Call{"ShowBrokenListsWhatCameBefore", broken_file(), "show", 1,
             {"Logische Datei 1: Gutschriften", "Satz 2: MÜLLER & SÖHNE", "Byte 434"}},
        Call{"CheckCharactersOutsideTheSet", foreign_letters_file(), "check", 1,
             {"fehlerhaft (512 Bytes, Zeichensatz Codepage 437)", "Logische Datei 1: Gutschriften (GK), DM",
              "1 Zahlung, Summe 1234,56 DM", "Fehler: Logische Datei 1, Satz 2 (C-Satz), Byte 222 = Stelle 95",
              "Name: erwartet A-Z 0-9 Ä Ö Ü ß Leerzeichen . , & - / + * $ %, gefunden \"a\"",
              "4 Zeichen außerhalb des DTAUS-Zeichensatzes; eine Bank nimmt die Datei so nicht an."}},
        Call{"ShowCharactersOutsideTheSet", foreign_letters_file(), "show", 1, {"Satz 2: Café #1", "gefunden \"a\""}},
        Call{"CheckImpossibleDate", impossible_date_file(), "check", 1,
             {"fehlerhaft", "Fehler: Logische Datei 1, Satz 1 (A-Satz), Byte 50 = Stelle 51",
              "Dateidatum: erwartet TTMMJJ, ein Tag des Kalenders, gefunden \"300299\""}},
        Call{"MissingFile", "", "check", 1, {"kann nicht gelesen werden"}},
        Call{"UnknownCommand", credit_file(), "list", 2,
             {"Aufruf: zep-dtaus check DATEI", "auch ein Zeichen außerhalb des DTAUS-Zeichensatzes"}}),
    [](const ::testing::TestParamInfo<Call>& param) { return std::string(param.param.name); });

}  // namespace
