// ZEP installed with `cmake --install` into a prefix, as a desktop sees it: the desktop entry,
// the icon and a manual page for every program in their places, the entry accepted by desktop-file-validate,
// --help and --version, and the installed zep started outside a program directory, which fills
// its home from the installed files and starts there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/program_dir.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The build installed into a fresh prefix (an empty program directory is the current one).
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        int status = 0;
        const std::string out = test_support::run_command(std::string("\"" CMAKE_COMMAND "\" --install \"") +
                                                              ZEP_BINARY_DIR + "\" --prefix \"" + prefix.string() +
                                                              "\" 2>&1",
                                                          status);
        ASSERT_EQ(status, 0) << out;
    }
    // The installed zep in the window (SDL's offscreen driver), started in the current directory,
    // answering its screens with events.
    int run_zep(const std::string& environment, const std::string& events, std::string* output = nullptr) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string command = "env " + environment + " SDL_VIDEODRIVER=offscreen LD_PRELOAD=" SDL_EVENT_FEEDER
                                    " ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : "") +
                                    "verify_asan_link_order=0 ZEP_FEED_EVENTS='" + events + "' timeout 60 \"" +
                                    (prefix / "bin/zep").string() + "\" 2>&1";
        int status = 0;
        const std::string out = test_support::run_command(command, status);
        if (output) *output = out;
        return exit_status(status);
    }

    test_support::ProgramDir cwd{test_support::EMPTY};
    fs::path prefix = fs::path(cwd.path()) / "prefix";
};

TEST_F(Installed, DesktopEntryIconAndManualPageAreInTheirPlaces) {
    const fs::path share = prefix / "share";
    const fs::path entry = share / "applications/zep.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    int status = 0;
    const std::string complaints = test_support::run_command("desktop-file-validate \"" + entry.string() + "\" 2>&1", status);
    EXPECT_EQ(exit_status(status), 0) << complaints;
    EXPECT_EQ(complaints, "");
    const std::string text = slurp(entry);
    for (const char* line : {"\nName=", "\nName[de]=", "\nExec=zep\n", "\nIcon=zep\n", "\nCategories=Office;Finance;\n",
                             "\nKeywords=SEPA;", "\nKeywords[de]=SEPA;", "SEPA- oder DTAUS-Datei", " Euro "})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    const std::string svg = slurp(share / "icons/hicolor/scalable/apps/zep.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::string png = slurp(share / "icons/hicolor" / (side + "x" + side) / "apps/zep.png");
        ASSERT_GT(png.size(), 24u) << size;
        EXPECT_EQ(png.substr(1, 3), "PNG") << size;
        // The header's width and height, big-endian at bytes 16 and 20.
        auto at = [&](int i) {
            return (unsigned(std::uint8_t(png[i])) << 24) | (unsigned(std::uint8_t(png[i + 1])) << 16) |
                   (unsigned(std::uint8_t(png[i + 2])) << 8) | unsigned(std::uint8_t(png[i + 3]));
        };
        EXPECT_EQ(at(16), unsigned(size));
        EXPECT_EQ(at(20), unsigned(size));
    }

    // Every program in bin/ has its manual page, compressed, and it renders without a warning.
    for (const fs::directory_entry& program : fs::directory_iterator(prefix / "bin")) {
        const std::string name = program.path().filename().string();
        const fs::path manual = share / "man/man1" / (name + ".1.gz");
        ASSERT_TRUE(fs::exists(manual)) << name;
        const std::string warnings = test_support::run_command(
            "zcat \"" + manual.string() + "\" | groff -man -K utf8 -ww -z 2>&1", status);
        EXPECT_EQ(exit_status(status), 0) << name;
        EXPECT_EQ(warnings, "") << name;
    }
    const std::string page = test_support::run_command("zcat \"" + (share / "man/man1/zep.1.gz").string() + "\"", status);
    for (const char* covered : {"ZEP_HOME", "ZEP_DRIVE_A", "ZEP_PRINTER", "~/ZEP", "BTree.BLZ", "SEPA", "Euro",
                                "SEPA.ini", "SEPA\\-Mandate.csv", "U3_95_1.BAK", "zep\\-dtaus", "SUMMARY"})
        EXPECT_NE(page.find(covered), std::string::npos) << covered;
    EXPECT_EQ(page.find("@ZEP_"), std::string::npos) << "the release is filled in";
}

