/*
 * Runs small programs in a headless session that end in fatal_error, and looks at the box drawn,
 * the input that closes it and the exit status. The script steps, checks among them, are queued
 * before run and play in that order as the program asks for input. Checks copy the picture or text
 * rows into locals, so that the assertions after run can still examine the box. The hook in
 * fatal_links outlives a session, so the test that sets it has to put it back.
 */
#include "platform/platform_test_seam.h"
#include "ui/fatal_error.h"

#include <gtest/gtest.h>

#include "ems/ems_buffer.h"
#include "frontends/headless/session.h"
#include "platform/bios/keyboard.h"
#include "platform/ems/ems.h"
#include "platform/graphics/graphics.h"
#include "platform/mouse/mouse.h"
#include "tests/support/program_dir.h"
#include "ui/input.h"
#include "ui/palette.h"
#include "ui/text.h"

namespace {

// A program that has the screen up in black and then runs out of memory.
int program_failing_with(int column, int row, int kind) {
    ems_setup();
    gfx::init_graph();
    mouse_init();
    set_black_palette();
    show_pointer();
    // No return statement follows, so this call has to end the program itself; the 255 that run
    // reports comes from there.
    fatal_error(column, row, kind);
}

TEST(FatalError, MemoryBoxCoversItsRectangleAndEndsWith255) {
    test_support::ProgramDir dir(test_support::EMPTY);
    headless::Session s;
    std::vector<std::uint8_t> frame;
    std::vector<std::string> grid;
    s.check([&] {
        frame = s.frame();
        grid = s.text_grid();
    });
    s.key("Enter");
    // Reached only if the program asks for input again after Enter; a box that ends the program
    // leaves this step unplayed.
    s.check([] { ADD_FAILURE() << "the box must end the program"; });
    EXPECT_EQ(s.run([] { return program_failing_with(15, 15, FATAL_MEMORY); }), 255);
    ASSERT_FALSE(frame.empty());
    auto px = [&](int x, int y) { return frame[std::size_t(y) * 640 + std::size_t(x)]; };
    // The box at column 15, row 15 starts at pixel (8 * 15, 16 * 15) = (120, 240), so x = 119 is
    // the first pixel to its left.
    EXPECT_EQ(px(124, 244), 15) << "outline at (4, 4) of the box";
    EXPECT_EQ(px(130, 250), 4) << "red inside";
    EXPECT_EQ(px(119, 250), 0) << "nothing left of the box";
    EXPECT_NE(grid[17].find("Speicherkapazität ist erschöpft!"), std::string::npos) << grid[17];
    EXPECT_NE(grid[20].find("ZEP.EXE wird beendet!"), std::string::npos) << grid[20];
    EXPECT_EQ(bios::keys_queued(), 0u) << "the closing key is consumed";
    EXPECT_EQ(ems::free_pages(), 64) << "expanded memory is given back";
}

// A button still held from the click that led to the error does not close the box: it waits
// for the release, shows the pointer, and only a new press or a key ends the program.
TEST(FatalError, TheButtonHeldWhenTheBoxOpensDoesNotCloseIt) {
    test_support::ProgramDir dir(test_support::EMPTY);
    headless::Session s;
    bool box_shown = false, pointer_shown = false;
    s.click(300, 300).check([&] {
        box_shown = s.text_row(9).find("Interner Fehler!") != std::string::npos;
        pointer_shown = mouse::pointer_visible();
    });
    s.key("Esc");
    // The body has no return statement, so without the explicit int the lambda's return type would
    // be void.
    EXPECT_EQ(s.run([]() -> int {
        gfx::init_graph();
        mouse_init();
        show_pointer();
        // Spins until the press has been seen, so that fatal_error starts with the button down.
        while (!mouse_button_down()) {
        }
        fatal_error(20, 7, FATAL_INTERNAL);
    }), 255);
    EXPECT_TRUE(box_shown);
    EXPECT_TRUE(pointer_shown);
    EXPECT_EQ(s.steps_left(), 0u) << "the box waited for the key";
    EXPECT_EQ(bios::keys_queued(), 0u);
}

TEST(FatalError, InternalErrorAndUnknownKinds) {
    {
        test_support::ProgramDir dir(test_support::EMPTY);
        headless::Session s;
        std::vector<std::string> grid;
        s.check([&] { grid = s.text_grid(); });
        s.click(300, 300);
        EXPECT_EQ(s.run([] { return program_failing_with(20, 7, FATAL_INTERNAL); }), 255);
        EXPECT_NE(grid[9].find("Interner Fehler!"), std::string::npos) << grid[9];
    }
    {
        test_support::ProgramDir dir(test_support::EMPTY);
        headless::Session s;
        std::vector<std::uint8_t> frame;
        s.check([&] { frame = s.frame(); });
        s.key("Esc");
        EXPECT_EQ(s.run([] { return program_failing_with(10, 10, 1); }), 255);
        // 640 * 480 = 307200 means that no pixel differs from 0; a check that did not run would
        // leave the frame empty and count 0.
        EXPECT_EQ(std::count(frame.begin(), frame.end(), 0), 640 * 480) << "kind 1 shows nothing";
    }
}

// A block kept before the end is named in two more rows between the reason and the end.
TEST(FatalError, AKeptBlockIsNamedBetweenTheLines) {
    // With the two extra rows the memory box starts at 240 and is 144 pixels high, which puts the
    // bottom edge at 380; the internal box gives 112 + 128 - 4 = 236.
    struct Case {
        int column, row, kind;
        int bottom;  // pixel row of the outline's bottom edge
    } cases[] = {{15, 15, FATAL_MEMORY, 240 + 144 - 4}, {20, 7, FATAL_INTERNAL, 112 + 128 - 4}};
    for (const Case& c : cases) {
        test_support::ProgramDir dir(test_support::EMPTY);
        headless::Session s;
        std::vector<std::string> grid;
        std::vector<std::uint8_t> frame;
        s.check([&] {
            grid = s.text_grid();
            frame = s.frame();
        });
        s.key("Enter");
        fatal_links.rescue = [] { return "U12_95_9.RET"; };
        const int status = s.run([&] { return program_failing_with(c.column, c.row, c.kind); });
        // Put back before the assertions, since a failing ASSERT leaves the test at once and later
        // tests would find the block name still set. The cast makes the lambda return const char*
        // instead of std::nullptr_t.
        fatal_links.rescue = [] { return static_cast<const char*>(nullptr); };
        EXPECT_EQ(status, 255);
        ASSERT_FALSE(grid.empty());
        EXPECT_NE(grid[std::size_t(c.row + 4)].find("Block gesichert in"), std::string::npos) << grid[std::size_t(c.row + 4)];
        EXPECT_NE(grid[std::size_t(c.row + 5)].find("U12_95_9.RET"), std::string::npos) << grid[std::size_t(c.row + 5)];
        EXPECT_NE(grid[std::size_t(c.row + 7)].find("ZEP.EXE wird beendet!"), std::string::npos) << grid[std::size_t(c.row + 7)];
        EXPECT_EQ(frame[std::size_t(c.bottom) * 640 + std::size_t(8 * c.column + 10)], 15) << "the outline below them";
    }
}

}  // namespace
