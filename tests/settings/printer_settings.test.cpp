// "Drucker.ini": the printer's choice as the dialog stores it and reads it back, a damaged line
// that keeps its default with one note, and ZEP_PRINTER going before all of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "block/payment_block.h"
#include "platform/cp437.h"
#include "settings/printer_settings.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

PrinterSettings parsed(const std::string& text, SettingsNotes& notes) {
    return parse_printer_settings(text.data(), int(text.size()), notes);
}

// Each line that does not hold keeps its setting's default and is noted once; the others count.
TEST(PrinterSettings, ADamagedLineKeepsItsDefaultWithOneNote) {
    const PrinterSettings d;
    struct Case {
        const char* text;
        std::int16_t print_to;
        const char* printer;
        const char* folder;
        int notes;
    } cases[] = {
        {"", PRINT_TO_AUTOMATIC, "", d.pdf_folder, 0},
        {"Ausgabe=Drucker\nDrucker=Büro\nPDF-Ordner=/tmp/x\n", PRINT_TO_PRINTER, "Büro", "/tmp/x", 0},
        {"\xEF\xBB\xBF# von Hand\r\n ausgabe = pdf-ordner \r\n", PRINT_TO_PDF_FOLDER, "", d.pdf_folder, 0},
        {"Ausgabe=Datei\n", PRINT_TO_FILE, "", d.pdf_folder, 0},
        {"Ausgabe=Fax\nDrucker=PDF\n", PRINT_TO_AUTOMATIC, "PDF", d.pdf_folder, 1},
        {"Ausgabe=Datei\nAusgabe=Drucker\n", PRINT_TO_FILE, "", d.pdf_folder, 1},
        {"Farbe=rot\nDrucker=PDF\n", PRINT_TO_AUTOMATIC, "PDF", d.pdf_folder, 1},
        {"PDF-Ordner=\nDrucker\n", PRINT_TO_AUTOMATIC, "", d.pdf_folder, 2},
        {"Drucker=Tab\tim Namen\n", PRINT_TO_AUTOMATIC, "", d.pdf_folder, 1},
    };
    for (const Case& c : cases) {
        SettingsNotes notes;
        const PrinterSettings s = parsed(c.text, notes);
        EXPECT_EQ(s.print_to, c.print_to) << c.text;
        EXPECT_STREQ(s.printer, c.printer) << c.text;
        EXPECT_STREQ(s.pdf_folder, c.folder) << c.text;
        EXPECT_EQ(notes.count, c.notes) << c.text;
    }
    // A name longer than CUPS allows is not cut into another printer's name.
    SettingsNotes notes;
    const PrinterSettings s = parsed("Drucker=" + std::string(PRINTER_NAME_SIZE, 'x') + "\n", notes);
    EXPECT_STREQ(s.printer, "");
    EXPECT_EQ(notes.count, 1);
    EXPECT_NE(std::string(notes.lines[0]).find("Zeile 1: Drucker=xxxx"), std::string::npos) << notes.lines[0];
}

class PrinterChoice : public ::testing::Test {
protected:
    PrinterChoice() { std::filesystem::create_directory(dir.file("A")); }

    static headless::Options on_9_march_1995() {
        headless::Options o;
        o.today = platform::Date{9, 3, 1995};
        return o;
    }
    static void fill_block() {
        flow::fill_slot(0, "Anna Müller"_cp);
        flow::show_block(0, 0);
        flow::set_originator();
    }

    test_support::ProgramDir dir;
};

// The dialog's choice is written to Drucker.ini, read at the next start and followed: the file,
// then a PDF folder typed into the dialog, which is made at the first printout.
TEST_F(PrinterChoice, TheDialogsChoiceIsStoredReadBackAndFollowed) {
    {
        Session s(on_9_march_1995());
        s.key("Alt+O").type("D").type("L").key("Enter").key(SETTLE);
        EXPECT_EQ(flow::run_all(s), 0);
    }
    EXPECT_EQ(dir.read("Drucker.ini"), "Ausgabe=Datei\nDrucker=\nPDF-Ordner=~/Ausdrucke\n");

    // A folder of the program directory, and two folders of it that are not there yet.
    const std::string folder = "neu/Ausdrucke";
    Session s(on_9_march_1995());
    bool file_chosen = false;
    s.key("Alt+O").type("D").check([&] { file_chosen = screen_shows("PT1.PRN") && screen_shows("~/Ausdrucke"); });
    // The field is emptied and the folder typed; Enter leaves the field, the next one is OK.
    s.type("O");
    for (int i = 0; i < 12; ++i) s.key("Backspace");
    s.type(folder).key("Enter").key("Enter").key(SETTLE);
    s.check(fill_block).key("Alt+R").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_TRUE(file_chosen);
    EXPECT_EQ(dir.read("Drucker.ini"), "Ausgabe=PDF-Ordner\nDrucker=\nPDF-Ordner=" + folder + "\n");
    ASSERT_TRUE(std::filesystem::is_directory(dir.file(folder))) << "made when missing";
    int pdfs = 0;
    std::string name;
    for (const auto& e : std::filesystem::directory_iterator(dir.file(folder)))
        ++pdfs, name = folder + "/" + e.path().filename().string();
    EXPECT_EQ(pdfs, 1);
    EXPECT_EQ(s.window_title(), "ZEP – März 95/1 • Zahlungsliste in " + name + " geschrieben");
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// ZEP_PRINTER goes before the stored choice; a damaged line is noted once at start.
TEST_F(PrinterChoice, ZepPrinterOverridesAndADamagedLineIsNotedAtStart) {
    dir.write("Drucker.ini", "Ausgabe=PDF-Ordner\nPDF-Ordner=" + dir.file("pdf") + "\nFarbe=rot\n");
    ::setenv("ZEP_PRINTER", dir.file("spool.txt").c_str(), 1);
    Session s(on_9_march_1995());
    int notes = 0;
    s.check([&] { notes += screen_shows("Drucker.ini: Standardwert statt ungültiger Zeile:"); });
    s.check([&] { notes += screen_shows("Zeile 3: Farbe=rot - unbekannter Name"); });
    s.key("Enter").key(SETTLE).check([&] { notes += screen_shows("Drucker.ini"); });
    s.check(fill_block).key("Alt+R").key(SETTLE);
    EXPECT_EQ(flow::run_all(s), 0);
    ::unsetenv("ZEP_PRINTER");
    EXPECT_EQ(notes, 2);
    EXPECT_NE(dir.read("spool.txt").find("Gesamtbetrag"), std::string::npos);
    EXPECT_FALSE(dir.exists("pdf"));
}

}  // namespace