TEST_F(Installed, HelpAndVersionPrintAndEndWithZero) {
    struct Case {
        const char* option;
        const char* shows;
        int status;
    };
    const Case cases[] = {
        {"--help", "Aufruf: zep", 0},
        {"--help", "SEPA-Dateien", 0},
        {"--help", "SEPA-Mandate.csv", 0},
        {"-h", "ZEP_HOME", 0},
        {"--version", "ZEP Version " ZEP_VERSION, 0},
        {"--gibt-es-nicht", "unbekannte Angabe --gibt-es-nicht", 2},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string out =
            test_support::run_command("\"" + (prefix / "bin/zep").string() + "\" " + c.option + " 2>&1", status);
        EXPECT_EQ(exit_status(status), c.status) << c.option;
        EXPECT_NE(out.find(c.shows), std::string::npos) << c.option << ":\n" << out;
    }
}

TEST_F(Installed, StartedElsewhereItFillsItsHomeAndStartsThere) {
    const fs::path home = fs::path(cwd.path()) / "home";
    const fs::path installed = prefix / "share/zep";
    const char* files[] = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ", "Banken.BLZ", "HANDBUCH",
                           "EMS.TXT"};
    const std::string env = "ZEP_HOME='" + home.string() + "'";

    // First start: the home is made and filled; "Ende" is only reached on the main screen,
    // which needs the data files the empty current directory lacks.
    std::string out;
    ASSERT_EQ(run_zep(env, "Alt+E Return", &out), 0) << out;
    for (const char* f : files) EXPECT_EQ(slurp(home / f), slurp(installed / f)) << f;
    EXPECT_TRUE(fs::is_directory(home / "A"));
    ASSERT_FALSE(slurp(installed / "Vorlage-Zahlungen.csv").empty());
    EXPECT_EQ(slurp(home / "Vorlage-Zahlungen.csv"), slurp(installed / "Vorlage-Zahlungen.csv"));

    // Later starts bring the installed files up to date and leave the user's own alone.
    std::ofstream(home / "HANDBUCH") << "eine alte Fassung";
    fs::remove(home / "BTree.BLZ");
    const std::string settings = "\xFF\xFFZEP 5.1 user's own";
    std::ofstream(home / "ZEP.ini", std::ios::binary) << settings;
    std::ofstream(home / "U3_95_1", std::ios::binary) << "a block";
    std::ofstream(home / "Vorlage-Zahlungen.csv", std::ios::binary) << "Name;IBAN;Betrag\r\nfilled in";
    // A bank file that zep-blz renewed after the installation stays; an older one does not.
    std::string renewed = slurp(installed / "Banken.BLZ");
    renewed[15 + 4] = 'Z';  // another short name for the first bank
    std::ofstream(home / "Banken.BLZ", std::ios::binary) << renewed;
    ASSERT_EQ(run_zep(env, "Alt+E Return", &out), 0) << out;
    EXPECT_EQ(slurp(home / "HANDBUCH"), slurp(installed / "HANDBUCH"));
    EXPECT_EQ(slurp(home / "BTree.BLZ"), slurp(installed / "BTree.BLZ"));
    EXPECT_EQ(slurp(home / "Banken.BLZ"), renewed) << "kept";
    fs::last_write_time(home / "Banken.BLZ", fs::last_write_time(installed / "Banken.BLZ") - std::chrono::hours(1));
    ASSERT_EQ(run_zep(env, "Alt+E Return", &out), 0) << out;
    EXPECT_EQ(slurp(home / "Banken.BLZ"), slurp(installed / "Banken.BLZ")) << "older than the installed one";
    EXPECT_EQ(slurp(home / "ZEP.ini"), settings);
    EXPECT_EQ(slurp(home / "U3_95_1"), "a block");
    EXPECT_EQ(slurp(home / "Vorlage-Zahlungen.csv"), "Name;IBAN;Betrag\r\nfilled in") << "the user's copy";

    // Without ZEP_HOME the home is ~/ZEP.
    const fs::path user = fs::path(cwd.path()) / "user";
    fs::create_directory(user);
    ASSERT_EQ(run_zep("-u ZEP_HOME HOME='" + user.string() + "'", "Alt+E Return", &out), 0) << out;
    EXPECT_EQ(slurp(user / "ZEP/formula.fmg"), slurp(installed / "formula.fmg"));
}

TEST_F(Installed, InAProgramDirectoryItStaysThere) {
    // One data file makes a program directory: the others are missing, and the refusal names the
    // last of them as it is spelt on disk; the home is not made.
    std::ofstream(fs::path(cwd.path()) / "formula.fmg") << "x";
    const fs::path home = fs::path(cwd.path()) / "home";
    std::string out;
    EXPECT_EQ(run_zep("ZEP_HOME='" + home.string() + "'", "", &out), 255);
    EXPECT_NE(out.find("Die zur Ausführung notwendige Datei BTree.BLZ existiert nicht!"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(home));
}

}  // namespace
