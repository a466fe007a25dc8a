/*
 * Checks how the program's settings are loaded from ZEP.ini and saved to it, byte by byte. The
 * tests build file images by hand, write them into a temporary program directory, call
 * load_settings or save_settings and then look at the global settings object or at the file.
 * Because that object is shared, it is put back to its defaults before a load whose result must
 * come from the file alone. The last test runs inside a headless session, since a failed save
 * shows a message that has to be answered.
 */
#include "platform/platform_test_seam.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frontends/headless/session.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "tests/support/screen_text.h"

namespace {

// Gives the value's bytes as they lie in memory, so the type decides the field's width: the
// callers name std::int16_t where a bare literal would be written as a wider int.
template <typename T>
std::string bytes(T value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A settings file: header, then month break, drive, manual feed, pitch, discount, [duplicate].
std::string settings_file(const std::string& header, std::int16_t duplicate, bool with_duplicate) {
    // With the 9-byte header this makes 9 + 4 * 2 + 8 = 25 bytes, and 27 with the duplicate field.
    // Every value here differs from its default, so a field that was not read shows up.
    std::string f = header + bytes<std::int16_t>(1) + bytes<std::int16_t>(2) + bytes<std::int16_t>(1) +
                    bytes<std::int16_t>(1) + bytes(25.0);
    if (with_duplicate) f += bytes<std::int16_t>(duplicate);
    return f;
}

bool at_defaults() {
    return settings.month_break == 0 && settings.drive == dos::Drive::A && settings.manual_feed == 0 &&
           settings.pitch == 0 && settings.discount_default == 30.0 && settings.duplicate == 0;
}

class SettingsFile : public ::testing::Test {
protected:
    SettingsFile() { settings = Settings{}; }
    test_support::NullHost host;
    test_support::ProgramDir dir{test_support::EMPTY};
};

// Bytes 0-1 of the header are ignored; 6.0 and 5.0 are read, everything else is not ours.
TEST_F(SettingsFile, HeaderRules) {
    // The header with two zero bytes is given an explicit length of 9, since a plain literal would
    // end at its first zero.
    struct Case {
        std::string file;
        bool read;
        std::int16_t duplicate;
    } cases[] = {
        {settings_file("\xFF\xFFZEP 6.0", 1, true), true, 1},
        {settings_file("xyZEP 6.0", 1, true), true, 1},
        {settings_file(std::string("\0\0ZEP 6.0", 9), 1, true), true, 1},
        {settings_file("\xFF\xFFZEP 5.0", 0, false), true, 0},
        {settings_file("\xFF\xFFZEP 5.0", 1, true), true, 0},  // a 5.0 file has no duplicate
        {settings_file("\xFF\xFFZEP 7.0", 1, true), false, 0},
        {settings_file("\xFF\xFFzep 6.0", 1, true), false, 0},
        {"", false, 0},
        {"\xFF\xFFZEP", false, 0},
    };
    for (const Case& c : cases) {
        // Without this reset, the values read for one case would still be there when a later file
        // is refused.
        settings = Settings{};
        dir.write("ZEP.ini", c.file);
        load_settings();
        if (c.read) {
            EXPECT_EQ(settings.month_break, 1);
            EXPECT_EQ(settings.drive, dos::Drive::B);
            EXPECT_EQ(settings.manual_feed, 1);
            EXPECT_EQ(settings.pitch, 1);
            EXPECT_EQ(settings.discount_default, 25.0);
            EXPECT_EQ(settings.duplicate, c.duplicate);
        } else {
            EXPECT_TRUE(at_defaults()) << "file of " << c.file.size() << " bytes";
        }
    }
    std::filesystem::remove(dir.file("ZEP.ini"));
    settings = Settings{};
    load_settings();
    EXPECT_TRUE(at_defaults()) << "no file";
}

// A file cut short gives only the fields it holds whole.
TEST_F(SettingsFile, ShortFileKeepsTheRest) {
    // Keeps 16 bytes: the header, three whole 2-byte fields and one byte of the pitch. Half a
    // field must not count, so the pitch stays 0 although the file was built with 1.
    dir.write("ZEP.ini", settings_file("\xFF\xFFZEP 6.0", 1, true).substr(0, 9 + 7));
    load_settings();
    EXPECT_EQ(settings.month_break, 1);
    EXPECT_EQ(settings.drive, dos::Drive::B);
    EXPECT_EQ(settings.manual_feed, 1);
    EXPECT_EQ(settings.pitch, 0);
    EXPECT_EQ(settings.discount_default, 30.0);
}

// The file numbers the drive 1 (A:) and 2 (B:); any other number is a damaged file, whose drive is
// A: with the start-up note. What is read is written back as the same number.
TEST_F(SettingsFile, DriveNumbers) {
    struct Case {
        std::int16_t number;
        dos::Drive drive;
        bool taken;
    } cases[] = {{1, dos::Drive::A, false}, {2, dos::Drive::B, false}, {0, dos::Drive::A, true},
                 {3, dos::Drive::A, true}, {-1, dos::Drive::A, true}};
    for (const Case& c : cases) {
        settings = Settings{};
        // Starts from B, so that finding A afterwards proves that the load set it.
        settings.drive = dos::Drive::B;
        settings_defaults_taken = 0;
        std::string file = settings_file("\xFF\xFFZEP 6.0", 0, true);
        // The leading :: picks the program's file structure; the unqualified name would mean the
        // fixture of this test.
        file.replace(offsetof(::SettingsFile, drive), 2, bytes(c.number));
        dir.write("ZEP.ini", file);
        load_settings();
        EXPECT_EQ(settings.drive, c.drive) << c.number;
        EXPECT_EQ(settings_defaults_taken != 0, c.taken) << c.number;
        if (!c.taken) {
            EXPECT_EQ(std::int16_t{settings_file_of(settings).drive}, c.number);  // a packed field, by value
        }
    }
}

TEST_F(SettingsFile, SaveWritesVersion6) {
    dir.write("ZEP.ini", settings_file("\xFF\xFFZEP 5.0", 0, false));
    load_settings();
    EXPECT_EQ(settings.duplicate, 0);
    ASSERT_TRUE(save_settings());
    std::string file = dir.read("ZEP.ini");
    EXPECT_EQ(file.size(), 27u);
    // The 25-byte file of version 5.0 comes back as 27 bytes, with the new header and a duplicate
    // of 0 added.
    EXPECT_EQ(file, settings_file("\xFF\xFFZEP 6.0", 0, true));

    settings.duplicate = 1;
    settings.discount_default = 12.5;
    ASSERT_TRUE(save_settings());
    settings = Settings{};
    load_settings();
    EXPECT_EQ(settings.duplicate, 1);
    EXPECT_EQ(settings.discount_default, 12.5);
}

// A write that fails half way leaves the old file; the settings in memory stay.
TEST_F(SettingsFile, FailedSaveKeepsTheOldFile) {
    const std::string old = settings_file("\xFF\xFFZEP 5.0", 0, false);
    dir.write("ZEP.ini", old);
    settings.pitch = 1;
    headless::Session session;
    int shown = 0;
    // Queued before the save, because the message appears while save_settings is still running and
    // needs the Enter to go away.
    session.check([&] { shown += test_support::screen_shows("Plattenkapazität ist erschöpft!"); })
        .key("Enter");
    bool saved = true;
    test_support::settle(session).run([&] {
        gfx::init_graph();
        dos::inject_write_failure_after(12);
        saved = save_settings();
        // Ends the injected failure straight after the save, so that it does not reach later
        // writes.
        dos::inject_write_failure_after(-1);
        return 0;
    });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read("ZEP.ini"), old);
    EXPECT_EQ(settings.pitch, 1);
    // One entry means that only ZEP.ini is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no temporary file is left behind";
}

}  // namespace
