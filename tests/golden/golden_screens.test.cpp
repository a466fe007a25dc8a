// Golden screens: every shot of the screenshot scripts in tests/scripts, the generators' previews
// and the docs/ pictures, held pixel for pixel against the pictures stored here (see README.md).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/golden.h"
#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;
using test_support::golden_dir;
using test_support::matches_golden;

// What a script needs around it besides a fresh program directory with its drive A/.
enum Setup : unsigned {
    PLAIN = 0,
    ORIGINATOR = 1,  // OAuftrag.DTB holds a whole default originator
    NO_DRIVE = 2,    // ZEP_DRIVE_A names a directory that does not exist
    INSTALLER = 4,   // install-headless from the installation folder, HOME in the directory
    DEBITS = 8,      // SEPA.ini with a creditor identifier, a mandate for account 4713 at 37050198
    CSV_SHEET = 16,  // A/Mitglieder.csv, a sheet as a spreadsheet saves it (csv_sheet below)
};

struct ScriptRun {
    const char* script;  // in tests/scripts; its shots are held in tests/golden/<script stem>/
    unsigned setup;
    int status;          // how the run ends
};

const ScriptRun RUNS[] = {
    {"window_shots.txt", PLAIN, 0},
    {"menu_shots.zep", PLAIN, 0},
    {"form_screenshots.txt", ORIGINATOR, 0},
    {"list_editor_shots.txt", PLAIN, 0},
    {"search_tools_shots.txt", PLAIN, 0},
    {"dialog_shots.txt", PLAIN, 0},
    {"diskette_shots.txt", ORIGINATOR | NO_DRIVE, 255},
    {"dtaus_shots.txt", ORIGINATOR, 0},
    {"form_first_day.txt", PLAIN, 0},
    {"sepa_shots.txt", PLAIN, 0},
    {"prenotify_shots.txt", ORIGINATOR | DEBITS, 0},
    {"print_shots.txt", ORIGINATOR, 0},
    {"csv_shots.txt", CSV_SHEET, 0},
    {"install_shots.txt", INSTALLER, 0},
    {"install_error_shots.txt", INSTALLER, 1},
};

void PrintTo(const ScriptRun& run, std::ostream* os) { *os << run.script; }

std::string stem(const char* script) { return fs::path(script).stem().string(); }

std::string field(const char* utf8, std::size_t size) {
    std::string text = cp437::from_utf8(utf8);
    return text + std::string(size - text.size(), '\0');
}

// Musterfirma GmbH, the default originator of the form pictures in docs/.
std::string originator_file() {
    return std::string("\xFF\xFFZEP 5.0") + field("Musterfirma GmbH", 28) + field("Hauptstr. 12", 28) +
           field("53111 Bonn", 28) + field("Sparkasse KölnBonn", 28) + field("37050198", 9) +
           field("1234567", 11);
}

// Members' fees from a spreadsheet, saved as CSV in Windows-1252 with a column ZEP does not read:
// two payments (the debit with its mandate), a row without an account, and an account whose check
// digits do not fit, which the form asks about.
std::string csv_sheet() {
    return "Name;Ort;Konto-Nr.;BLZ;Betrag;Verwendungszweck;Art;Mandatsreferenz;Unterschrift;Sequenz;Mitgliedsnummer\r\n"
           "M\xFCller & S\xF6hne GmbH;53111 Bonn;12344;37050198;1.234,56;Rechnung 4711 vom 1.3.95;\xDC" "berweisung;;;;17\r\n"
           "Sch\xE4" "fer, J\xFCrgen;80331 M\xFCnchen;4711;10000000;19,50;Beitrag M\xE4rz 1995;Lastschrift;M-18;"
           "01.02.1995;RCUR;18\r\n"
           "Hans Meier;10115 Berlin;;;12,50;Beitrag M\xE4rz 1995;Lastschrift;M-19;01.02.1995;RCUR;19\r\n"
           "Wei\xDF KG;20095 Hamburg;12345;37050198;250,00;Rechnung 4712;;;;;20\r\n";
}

// The files the script's shot lines write, in their order.
std::vector<std::string> shots_of(const std::string& script_path) {
    std::ifstream in(script_path);
    std::vector<std::string> shots;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("shot ", 0) == 0) shots.push_back(line.substr(5));
    return shots;
}

// The pictures stored for a script.
std::set<std::string> stored_goldens(const std::string& folder) {
    std::set<std::string> names;
    const fs::path dir = fs::path(golden_dir()) / folder;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".png") names.insert(e.path().filename().string());
    return names;
}

