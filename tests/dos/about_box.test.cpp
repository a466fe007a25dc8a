// The about box: what closes it, what does not, and the screen and state it leaves.
#include "dos/about_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "tests/support/program_dir.h"
#include "tests/ui/window_screen.h"
#include "ui/text.h"

namespace {

// Drives the box in a headless session and compares the state around the call. run_about queues a
// screen reading and the case's inputs, then runs a small program that notes pixels, colours and
// pointer count, calls show_about_box and notes them again. The results travel back in an
// AboutRun, whose returned flag stays false when the call never comes back. One test examines the
// text and the restored state in detail; the parameterised one runs the same path for a series of
// keys and clicks.
struct AboutRun {
    bool returned = false;
    std::vector<std::uint8_t> before, after;
    std::vector<std::string> grid;
    std::int16_t colours[2] = {}, shown_before = 0, shown_after = 0;
};

// Shows the box; the grid is read when it first waits, then the inputs follow.
AboutRun run_about(const std::function<void(headless::Session&)>& inputs) {
    // Declared before the session, so it is destroyed after it and the directory outlives the run.
    test_support::ProgramDir dir({"Button.img"});
    headless::Session s;
    AboutRun r;
    // Queued ahead of the inputs: a closing key handled first would leave no box to read.
    s.check([&] { r.grid = s.text_grid(); });
    inputs(s);
    window_test::let_program_finish(s);
    s.run([&] {
        window_test::start_screen();
        // Arbitrary but distinct values that the first test expects back; change them in both
        // places.
        text_colour = 9;
        background_colour = 7;
        r.before = window_test::pixels();
        r.shown_before = pointer_show_count;
        show_about_box();
        // Reached only if the box closes. Otherwise after stays empty and the later fields keep
        // their zeros.
        r.returned = true;
        r.after = window_test::pixels();
        r.colours[0] = text_colour, r.colours[1] = background_colour;
        r.shown_after = pointer_show_count;
        return 0;
    });
    return r;
}

TEST(AboutBox, ShowsItsLinesAndClosesOnTheButtonsTopLeftPixel) {
    const AboutRun r = run_about([](headless::Session& s) { s.click(269, 332); });
    ASSERT_EQ(r.grid.size(), 30u);
    EXPECT_EQ(r.grid[8].substr(20, 38), std::string(10, ' ') + "Produktinformation" + std::string(10, ' '));
    EXPECT_EQ(r.grid[10].substr(21, 29), "ZEP Version 6.0 vom 10.9.1994");
    // Our lines: the years and this edition, where manual and source are, the design credit;
    // continuation lines indented by 16 blanks, and no line reaching into the frame.
    auto cells = [&](int n) {  // the UTF-8 characters of the row of line n, one per cell
        const std::string& row = r.grid[std::size_t(9 + n)];
        std::vector<std::string> out;
        for (std::size_t i = 0; i < row.size();) {
            const unsigned char c = static_cast<unsigned char>(row[i]);
            // The lead byte gives the length: 0xC3, which starts "ü", is below 0xE0, so 2 bytes.
            // Plain byte offsets would shift every column behind such a character.
            const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            out.push_back(row.substr(i, length));
            i += length;
        }
        return out;
    };
    // Columns 21 to 57, the 37 cells inside the frame; column 58 is the frame itself.
    auto line = [&](int n) {
        std::string text;
        for (int c = 21; c < 58; ++c) text += cells(n)[std::size_t(c)];
        return text;
    };
    // The years end with the release's, whenever the build ran.
    EXPECT_NE(line(3).find("1994-" ZEP_RELEASE_YEAR " "), std::string::npos) << line(3);
    EXPECT_NE(line(3).find("Linux"), std::string::npos) << line(3);
    // The phrase may stand on either line.
    EXPECT_NE((line(4) + line(5)).find("HANDBUCH im"), std::string::npos);
    EXPECT_NE(line(5).find("Programmverzeichnis"), std::string::npos) << line(5);
    EXPECT_NE(line(6).find("Quelltext"), std::string::npos) << line(6);
    EXPECT_EQ(line(8).substr(0, 27), "Softwaredesign: ZEP-Projekt");
    for (int n : {4, 5, 6, 9, 10}) {
        EXPECT_EQ(line(n).substr(0, 16), std::string(16, ' ')) << line(n);
        EXPECT_NE(line(n)[16], ' ') << line(n);
    }
    for (int n : {2, 7}) EXPECT_EQ(line(n), std::string(37, ' ')) << "line " << n << " is empty";
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(cells(n)[58], cells(2)[58]) << "line " << n << " reaches the frame";
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(window_test::differences(r.before, r.after), 0);
    EXPECT_EQ(r.colours[0], 9);
    EXPECT_EQ(r.colours[1], 7);
    EXPECT_EQ(r.shown_after, r.shown_before) << "the pointer is shown again on the main screen";
}

// One program run per case: each runs in its own process.
struct CloseCase {
    // Also becomes the test name's suffix, so it must be unique and without blanks or punctuation.
    const char* name;
    std::function<void(headless::Session&)> inputs;
    bool closes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in CloseCase's namespace;
// failures then show the name.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class AboutBoxInput : public ::testing::TestWithParam<CloseCase> {};

TEST_P(AboutBoxInput, ClosesOnlyOnItsKeysAndItsButton) {
    const CloseCase& c = GetParam();
    const AboutRun r = run_about(c.inputs);
    EXPECT_EQ(r.returned, c.closes);
    // With the box still open there is no second snapshot to compare.
    if (r.returned) {
        EXPECT_EQ(window_test::differences(r.before, r.after), 0);
        EXPECT_EQ(r.shown_after, r.shown_before);
    }
}

// The clicks probe the button's edges: 269,332 closes while 268,332 and 269,331 do not; 354,353
// closes while row 354 does not. The right-button click lies inside that area, so only the mouse
// button decides.
INSTANTIATE_TEST_SUITE_P(
    WhatClosesItAndWhatDoesNot, AboutBoxInput,
    ::testing::Values(
        CloseCase{"Enter", [](headless::Session& s) { s.key("Enter"); }, true},
        CloseCase{"Esc", [](headless::Session& s) { s.key("Esc"); }, true},
        CloseCase{"F10", [](headless::Session& s) { s.key("F10"); }, true},
        CloseCase{"BottomRightPixel", [](headless::Session& s) { s.click(354, 353); }, true},
        CloseCase{"ALetter", [](headless::Session& s) { s.type("a"); }, false},
        CloseCase{"LeftOfTheButton", [](headless::Session& s) { s.click(268, 332); }, false},
        CloseCase{"AboveTheButton", [](headless::Session& s) { s.click(269, 331); }, false},
        CloseCase{"BelowTheButton", [](headless::Session& s) { s.click(300, 354); }, false},
        CloseCase{"RightButton", [](headless::Session& s) { s.click(300, 340, headless::Button::Right); }, false}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

}  // namespace
