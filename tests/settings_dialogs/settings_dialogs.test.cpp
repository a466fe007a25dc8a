// The four dialogs of "Optionen", opened from the menu of the running program.
#include "settings_dialogs/settings_dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/zep_main.h"
#include "frontends/headless/session.h"
#include "settings/settings.h"
#include "tests/app/flow.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

using flow::SETTLE;
using headless::Session;
using test_support::screen_shows;

using flow::settings_file;

// EXPECT_EQ only records a mismatch and carries on, so a string of the wrong size returns default
// settings here before the memcpy can read from it. The fields are then copied one by one into a
// Settings, which lets the tests compare values and not bytes.
Settings parse_ini(const std::string& bytes) {
    Settings s;
    EXPECT_EQ(bytes.size(), 27u);
    if (bytes.size() != 27) return s;
    // The nine bytes are two 0xFF and the seven characters of "ZEP 6.0". The hex escape ends at
    // the Z because that is no hex digit.
    EXPECT_EQ(bytes.substr(0, 9), "\xFF\xFFZEP 6.0");
    SettingsFile file;
    std::memcpy(&file, bytes.data(), sizeof file);
    s.month_break = file.month_break;
    // The drive is the one field that needs converting. When settings_drive reports failure, the
    // raw value from the file is printed with the message.
    EXPECT_TRUE(settings_drive(file.drive, s.drive)) << file.drive;
    s.manual_feed = file.manual_feed;
    s.pitch = file.pitch;
    s.discount_default = file.discount_default;
    s.duplicate = file.duplicate;
    return s;
}

// A program directory with drive A: (and B: when asked for).
class SettingsDialogs : public ::testing::Test {
protected:
    // Both variables are cleared so that the environment the tests are started in does not reach
    // the program. The member dir is built before this body runs, so its path can already be used.
    SettingsDialogs() {
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        std::filesystem::create_directory(dir.file("A"));
    }
    // Has to be called before the session runs, since the steps given to a Session are only
    // carried out then.
    void with_drive_b() { std::filesystem::create_directory(dir.file("B")); }
    // Meant for after the run. If the program wrote no file, read gives "" and the size check in
    // parse_ini fails the test.
    Settings stored() const { return parse_ini(dir.read("ZEP.ini")); }

    test_support::ProgramDir dir;
};

// The printer dialog's first row: it is taller than the others, for where printouts go.
constexpr int PRINTER_ROW = 2;

// Screen position of a pixel given relative to a dialog's text-cell origin.
int sx(int column, int x) { return 8 * column + x; }
// A text cell is 8 pixels wide and 16 high. So sx(17, 100) is 136 + 100 = 236, and sy(PRINTER_ROW,
// 165) is 32 + 165 = 197.
int sy(int row, int y) { return 16 * row + y; }

// The chained calls only queue steps, and the checks run inside run_all while the dialog is open.
// The check box is clicked three times, going 1, 0, 1 from its initial 0, so a box that ignores
// clicks would be stored as 0.
TEST_F(SettingsDialogs, PrinterDialogByKeysAndClicks) {
    Session s;
    s.key("Alt+O").type("D")
        .check([&] {
            EXPECT_TRUE(screen_shows("Druckerinstallation"));
            EXPECT_TRUE(screen_shows("Papierzuführung:"));
            EXPECT_TRUE(screen_shows("uplikat erstellen")) << "its D underlined";
        })
        .type("m")                        // manual feed, letters in any case
        .type("P")                        // 12 cpi
        .click(sx(17, 100), sy(PRINTER_ROW, 165))   // the duplicate check box
        .click(sx(17, 100), sy(PRINTER_ROW, 165))   // and off again
        .click(sx(17, 100), sy(PRINTER_ROW, 165))   // and on
        .key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
    Settings got = stored();
    EXPECT_EQ(got.manual_feed, 1);
    EXPECT_EQ(got.pitch, 1);
    EXPECT_EQ(got.duplicate, 1);
    EXPECT_EQ(got.drive, dos::Drive::A) << "untouched fields keep their values";
}

TEST_F(SettingsDialogs, PrinterDialogDuplicateByItsLetter) {
    Session s;
    s.key("Alt+O").type("D").type("d").type("D").type("d").key("F10");  // on, off, on
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().duplicate, 1);
}

// The file starts with 1 in both fields, so the zeros expected at the end can only come from the
// clicks. The two choices lie at the same height, and x alone tells them apart: 236 for the feed,
// 336 for the pitch.
TEST_F(SettingsDialogs, PrinterDialogClicksOnChoicesAndOk) {
    Settings start;
    start.manual_feed = 1;
    start.pitch = 1;
    dir.write("ZEP.ini", settings_file(start));
    Session s;
    s.key("Alt+O").type("D")
        .click(sx(17, 100), sy(PRINTER_ROW, 70))   // "Automatisch"
        .click(sx(17, 200), sy(PRINTER_ROW, 70))   // "10 CPI"
        .click(sx(17, 64 + 40), sy(PRINTER_ROW, 368 + 10));  // OK
    EXPECT_EQ(flow::run_all(s), 0);
    Settings got = stored();
    EXPECT_EQ(got.manual_feed, 0);
    EXPECT_EQ(got.pitch, 0);
}

