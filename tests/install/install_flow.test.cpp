// The installer from start to end through the headless front end: the script, the source
// check, the dialog, the copies and the instructions, and every way it refuses or stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/platform_test_seam.h"
#include "tests/install/install_fixture.h"

namespace {

using headless::Session;
using install_test::InstallFixture;
using install_test::ScriptOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

const std::vector<std::string> FILES = {"prog", "daten.fmg", "HANDBUCH"};

// What the installer prints for a target after a completed installation.
std::string instructions_for(const std::string& cd_line) {
    // cd_line arrives with its padding already in it, so each test spells out the exact width it
    // expects. Only a blank and <Enter> are added here.
    return "Einblick in die Dokumentation erhalten Sie durch Eingabe von\n"
           "\n" +
           cd_line + " <Enter>\n" +
           "         EDIT HANDBUCH  <Enter>\n"
           "\n"
           "am DOS-Prompt.\n"
           "\n"
           "\n"
           "Starten Sie ZEP durch Eingabe von\n"
           "\n" +
           cd_line + " <Enter>\n" +
           "         ZEP            <Enter>\n"
           "\n"
           "am DOS-Prompt.\n"
           "\n"
           "\n"
           "Tip: Machen Sie Gebrauch von der kontextsensitiven Hilfe durch\n"
           "     Drücken der rechten Maustaste!\n"
           "     Unterstützt werden Schalter, Formularfelder und Funktionen\n"
           "     in den Pulldownmenüs.\n"
           "\n"
           "\n"
           "Zum Beenden eine beliebige Taste drücken.\n";
}

// Adds one complete installation and the check of its result. After install_into, the printed text
// is in stdout_text and the completion window is in screens, so a test can examine both.
class InstallFlow : public InstallFixture {
protected:
    // Types the target over the proposal and confirms the dialog, the completion window and
    // the instructions.
    int install_into(const std::string& target) {
        Session s;
        // Del empties the whole proposal at once, so the field holds nothing but the typed target.
        s.key("Del");
        if (!target.empty()) s.type(target);
        s.key("Enter");
        record_screen(s);  // the completion window
        s.key("Enter").key("Enter");
        const int status = run(s);
        stdout_text = s.stdout_text();
        return status;
    }

    // read returns an empty string for a file it cannot open, so two missing files would compare
    // equal. The exact listing at the end catches a file missing from dir. Names sort by byte
    // value, which puts the capitals of A and HANDBUCH before daten.fmg.
    void expect_installed_in(const fs::path& dir) {
        for (const std::string& f : FILES) EXPECT_EQ(read(dir / f), read(diskette / f)) << f;
        EXPECT_TRUE(fs::is_directory(dir / "A"));
        EXPECT_THAT(entries(dir), ElementsAre("A", "HANDBUCH", "daten.fmg", "prog"));  // no Test.Zyl, no temporaries
    }