void set_env(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

class GoldenScreens : public ::testing::TestWithParam<ScriptRun> {
protected:
    void SetUp() override {
        for (const char* v : {"ZEP_DRIVE_A", "ZEP_DRIVE_B", "ZEP_PRINTER"}) ::unsetenv(v);
    }
    void TearDown() override {
        ::unsetenv("ZEP_DRIVE_A");
        if (home_) set_env("HOME", *home_);
    }
    std::optional<std::string> home_;
};

TEST_P(GoldenScreens, EveryShotMatchesItsGolden) {
    const ScriptRun& run = GetParam();
    const std::string script = std::string(ZEP_SOURCE_DIR) + "/tests/scripts/" + run.script;
    const bool installer = run.setup & INSTALLER;
    test_support::ProgramDir dir = installer ? test_support::ProgramDir(test_support::EMPTY) : test_support::ProgramDir();

    std::string program = test_support::built_program_dir() + "/zep-headless";
    if (installer) {
        program = ZEP_DISKETTE_DIR "/install-headless";
        if (const char* h = std::getenv("HOME")) home_ = h;
        fs::create_directory(dir.file("home"));
        set_env("HOME", dir.file("home"));  // the installer proposes ~/ZEP
    } else {
        fs::create_directory(dir.file("A"));
    }
    if (run.setup & ORIGINATOR) dir.write("OAuftrag.DTB", originator_file());
    if (run.setup & NO_DRIVE) set_env("ZEP_DRIVE_A", dir.file("no-drive"));
    if (run.setup & DEBITS) {
        dir.write("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\n");
        dir.write("SEPA-Mandate.csv", "Kontonummer;Bankleitzahl;IBAN;BIC;Mandatsreferenz;Unterschrift;Sequenz;"
                                      "Letzte Nutzung\n4713;37050198;;;MITGLIED-7;15.01.1995;FRST;\n");
    }
    if (run.setup & CSV_SHEET) dir.write("A/Mitglieder.csv", csv_sheet());

    int status = 0;
    const std::string output =
        test_support::run_command(program + " --today 1995-03-09 '" + script + "' 2>&1", status);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), run.status) << output;

    const std::vector<std::string> shots = shots_of(script);
    ASSERT_FALSE(shots.empty()) << script;
    std::set<std::string> stale = stored_goldens(stem(run.script));
    for (const std::string& shot : shots) {
        EXPECT_TRUE(matches_golden(dir.file(shot), stem(run.script) + "/" + shot));
        stale.erase(shot);
    }
    for (const std::string& name : stale) {
        const fs::path path = fs::path(golden_dir()) / stem(run.script) / name;
        if (test_support::updating_golden()) fs::remove(path);
        else ADD_FAILURE() << path.string() << ": no shot of " << run.script << " makes this picture any more";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenScreens, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<ScriptRun>& run) { return stem(run.param.script); });

// The generators' previews: the button pictures and the two form pictures as generated.
TEST(GoldenPreviews, ButtonSheetAndFormPictures) {
    test_support::ProgramDir dir{test_support::EMPTY};
    int status = 0;
    std::string output = test_support::run_command(
        std::string(BUTTON_IMAGES_GEN " ") + dir.file("Button.img") + " " ZEP_BUTTON_FONT " --png " +
            dir.file("buttons.png") + " 2>&1",
        status);
    ASSERT_EQ(status, 0) << output;
    output = test_support::run_command(std::string(FORM_PICTURE_GEN " ") + dir.file("formula.fmg") +
                                           " " ZEP_FORM_LABEL_FONT " " ZEP_FORM_BOLD_FONT " --png " +
                                           dir.file("form-credit.png") + " " + dir.file("form-debit.png") + " 2>&1",
                                       status);
    ASSERT_EQ(status, 0) << output;
    for (const char* name : {"buttons.png", "form-credit.png", "form-debit.png"})
        EXPECT_TRUE(matches_golden(dir.file(name), std::string("previews/") + name));
}

// Every picture in docs/ is a golden of the same name, so the docs show what the program draws.
TEST(GoldenDocs, EveryDocsPictureIsAGolden) {
    std::vector<fs::path> goldens;
    for (const auto& e : fs::recursive_directory_iterator(golden_dir()))
        if (e.path().extension() == ".png") goldens.push_back(e.path());
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(fs::path(ZEP_SOURCE_DIR) / "docs")) {
        if (e.path().extension() != ".png") continue;
        ++pictures;
        std::vector<fs::path> same_name;
        std::copy_if(goldens.begin(), goldens.end(), std::back_inserter(same_name),
                     [&](const fs::path& g) { return g.filename() == e.path().filename(); });
        ASSERT_EQ(same_name.size(), 1u) << e.path().string() << " needs exactly one golden of its name";
        EXPECT_TRUE(test_support::same_pixels(same_name[0].string(), e.path().string()));
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
