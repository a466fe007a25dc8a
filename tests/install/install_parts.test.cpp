// Pieces of the installer that a flow shows only in part: the change-directory line, the
// picture loader with whole and damaged files, the names the user types.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "install/install_paths.h"
#include "install/instructions.h"
#include "install/install_state.h"
#include "install/picture.h"
#include "install/script_reader.h"
#include "install/target_dialog.h"
#include "platform/graphics/screen.h"
#include "tests/install/install_fixture.h"

namespace {

using headless::Session;
using install_test::InstallFixture;
namespace fs = std::filesystem;

TEST(ChangeDirectoryLine, DropsTheDriveAndPadsTo23) {
    struct Case {
        const char* target;
        const char* line;
    };
    const Case cases[] = {
        {"C:\\ZEP", "         CD \\ZEP       "},     // the drive letter is dropped
        {"D:ZEP", "         CD ZEP        "},
        {"ZEP", "         CD ZEP        "},
        {"~/ZEP", "         CD ~/ZEP      "},
        {"ABCDEFGHIJK", "         CD ABCDEFGHIJK"},  // 23 characters: nothing added
        {"C:\\ABCDEFGHIJ", "         CD \\ABCDEFGHIJ"},
        {"/home/anna/ZEP", "         CD /home/anna/ZEP"},  // longer: nothing added
    };
    for (const Case& c : cases) EXPECT_EQ(change_directory_line(c.target), c.line) << c.target;
}

TEST(TargetHostPath, DrivesHomeAndSeparators) {
    ::setenv("HOME", "/home/anna", 1);
    ::setenv("ZEP_DRIVE_A", "/media/stick", 1);
    EXPECT_EQ(target_host_path("~"), "/home/anna");
    EXPECT_EQ(target_host_path("~\\ZEP"), "/home/anna/ZEP");
    EXPECT_EQ(target_host_path("C:\\ZEP\\A"), "/ZEP/A");
    EXPECT_EQ(target_host_path("A:\\ZEP"), "/media/stick/ZEP");
    EXPECT_EQ(target_host_path("ZEP\\A"), "ZEP/A");
    EXPECT_EQ(target_host_path("~anna"), "~anna");  // only "~" alone or before a separator
    EXPECT_EQ(target_host_path("B\x81ro"), "B\xC3\xBCro");  // code page 437 ü, UTF-8 on disk
}

TEST(InstallationFolder, AnInstalledInstallerFindsShareZep) {
    const fs::path root = fs::temp_directory_path() / ("zep-prefix-" + std::to_string(::getpid()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share" / "zep");
    std::ofstream(root / "share" / "zep" / "Install.INI") << "x";
    EXPECT_EQ(installation_folder_of((root / "bin" / "zep-install").string()), (root / "share" / "zep").string());
    // Beside its own script it stays where it is.
    std::ofstream(root / "bin" / "install.ini") << "x";
    EXPECT_EQ(installation_folder_of((root / "bin" / "zep-install").string()), (root / "bin").string());
    fs::remove_all(root);
}

// What a script yields: blanks before a line and comment lines do not count, numbers are
// separated by blanks, commas, semicolons and carriage returns, the copy option is what follows
// the first "@", and every file belongs to the directory line above it.
class ScriptReader : public InstallFixture {
protected:
    int read_script(const std::string& text) {
        write(diskette / "Install.INI", text);
        reset_install_state();
        return read_install_script();
    }
};

TEST_F(ScriptReader, FieldsOfAScript) {
    const std::string script =
        "# Kopf\n"
        "   \n"
        "  96;40\r\n"
        "#   3, 4\n"
        "3 ,,4\n"
        "15;1 14\r\n"
        "   12\r,4\n"
        "7, 8\n"
        "9,10x\n"
        "  \x9A""berschrift mit  Blanks\r\n"
        "C:\\ZEP\r\n"
        "Copy@/V /Y@rest\r\n"
        "\\\r\n"
        "  prog, ZEP.EXE\n"
        "daten\n"
        "\\A\n"
        "# still the list\n"
        "a\tb;c\n"
        "~\n"
        "nach dem Ende\n";
    ASSERT_EQ(read_script(script), 1);
    const InstallScript& s = install_script;
    EXPECT_EQ(s.picture_x, 96);
    EXPECT_EQ(s.picture_y, 40);
    EXPECT_EQ(s.target_dialog_col, 3);
    EXPECT_EQ(s.target_dialog_row, 4);
    EXPECT_EQ(s.window_text_colour, 15);
    EXPECT_EQ(s.window_back_colour, 1);
    EXPECT_EQ(s.cursor_colour, 14);
    EXPECT_EQ(s.error_text_colour, 12);
    EXPECT_EQ(s.error_back_colour, 4);
    EXPECT_STREQ(s.dialog_heading, "\x9A""berschrift mit  Blanks");
    EXPECT_STREQ(s.default_target, "C:\\ZEP");
    EXPECT_STREQ(s.copy_option, "/V /Y");
    ASSERT_EQ(s.directory_count, 2);
    EXPECT_STREQ(s.directory_entries[0], "\\");
    EXPECT_STREQ(s.directory_entries[1], "\\A");
    ASSERT_EQ(s.file_count, 3);
    const struct {
        const char *source, *target;
        int directory;
    } files[] = {{"prog", "ZEP.EXE", 0}, {"daten", "daten", 0}, {"a\tb", "c", 1}};  // a tab is no separator
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(s.file_entries[i].source_name, files[i].source) << i;
        EXPECT_STREQ(s.file_entries[i].target_name, files[i].target) << i;
        EXPECT_EQ(s.file_entries[i].directory, files[i].directory) << i;
    }
}

TEST_F(ScriptReader, TheListMayEndWithTheFile) {
    ASSERT_EQ(read_script("0 0\n1 1\n1 2 3\n4 5\n0 0\n0 0\nTitel\nZEP\nohne Option\n\\\nprog\n"), 1);
    EXPECT_STREQ(install_script.copy_option, "");
    EXPECT_EQ(install_script.file_count, 1);
    // Without its ninth line the script is unreadable.
    EXPECT_EQ(read_script("0 0\n1 1\n1 2 3\n4 5\n0 0\n0 0\nTitel\nZEP\n"), -1);
}

TEST(TargetDialogWidth, LargestOfLabelHeadingAndProposal) {
    const struct {
        std::size_t heading, proposal;
        int width;
    } cases[] = {{0, 0, 42}, {38, 21, 42}, {39, 0, 43}, {10, 22, 43}, {71, 5, 75}, {30, 60, 81}};
    for (const auto& c : cases) {
        reset_install_state();
        std::string(c.heading, 'h').copy(install_script.dialog_heading, c.heading);
        std::string(c.proposal, 'p').copy(install_script.default_target, c.proposal);
        EXPECT_EQ(target_dialog_width(), c.width) << c.heading << " " << c.proposal;
    }
}

// A picture file of the test: palette index i is (i, 2i, 3i) / 4; strips as given.
struct Strip {
    int width, height, colour, offset;
};

std::string picture_file(const std::vector<Strip>& strips, int declared_strips = -1) {
    std::string f;
    for (int i = 0; i < 16; ++i) f += {char(i), char(2 * i), char(3 * i), 0};
    auto u16 = [&f](unsigned v) { f += {char(v & 0xFF), char(v >> 8)}; };
    std::vector<std::string> blocks;
    for (const Strip& s : strips) {
        std::string b;
        b += {char(s.width & 0xFF), char(s.width >> 8), char(s.height & 0xFF), char(s.height >> 8)};
        const int bytes = (s.width + 7) / 8;
        for (int y = 0; y < s.height; ++y)
            for (int plane = 0; plane < 4; ++plane)
                b += std::string(std::size_t(bytes), (s.colour >> plane) & 1 ? char(0xFF) : char(0));
        blocks.push_back(b);
    }
    u16(unsigned(declared_strips >= 0 ? declared_strips : int(strips.size())) - 1);
    for (int i = 0; i < 3; ++i) u16(i < int(blocks.size()) ? unsigned(blocks[std::size_t(i)].size()) : 0);
    for (int i = 0; i < 3; ++i) u16(i < int(strips.size()) ? unsigned(strips[std::size_t(i)].offset) : 0);
    for (const std::string& b : blocks) f += b;
    return f;
}

class Picture : public InstallFixture {
protected:
    // Runs the installer up to its first box (a missing source file) and looks at the screen.
    void look(const std::function<void(const Session&)>& fn) {
        write(diskette / "Install.INI", install_test::script_for({"fehlt"}));
        // The picture at (96, 40), the script's first line.
        std::string script = read(diskette / "Install.INI");
        script.replace(script.find("0, 0"), 4, "96, 40");
        write(diskette / "Install.INI", script);
        Session s;
        s.check([&] { fn(s); }).key("Enter").key("Enter");
        EXPECT_EQ(run(s), 0);
    }
};

TEST_F(Picture, StripsLandAtTheirOffsetsAndThePaletteComesLast) {
    write(diskette / "Install.FMG", picture_file({{64, 8, 5, 0}, {16, 4, 9, 20}, {8, 2, 12, 30}}));
    look([](const Session& s) {
        EXPECT_EQ(s.pixel(96, 40), 5);
        EXPECT_EQ(s.pixel(96 + 63, 47), 5);
        EXPECT_EQ(s.pixel(96 + 64, 40), 0);
        EXPECT_EQ(s.pixel(96, 60), 9);
        EXPECT_EQ(s.pixel(96 + 15, 63), 9);
        EXPECT_EQ(s.pixel(96, 70), 12);
        EXPECT_EQ(s.pixel(96, 72), 0);
        const screen::Rgb6 c = screen::get().palette[7];
        EXPECT_EQ(c.r, 7);
        EXPECT_EQ(c.g, 14);
        EXPECT_EQ(c.b, 21);
    });
}

TEST_F(Picture, DamagedFilesDrawWhatIsWholeAndNeverLeaveTheScreenBlack) {
    const std::string whole = picture_file({{64, 8, 5, 0}, {16, 4, 9, 20}});
    std::string overlong = picture_file({{8, 2, 5, 0}, {64, 8, 9, 20}});  // strip 1 beyond strip 0's buffer
    std::string lying = picture_file({{64, 8, 5, 0}});
    lying[64 + 14 + 2] = 99;  // an image block that claims 99 pixel rows in 260 bytes
    const std::string cases[] = {
        whole.substr(0, whole.size() - 10),  // the last strip cut short
        overlong,
        lying,
        picture_file({{64, 8, 5, 0}}, 9),    // a strip count beyond three
        whole.substr(0, 40),                 // not even the palette
    };
    for (const std::string& file : cases) {
        write(diskette / "Install.FMG", file);
        look([](const Session&) {
            bool all_black = true;
            for (const screen::Rgb6& c : screen::get().palette) all_black = all_black && !c.r && !c.g && !c.b;
            EXPECT_FALSE(all_black);
        });
    }
}

}  // namespace
