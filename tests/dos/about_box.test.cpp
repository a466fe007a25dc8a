// The about box: what closes it, what does not, and the screen and state it leaves.
#include "dos/about_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "tests/support/program_dir.h"
#include "tests/ui/window_screen.h"
#include "ui/text.h"

namespace {

struct AboutRun {
    bool returned = false;
    std::vector<std::uint8_t> before, after;
    std::vector<std::string> grid;
    std::int16_t colours[2] = {}, shown_before = 0, shown_after = 0;
};

// Shows the box; the grid is read when it first waits, then the inputs follow.
AboutRun run_about(const std::function<void(headless::Session&)>& inputs) {
    test_support::ProgramDir dir({"Button.img"});
    headless::Session s;
    AboutRun r;
    s.check([&] { r.grid = s.text_grid(); });
    inputs(s);
    window_test::let_program_finish(s);
    s.run([&] {
        window_test::start_screen();
        text_colour = 9;
        background_colour = 7;
        r.before = window_test::pixels();
        r.shown_before = pointer_show_count;
        show_about_box();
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
    EXPECT_NE(r.grid[12].find("Ausgabe für Linux"), std::string::npos) << r.grid[12];
    EXPECT_NE(r.grid[17].find("Softwaredesign"), std::string::npos) << r.grid[17];
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(window_test::differences(r.before, r.after), 0);
    EXPECT_EQ(r.colours[0], 9);
    EXPECT_EQ(r.colours[1], 7);
    EXPECT_EQ(r.shown_after, r.shown_before) << "the pointer is shown again on the main screen";
}

TEST(AboutBox, WhatClosesItAndWhatDoesNot) {
    struct Case {
        const char* name;
        std::function<void(headless::Session&)> inputs;
        bool closes;
    };
    const Case cases[] = {
        {"Enter", [](headless::Session& s) { s.key("Enter"); }, true},
        {"Esc", [](headless::Session& s) { s.key("Esc"); }, true},
        {"F10", [](headless::Session& s) { s.key("F10"); }, true},
        {"bottom-right pixel", [](headless::Session& s) { s.click(354, 353); }, true},
        {"a letter", [](headless::Session& s) { s.type("a"); }, false},
        {"left of the button", [](headless::Session& s) { s.click(268, 332); }, false},
        {"above the button", [](headless::Session& s) { s.click(269, 331); }, false},
        {"below the button", [](headless::Session& s) { s.click(300, 354); }, false},
        {"right button", [](headless::Session& s) { s.click(300, 340, headless::Button::Right); }, false},
    };
    for (const Case& c : cases) {
        const AboutRun r = run_about(c.inputs);
        EXPECT_EQ(r.returned, c.closes) << c.name;
        if (r.returned) {
            EXPECT_EQ(window_test::differences(r.before, r.after), 0) << c.name;
        }
    }
}

}  // namespace