TEST_F(SettingsDialogs, OneDriveOnlyShowsOneSelectedEntryThatCannotChange) {
    Session s;
    // Filled by the first check and compared in the second. Both run later, inside run_all, so the
    // picture has to live outside the lambdas.
    std::vector<std::uint8_t> before;
    s.key("Alt+O").type("L")
        .check([&] {
            EXPECT_TRUE(screen_shows("Diskettenlaufwerk-Installation"));
            EXPECT_TRUE(screen_shows("A:  ( 3.5 Zoll, 1.44 MByte )"));
            EXPECT_FALSE(screen_shows("B:"));
            // The dot of the one radio button at (30, 64) of the dialog (origin 136, 144).
            EXPECT_EQ(s.pixel(136 + 30 + 7, 144 + 64 + 7), 0);
            // Taken before the B key and the click, so that any pixel either of them changes shows
            // up in the comparison.
            before = s.frame();
        })
        .type("B")
        .click(sx(17, 100), sy(9, 100))
        .check([&] { EXPECT_EQ(s.frame(), before) << "nothing to choose"; })
        .key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().drive, dos::Drive::A);
}

// Drive A is also the value the program starts with, so the stored A alone would prove little. The
// check between the two dialogs shows that the first one really switched to B, and SETTLE lets the
// program finish with Enter before that check looks.
TEST_F(SettingsDialogs, TwoDrivesChooseByKeyAndClick) {
    with_drive_b();
    Session s;
    s.key("Alt+O").type("L")
        .check([&] {
            EXPECT_TRUE(screen_shows("A:  ( 3.5 Zoll, 1.44 MByte )"));
            EXPECT_TRUE(screen_shows("B:  ( 3.5 Zoll, 1.44 MByte )"));
        })
        .type("b")
        .key("Enter")
        .key(SETTLE)
        .check([&] { EXPECT_EQ(settings.drive, dos::Drive::B); })
        .key("Alt+O").type("L")
        .click(sx(17, 100), sy(9, 60))  // A:
        .key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().drive, dos::Drive::A);
}

TEST_F(SettingsDialogs, StoredDriveBWithoutDriveBEndsTheProgram) {
    Settings start;
    start.drive = dos::Drive::B;
    dir.write("ZEP.ini", settings_file(start));
    Session s;
    s.key("Alt+O").type("L").key("Enter");
    // The program is expected to end by itself with status 255, so it is run directly and not
    // through flow::run_all, whose result the other tests expect to be 0.
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_EQ(s.stdout_text(), "\nFehler! Laufwerkkonfiguration irreal");
}

// The fixture has already created A, so it is removed again here. No settings file is written,
// which leaves the default drive A as the one that is missing.
TEST_F(SettingsDialogs, NoDriveAtAllEndsTheProgramForDriveA) {
    std::filesystem::remove(dir.file("A"));
    Session s;
    s.key("Alt+O").type("L").key("Enter");
    EXPECT_EQ(s.run(zep_main), 255);
    EXPECT_EQ(s.stdout_text(), "\nFehler! Laufwerkkonfiguration irreal");
}

// The setting is held in tenths of a percent, so 145.0 is shown as 14.5. Up adds 5 and reaches
// 150.0, and then neither PgUp nor the increase button may move it further.
TEST_F(SettingsDialogs, DiscountDefaultStopsAtFifteenPercent) {
    Settings start;
    start.discount_default = 145.0;
    dir.write("ZEP.ini", settings_file(start));
    Session s;
    s.key("Alt+O").type("S")
        .check([&] {
            EXPECT_TRUE(screen_shows("Skonto-Grundeinstellung"));
            EXPECT_TRUE(screen_shows("14.5"));
        })
        .key("Up")
        .check([&] { EXPECT_TRUE(screen_shows("15.0")); })
        .key("PgUp")
        .click(sx(20, 220), sy(9, 55))  // the increase button
        .check([&] { EXPECT_TRUE(screen_shows("15.0")); })
        .key("Enter");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().discount_default, 150.0);
}

// The value goes 12, 7, 2 in tenths of a percent. The limit is tested on the value before a step:
// 7 is above 5 and may still drop to 2, while 2 is not and stays.
TEST_F(SettingsDialogs, DiscountDefaultStepsDownToHalfAPercent) {
    Settings start;
    start.discount_default = 12.0;  // off the grid: it moves in steps of 0.5 % from there
    dir.write("ZEP.ini", settings_file(start));
    Session s;
    s.key("Alt+O").type("S")
        .click(sx(20, 220), sy(9, 72))  // between the buttons: nothing
        .check([&] { EXPECT_TRUE(screen_shows(" 1.2")); })
        .click(sx(20, 220), sy(9, 85))  // decrease: 0.7 %
        .key("Down")                    // 0.7 is above 0.5: 0.2 %
        .key("PgDn")                    // not above 0.5 any more
        .check([&] { EXPECT_TRUE(screen_shows(" 0.2")); })
        .key("F10");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().discount_default, 2.0);
}

