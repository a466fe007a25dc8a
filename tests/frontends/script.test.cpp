// The script language of zep-headless: what each line does, and which lines are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontends/headless/session.h"
#include "tests/frontends/recorder.h"
#include "tests/support/program_dir.h"

namespace {

using frontend_test::Recorder;
using headless::Session;

// Loads a script from a file, runs it against a Recorder and compares the keys and mouse states
// the program polled with the script's lines, in order. The Recorder loops forever, so the run
// returns only because the session ends it once the script is done.
TEST(HeadlessScript, EveryCommandReachesTheProgram) {
    test_support::ProgramDir dir{test_support::EMPTY};
    dir.write("s.txt",
              "# a comment\r\n"
              "\n"
              "   key   shift+tab\r\n"
              "key Ctrl+PgUp\n"
              "type  Mü x\n"  // one separator; the rest is typed, blanks included
              "click 1 2\n"
              "press 639 479 right\n"
              "move 3 4\n"
              "release\n"
              "shot out.png\n"
              "text out.txt\n");
    Session s;
    ASSERT_TRUE(s.load_script(dir.file("s.txt"))) << s.script_error();
    Recorder rec;
    EXPECT_EQ(s.run([&] { return rec(); }), 0);

    std::vector<std::pair<int, int>> keys;
    for (const auto& k : rec.keys()) keys.emplace_back(k.character, k.scan);
    // "type" drops one blank after the word and types the rest, so the second blank arrives as a
    // key before M. The ü arrives as its code page 437 byte, 0x81.
    std::vector<std::pair<int, int>> want_keys = {
        {0, 0x0F}, {0, 0x84}, {' ', 0x39}, {'M', 0x32}, {0x81, 0x1A}, {' ', 0x39}, {'x', 0x2D}};
    EXPECT_EQ(keys, want_keys);

    std::vector<std::tuple<int, int, int>> mouse;
    for (const auto& e : rec.seen)
        if (e.character < 0) mouse.emplace_back(e.buttons, e.x, e.y);
    // The first entry is the state before any command, recorded because the Recorder starts from
    // -1. A click gives two states, down and up; "move" keeps the right button (2) held until
    // "release".
    std::vector<std::tuple<int, int, int>> want_mouse = {
        {0, 320, 240}, {1, 1, 2}, {0, 1, 2}, {2, 639, 479}, {2, 3, 4}, {0, 3, 4}};
    EXPECT_EQ(mouse, want_mouse);
    EXPECT_TRUE(dir.exists("out.png"));
    EXPECT_TRUE(dir.exists("out.txt"));
    EXPECT_TRUE(s.step_errors().empty());
}

TEST(HeadlessScript, BadLinesAreRefusedWithAReason) {
    // Covers missing, surplus and malformed arguments, unknown names, a character outside code
    // page 437, and coordinates just past 0..639 and 0..479.
    const char* bad[] = {
        "key",          "key Nope",        "key Enter Esc",  "key Alt+1",    "type",
        "type €",       "click 10",        "click 10 20 middle", "click 640 0", "click 0 480",
        "click -1 5",   "click x 5",       "click 1.5 5",    "press 1 2 3 4", "release now",
        "move 1",       "move 1 2 left",   "shot",           "text   ",      "jump 1 2",
    };
    for (const char* line : bad) {
        // A new session for each line, so that the error and the step count can only come from
        // that line.
        Session s;
        EXPECT_FALSE(s.script_line(line)) << line;
        EXPECT_FALSE(s.script_error().empty()) << line;
        EXPECT_EQ(s.steps_left(), 0u) << line;
    }
}

TEST(HeadlessScript, ABadLineIsReportedWithItsNumberAndLoadsNothing) {
    test_support::ProgramDir dir{test_support::EMPTY};
    dir.write("s.txt", "key Enter\n# fine\ntype abc\nclick 1 2 3\nkey Esc\n");
    Session s;
    EXPECT_FALSE(s.load_script(dir.file("s.txt")));
    EXPECT_NE(s.script_error().find("s.txt:4:"), std::string::npos) << s.script_error();
    // The valid lines before the bad one, "key Enter" and "type abc", must not stay queued either.
    EXPECT_EQ(s.steps_left(), 0u);
    EXPECT_FALSE(s.load_script(dir.file("missing.txt")));
}

TEST(HeadlessScript, UnwritableShotIsReportedNotFatal) {
    Session s;
    s.shot("/nonexistent-dir/x.png").text("/nonexistent-dir/x.txt").key("Enter");
    Recorder rec;
    EXPECT_EQ(s.run([&] { return rec(); }), 0);
    EXPECT_EQ(s.step_errors().size(), 2u);
    // The key comes after both failed writes, so its arrival shows that the run went on.
    EXPECT_EQ(rec.keys().size(), 1u);
}

}  // namespace