    std::string stdout_text;
};

// Each script stops being readable at a later point than the one before: no lines that count, then
// the six number lines alone, then a complete head followed by a bad list. All of them must end in
// the same box and exit status 1.
TEST_F(InstallFlow, ScriptsItCannotTakeAreReadFailures) {
    std::string numbers = "0, 0\r\n2, 19\r\n15, 1, 14\r\n15, 4\r\n0, 0\r\n0, 0\r\n";
    std::string head = numbers + "Titel\r\nZEP\r\nCopy@/V\r\n";
    std::string many_directories;
    for (int i = 0; i < 52; ++i) many_directories += "\\D" + std::to_string(i) + "\r\n";
    const std::string cases[] = {
        "# nothing but comments\r\n\r\n   # indented\r\n\r\n",
        numbers,                                     // no heading, target, copy option
        head + "prog prog\r\n\\\r\n~\r\n",            // a file before the first directory
        head + many_directories + "~\r\n",            // 52 directories
        head + "\\\r\nname-longer-than-17 x\r\n~\r\n",  // a name over its field
    };
    for (const std::string& script : cases) {
        write(diskette / "Install.INI", script);
        Session s;
        record_screen(s);
        s.key("Enter");
        // record_screen has merely queued its step, which adds the text during run. Clearing here
        // drops the previous script's screen and keeps the size check at one.
        screens.clear();
        EXPECT_EQ(run(s), 1) << script;
        ASSERT_EQ(screens.size(), 1u) << script;
        EXPECT_THAT(screens[0], HasSubstr("Lesefehler: Install.INI")) << script;
        // No step left means the box did wait for its Enter.
        EXPECT_EQ(s.steps_left(), 0u);
        EXPECT_TRUE(s.stdout_text().empty());
    }
}

TEST_F(InstallFlow, MissingScriptShowsOnlyItsBoxOnTheBlackScreen) {
    Session s;
    // Starts false so that the test fails if the check step never runs.
    bool outside_black = false;
    record_screen(s);
    s.check([&] {
        // The box is centred on row 11: everything above and below it is still black.
        outside_black = true;
        // Samples every seventh pixel, 92 on each of five lines, three above the box and two below
        // it.
        for (int y : {0, 100, 175, 256, 479})
            for (int x = 0; x < 640; x += 7) outside_black = outside_black && s.pixel(x, y) == 0;
    });
    s.key("Enter");
    EXPECT_EQ(run(s), 1);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_THAT(screens[0], HasSubstr("Install.INI existiert nicht"));
    EXPECT_TRUE(outside_black);
    EXPECT_TRUE(s.stdout_text().empty());
}

TEST_F(InstallFlow, TwoMissingSourceFilesGiveTwoBoxesThenTheAbortWithoutInstructions) {
    prepare({"prog"});
    // Replaces the script from prepare, which created prog alone on the diskette, with one that
    // also names two files that are not there.
    write(diskette / "Install.INI", install_test::script_for({"prog", "fehlt1", "fehlt2"}));
    Session s;
    for (int i = 0; i < 3; ++i) {
        record_screen(s);
        s.key("Enter");
    }
    // The abort still ends with status 0, unlike an unreadable or missing script, which ends with
    // 1.
    EXPECT_EQ(run(s), 0);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_THAT(screens[0], HasSubstr("Quelldatei fehlt1 existiert nicht!"));
    EXPECT_THAT(screens[1], HasSubstr("Quelldatei fehlt2 existiert nicht!"));
    EXPECT_THAT(screens[2], HasSubstr("Die Installation wird abgebrochen!"));
    EXPECT_EQ(s.steps_left(), 0u);
    EXPECT_TRUE(s.stdout_text().empty());
    // The sources are checked before any target directory is made, so the working folder stays
    // empty.
    EXPECT_TRUE(entries(work).empty());
}

TEST_F(InstallFlow, EscapeInTheDialogCreatesNothing) {
    prepare(FILES);
    Session s;
    record_screen(s);
    s.key("Esc");
    // Cancelling counts as a normal end, so the status is 0.
    EXPECT_EQ(run(s), 0);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_THAT(screens[0], HasSubstr(install_test::LONG_HEADING));
    EXPECT_THAT(screens[0], HasSubstr("Zielverzeichnis: ZEP"));
    EXPECT_EQ(s.steps_left(), 0u);
    EXPECT_TRUE(s.stdout_text().empty());
    EXPECT_TRUE(entries(work).empty());
}

TEST_F(InstallFlow, FinalBackslashIsDroppedAndTheShortLineIsPadded) {
    prepare(FILES);
    EXPECT_EQ(install_into("Ziel\\"), 0);
    expect_installed_in(work / "Ziel");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_THAT(screens[0], HasSubstr("Die Installation ist abgeschlossen!"));
    EXPECT_THAT(screens[0], HasSubstr("befinden sich in der Datei HANDBUCH."));
    // "         CD Ziel" is 16 characters: blanks up to 23, then " <Enter>".
    EXPECT_EQ(stdout_text, instructions_for("         CD Ziel       "));
}

TEST_F(InstallFlow, TargetOnDriveCDropsTheDriveAndLongLinesStayUnpadded) {
    prepare(FILES);
    // Drive letters beyond the diskettes are the root of the file system.
    std::string dos_root = root.string();
    // The typed path is a DOS path, so /tmp/x becomes \tmp\x and the installer has to turn it
    // back.
    for (char& c : dos_root)
        if (c == '/') c = '\\';
    // The typed text is six characters longer than root and must fit the 54 the dialog takes, so
    // root may have at most 48. The CD line passes 23 characters in any case: 12 before the path
    // and at least 18 for the temporary directory's name.
    EXPECT_EQ(install_into("C:" + dos_root + "\\ZEP"), 0);
    expect_installed_in(root / "ZEP");
    EXPECT_EQ(stdout_text, instructions_for("         CD " + dos_root + "\\ZEP"));
}

TEST_F(InstallFlow, BlanksQuotesSemicolonsAndDollarsAreJustPartOfTheName) {
    prepare(FILES);
    // A shell would split this name at the semicolons, run touch and expand $HOME. It has no slash
    // or backslash, so it must become one directory with exactly these characters.
    const std::string name = "Z E P'\";touch ran;$HOME`x`";
    EXPECT_EQ(install_into(name), 0);
    expect_installed_in(work / name);
    EXPECT_FALSE(fs::exists(work / "ran"));
    EXPECT_FALSE(fs::exists(work / "x"));
    EXPECT_THAT(entries(work), ElementsAre(name));
}

TEST_F(InstallFlow, LineEditorKeys) {
    prepare(FILES, ScriptOptions{.heading = "Kurz", .default_target = "ABCDEF"});
    Session s;
    // Backspace and Left take the last character, Delete the whole text; typing stops at
    // the room of a 42-column dialog (21 characters).
    s.key("Backspace").key("Left").type("x").key("Del").type("Neu").key("Backspace");
    // The field goes from ABCDEF to ABCD, ABCDx, empty, Neu and Ne. This text would make it
    // Neu_ziemlich_langer_Name with 24 characters, so the last three are refused at 21.
    s.type("u_ziemlich_langer_Name");
    record_screen(s);
    s.key("Enter").key("Enter").key("Enter");
    EXPECT_EQ(run(s), 0);
    ASSERT_EQ(screens.size(), 1u);
    // A longer name would contain this text too; the directory checked next settles where typing
    // stopped.
    EXPECT_THAT(screens[0], HasSubstr("Zielverzeichnis: Neu_ziemlich_langer_N"));
    expect_installed_in(work / "Neu_ziemlich_langer_N");
}

TEST_F(InstallFlow, DirectoriesThatCannotBeMadeAreReported) {
    struct Case {
        std::string typed, message;
        bool block_subdirectory;
    };
    // A missing parent is not created, so the paths below fehlt fail at the base directory. The
    // last message would take 94 characters; shortening the 50 of the path to 30 brings it to 74.
    const Case cases[] = {
        {"fehlt/noch/ZEP", "Basisverzeichnis fehlt/noch/ZEP kann nicht erzeugt werden!", false},
        {"   ", "Basisverzeichnis  kann nicht erzeugt werden!", false},  // never the root
        {"ZEP", "Unterverzeichnis ZEP\\A kann nicht erzeugt werden!", true},
        // Too long for the screen: the box keeps the start and the end of the message.
        {"fehlt/abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH",
         "Basisverzeichnis fehlt/abcdefghijkl...9ABCDEFGH kann nicht erzeugt werden!", false},
    };
    prepare(FILES);
    for (const Case& c : cases) {
        if (c.block_subdirectory) {
            fs::create_directories(work / "ZEP");
            // A plain file named A keeps the subdirectory from being made, while the existing ZEP
            // is accepted as the base directory.
            write(work / "ZEP" / "A", "a file where the directory should be");
        }
        Session s;
        s.key("Del").type(c.typed).key("Enter");
        record_screen(s);
        s.key("Enter");
        screens.clear();
        EXPECT_EQ(run(s), 1) << c.typed;
        ASSERT_EQ(screens.size(), 1u) << c.typed;
        EXPECT_THAT(screens[0], HasSubstr(c.message));
        EXPECT_TRUE(s.stdout_text().empty());
    }
    EXPECT_FALSE(fs::exists(work / "fehlt"));
    EXPECT_THAT(entries(work / "ZEP"), ElementsAre("A"));  // nothing copied before the failure
}

TEST_F(InstallFlow, FailedCopyReportsTheFullDiskAndLeavesNoPartialFile) {
    prepare(FILES);
    write(diskette / "prog", std::string(100000, 'x'));
    // The limit falls halfway through the 100000 bytes of prog, the first file, so a partly
    // written copy exists when the error comes.
    dos::inject_write_failure_after(50000);
    Session s;
    s.key("Enter");
    record_screen(s);
    s.key("Enter");
    const int status = run(s);
    // Lifted before the first assertion, because a failing ASSERT returns at once and would leave
    // the fault in place for later tests.
    dos::inject_write_failure_after(-1);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_THAT(screens[0], HasSubstr("Plattenkapazität ist erschöpft!"));
    EXPECT_THAT(screens[0], Not(HasSubstr("Kopiert")));  // the progress window closed first
    // The subdirectory was made before the copying began and stays; the partial prog is gone.
    EXPECT_THAT(entries(work / "ZEP"), ElementsAre("A"));
}

TEST_F(InstallFlow, InstallingIntoTheInstallationFolderKeepsItsFiles) {
    prepare(FILES);
    chmod((diskette / "prog").c_str(), 0555);  // as from a write-protected diskette
    EXPECT_EQ(install_into(diskette.string()), 0);
    // Source and target are the same folder here, so the contents are compared with the text
    // prepare wrote. expect_installed_in would not fit, as Install.INI lies there too.
    for (const std::string& f : FILES) EXPECT_EQ(read(diskette / f), "content of " + f + "\n") << f;
    struct stat st {};
    ASSERT_EQ(::stat((diskette / "prog").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);  // read-only bit cleared, still executable
}

// The copies gain the owner's write bit and keep the rest: 0555 becomes 0755 and 0444 becomes
// 0644, so the data file does not turn executable.
TEST_F(InstallFlow, CopiesKeepTheProgramExecutableAndLoseTheReadOnlyBit) {
    prepare(FILES);
    chmod((diskette / "prog").c_str(), 0555);
    chmod((diskette / "daten.fmg").c_str(), 0444);
    EXPECT_EQ(install_into("ZEP"), 0);
    struct stat st {};
    ASSERT_EQ(::stat((work / "ZEP" / "prog").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat((work / "ZEP" / "daten.fmg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(InstallFlow, ADialogBeyondTheScreenIsRefused) {
    prepare(FILES, ScriptOptions{.dialog_column = 40});  // 75 columns from column 40
    Session s;
    s.key("Enter");
    EXPECT_EQ(run(s), 1);
    EXPECT_EQ(s.stdout_text(), "Fehler\n");
    // The Enter is still waiting, so the installer ended without opening a box or asking for a
    // key.
    EXPECT_EQ(s.steps_left(), 1u);
}

TEST_F(InstallFlow, WithoutGraphicsTheRequirementsArePrinted) {
    prepare(FILES);
    headless::Options o;
    o.graphics = false;
    // No step is queued for this session: the installer must print its text and end without any
    // input.
    Session s(o);
    EXPECT_EQ(run(s), 1);
    EXPECT_EQ(s.stdout_text(),
              "\nZEP Version 5.0 benötigt eine VGA-Grafikkarte.\n\n"
              "Hardwareanforderungen: - 286/386/486/Pentium\n"
              "                       - VGA-Grafikkarte\n"
              "                       - 520 kByte freier DOS-Speicher\n"
              "                       - Maus (optional)\n");
}

}  // namespace