// The key sets 1 and the later click sets 0 again. As 0 is also the starting value, the check in
// between is what proves that the key worked.
TEST_F(SettingsDialogs, MonthBreakByKeyAndClick) {
    Session s;
    s.key("Alt+O").type("A")
        .check([&] {
            EXPECT_TRUE(screen_shows("Monatsumbruch"));
            EXPECT_TRUE(screen_shows("zum 15. des Monats"));
        })
        .type("o")
        .key("Enter")
        .key(SETTLE)
        .check([&] { EXPECT_EQ(settings.month_break, 1); })
        .key("Alt+O").type("A")
        .click(sx(20, 100), sy(9, 55))  // the 1st
        .click(sx(20, 40 + 40), sy(9, 117 + 10));  // OK
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(stored().month_break, 0);
}

struct CancelCase {
    const char* name;
    const char* letter;  // in "Optionen"
    const char* title;
    // Kept as script text because some dialogs need a typed letter and others a named key, as in
    // "type M" and "key Up".
    const char* change;  // a script step that changes the dialog's values
    // Only cancel_x decides between click and Esc, which works because no cancel button lies at x
    // 0.
    int cancel_x, cancel_y;  // screen pixel on the cancel button, 0: Esc instead
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of CancelCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

// One program run per case: the program's resources are loaded once per run.
class Cancel : public SettingsDialogs, public ::testing::WithParamInterface<CancelCase> {};

// Drive B exists so that typing B is a real change in the drive cases. The file starts with a
// discount of 50.0, which the discount cases raise before they cancel. Both the live settings and
// the bytes of the file must come out as they were.
TEST_P(Cancel, LeavesSettingsAndFileUntouched) {
    const CancelCase& c = GetParam();
    with_drive_b();
    Settings start;
    start.discount_default = 50.0;
    const std::string original = settings_file(start);
    dir.write("ZEP.ini", original);
    Session s;
    s.key("Alt+O").type(c.letter).check([&] { EXPECT_TRUE(screen_shows(c.title)); });
    // A step the script does not accept has to stop the test here. Otherwise nothing would be
    // changed before the cancel, and the case would pass without testing anything.
    ASSERT_TRUE(s.script_line(c.change));
    if (c.cancel_x) s.click(c.cancel_x, c.cancel_y);
    else s.key("Esc");
    s.key(SETTLE).check([&] {
        EXPECT_FALSE(screen_shows(c.title));
        EXPECT_EQ(settings.discount_default, 50.0);
        EXPECT_EQ(settings.manual_feed, 0);
        EXPECT_EQ(settings.drive, dos::Drive::A);
        EXPECT_EQ(settings.month_break, 0);
    });
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_EQ(dir.read("ZEP.ini"), original);
}

// Cancel buttons: x 170 (y 197 or 133) in column 17, x 146 (y 117) in column 20.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialogs, Cancel,
    ::testing::Values(
        CancelCase{"PrinterEsc", "D", "Druckerinstallation", "type M", 0, 0},
        CancelCase{"PrinterClick", "D", "Druckerinstallation", "type M", sx(17, 210), sy(PRINTER_ROW, 378)},
        CancelCase{"DriveEsc", "L", "Diskettenlaufwerk-Installation", "type B", 0, 0},
        CancelCase{"DriveClick", "L", "Diskettenlaufwerk-Installation", "type B", sx(17, 210), sy(9, 143)},
        CancelCase{"DiscountEsc", "S", "Skonto-Grundeinstellung", "key Up", 0, 0},
        CancelCase{"DiscountClick", "S", "Skonto-Grundeinstellung", "key Up", sx(20, 186), sy(9, 127)},
        CancelCase{"MonthBreakEsc", "A", "Monatsumbruch", "type O", 0, 0},
        CancelCase{"MonthBreakClick", "A", "Monatsumbruch", "type O", sx(20, 186), sy(9, 127)}),
    [](const ::testing::TestParamInfo<CancelCase>& param) { return std::string(param.param.name); });

// Complements the cases above, where a file rewritten with identical bytes would go unnoticed.
// Here any write at all shows, because there is no file to begin with.
TEST_F(SettingsDialogs, CancelWithoutAFileWritesNone) {
    Session s;
    s.key("Alt+O").type("D").type("M").key("Esc");
    EXPECT_EQ(flow::run_all(s), 0);
    EXPECT_FALSE(dir.exists("ZEP.ini"));
}

}  // namespace
