// The real installation folder build/diskette: a full installation from it into a fresh home
// directory, the installed program started there, and the shots of the picture, the dialog and
// the progress window, held against their golden screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "install/copy_files.h"
#include "install/install_main.h"
#include "install/install_state.h"
#include "install/picture.h"
#include "install/script_reader.h"
#include "platform/bios/keyboard.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/install/install_fixture.h"
#include "tests/support/golden.h"

namespace {

using headless::Session;
using install_test::InstallFixture;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const fs::path DISKETTE = fs::path(ZEP_BINARY_DIR) / "diskette";

// The files the real script installs, read from it.
std::vector<std::string> installed_files() {
    set_source_dir(DISKETTE.string());
    reset_install_state();
    EXPECT_EQ(read_install_script(), 1);
    std::vector<std::string> names;
    for (int i = 0; i < install_script.file_count; ++i) names.push_back(install_script.file_entries[i].target_name);
    return names;
}

// Runs a program of the build in dir with the arguments; its exit status, -1 when it did not end.
int run_in(const fs::path& dir, const std::string& program, const std::vector<std::string>& args) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class RealDiskette : public InstallFixture {};

TEST_F(RealDiskette, InstallsEveryFileAndTheInstalledProgramStarts) {
    const std::vector<std::string> files = installed_files();
    ASSERT_FALSE(files.empty());
    const fs::path home = root / "home";
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);  // the script proposes ~/ZEP
    set_source_dir(DISKETTE.string());

    Session s;
    s.key("Enter").key("Enter").key("Enter");
    EXPECT_EQ(run(s), 0);
    EXPECT_EQ(s.steps_left(), 0u);
    EXPECT_THAT(s.stdout_text(), HasSubstr("         CD ~/ZEP       <Enter>\n"));

    const fs::path zep = home / "ZEP";
    for (const std::string& f : files) EXPECT_EQ(read(zep / f), read(DISKETTE / f)) << f;
    EXPECT_TRUE(fs::is_directory(zep / "A"));
    if (fs::exists(zep / "zep")) {
        EXPECT_EQ(::access((zep / "zep").c_str(), X_OK), 0);
    }

    // The installed program runs in the directory it was installed into.
    ASSERT_TRUE(fs::exists(zep / "zep-headless"));
    EXPECT_EQ(::access((zep / "zep-headless").c_str(), X_OK), 0);
    write(root / "start.txt", "# start, wait for input, end\ntext " + (root / "screen.txt").string() + "\n");
    EXPECT_EQ(run_in(zep, (zep / "zep-headless").string(), {(root / "start.txt").string()}), 0);
    EXPECT_THAT(read(root / "screen.txt"), HasSubstr("Datei  Bearbeiten  Stammdaten  Optionen  Ende"));
}

// The installer's windows that a script cannot stop at, as golden screens (docs/ shows them),
// and what they must show.
class GoldenShots : public InstallFixture {
protected:
    fs::path shot(const std::string& name) const {
        const fs::path dir = fs::path(ZEP_BINARY_DIR) / "install-shots";
        fs::create_directories(dir);
        return dir / name;
    }
};

TEST_F(GoldenShots, PictureDialogAndProgressWindow) {
    set_source_dir(DISKETTE.string());
    const fs::path picture_png = shot("install-picture.png");
    const fs::path dialog_png = shot("install-dialog.png");
    const fs::path progress_png = shot("install-progress.png");

    {  // The picture alone, as it stands during its two seconds.
        Session s;
        s.shot(picture_png.string()).key("Enter");
        s.check([] {
            // Its own palette is in force: white frames stay white, the background is blue.
            EXPECT_EQ(screen::get().palette[15].r, 63);
            EXPECT_GT(screen::get().palette[1].b, screen::get().palette[1].r);
        });
        s.key("Enter");
        EXPECT_EQ(s.run([] {
            reset_install_state();
            gfx::init_graph();
            read_install_script();
            show_picture();
            bios::read_keystroke();
            bios::read_keystroke();
            return 0;
        }), 0);
    }
    {  // The dialog over it.
        Session s;
        std::string screen;
        s.shot(dialog_png.string()).check([&] { screen = screen_text(s); }).key("Esc");
        EXPECT_EQ(run(s), 0);
        EXPECT_THAT(screen, HasSubstr("Bitte geben Sie das Verzeichnis an, in das ZEP installiert werden soll:"));
        EXPECT_THAT(screen, HasSubstr("Zielverzeichnis: ~/ZEP"));
    }
    {  // The progress window as it shows one file: the copies themselves ask for no key.
        Session s;
        std::string screen;
        s.shot(progress_png.string()).check([&] { screen = screen_text(s); }).key("Enter");
        EXPECT_EQ(s.run([] {
            reset_install_state();
            gfx::init_graph();
            read_install_script();
            show_picture();
            open_progress_window();
            show_copied_name("BTree.BLZ");
            bios::read_keystroke();
            return 0;
        }), 0);
        EXPECT_THAT(screen, HasSubstr("Kopiert BTree.BLZ"));
    }
    for (const fs::path& p : {picture_png, dialog_png, progress_png})
        EXPECT_TRUE(test_support::matches_golden(p.string(), "install/" + p.filename().string()));
}

}  // namespace
