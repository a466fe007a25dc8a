// The dialog frame, the pressed look of the main screen's buttons and the check box.
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/session.h"
#include "platform/bios/keyboard.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "tests/support/program_dir.h"
#include "tests/ui/window_screen.h"
#include "ui/text.h"

namespace {

using headless::Session;

// open_dialog(19, 8, 40, ..., 15) covers (152, 122)-(472, 368) and no pixel beyond; closing it
// puts every pixel back and the screen into its main state.
void open_and_close(bool ems) {
    // Declared before the Session, so it is destroyed after it: the program's directory outlasts
    // the running program.
    test_support::ProgramDir dir({"Button.img"});
    headless::Options options;
    options.ems = ems;
    Session s(options);
    // The lambda stores what it sees in these variables and the expectations run after the session
    // has returned. The -1 and empty starting values keep a run that never got there from passing
    // unnoticed.
    std::vector<std::uint8_t> before, open, after;
    gfx::Viewport viewport{}, closed_viewport{};
    gfx::TextWindow window{}, closed_window{};
    PixelRect rect{}, closed_rect{};
    int colour = -1;
    std::int16_t colours[2] = {}, shown_open = -1, shown_before = -1, shown_after = -1;
    std::vector<std::string> grid;
    s.run([&] {
        window_test::start_screen();
        before = window_test::pixels();
        shown_before = pointer_show_count;
        background_colour = 3;
        text_colour = 15;
        // In cells of 8 by 16 pixels, column 19 starts at x = 152 and row 8 at y = 128; 40 columns
        // and 15 rows further on lie 472 and 368. The frame begins 6 pixels above the viewport, at
        // 122.
        open_dialog(19, 8, 40, "Produktinformation"_cp, 15);
        open = window_test::pixels();
        viewport = gfx::get_viewport();
        window = gfx::get_text_window();
        rect = dialog_rect;
        colour = gfx::get_colour();
        colours[0] = text_colour, colours[1] = background_colour;
        shown_open = pointer_show_count;
        grid = headless::read_text_grid();
        // Opening left pointer_show_count one lower. This call and close_dialog together have to
        // bring it back to shown_before.
        show_pointer();
        close_dialog();
        after = window_test::pixels();
        closed_viewport = gfx::get_viewport();
        closed_window = gfx::get_text_window();
        closed_rect = dialog_rect;
        shown_after = pointer_show_count;
        return 0;
    });
    // An empty picture would make the indexing below read out of bounds, so the function ends
    // here.
    ASSERT_FALSE(open.empty());
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::size_t i = std::size_t(y) * 640 + std::size_t(x);
            // Both ends belong to the frame, which makes it 321 pixels wide and 247 high.
            const bool inside = x >= 152 && x <= 472 && y >= 122 && y <= 368;
            if (!inside) {
                ASSERT_EQ(open[i], before[i]) << "drawn outside the frame at " << x << "," << y;
            }
        }
    EXPECT_EQ(open[122 * 640 + 152], 8) << "the outer outline";
    EXPECT_EQ(open[368 * 640 + 472], 8);
    EXPECT_EQ(open[124 * 640 + 300], 15) << "white top";
    EXPECT_EQ(open[200 * 640 + 300], 3) << "cleared in the background colour";
    EXPECT_EQ(viewport.left, 152);
    EXPECT_EQ(viewport.top, 128);
    EXPECT_EQ(viewport.right, 472);
    EXPECT_EQ(viewport.bottom, 368);
    EXPECT_EQ(rect.left, 152);
    EXPECT_EQ(rect.top, 128);
    EXPECT_EQ(rect.right, 472);
    EXPECT_EQ(rect.bottom, 368);
    // The text window counts from 1, so the dialog's cells are columns 20 to 59 and rows 9 to 23.
    // The window stays two columns clear of the left edge and one clear of the right, top and
    // bottom.
    EXPECT_EQ(window.first_row, 10);
    EXPECT_EQ(window.first_column, 22);
    EXPECT_EQ(window.last_row, 22);
    EXPECT_EQ(window.last_column, 58);
    EXPECT_EQ(colour, 15);
    EXPECT_EQ(colours[0], 15);
    EXPECT_EQ(colours[1], 3);
    EXPECT_EQ(shown_open, shown_before - 1) << "the pointer is hidden";
    // 18 characters in 40 columns: 11 blanks before the title (the frame covers the first cell).
    EXPECT_EQ(grid[8].substr(20, 38), std::string(10, ' ') + "Produktinformation" + std::string(10, ' '));

    EXPECT_EQ(window_test::differences(before, after), 0);
    // After closing, the state is compared with the fixed values of the full screen, not with
    // values noted before opening.
    EXPECT_EQ(closed_viewport.left + closed_viewport.top, 0);
    EXPECT_EQ(closed_viewport.right, 639);
    EXPECT_EQ(closed_viewport.bottom, 479);
    EXPECT_EQ(closed_window.first_row, 1);
    EXPECT_EQ(closed_window.first_column, 1);
    EXPECT_EQ(closed_window.last_row, 25);
    EXPECT_EQ(closed_window.last_column, 80);
    EXPECT_EQ(closed_rect.left + closed_rect.top, 0);
    EXPECT_EQ(closed_rect.right, 639);
    EXPECT_EQ(closed_rect.bottom, 479);
    EXPECT_EQ(shown_after, shown_before);
}

TEST(Dialog, OpenAndCloseWithExpandedMemory) { open_and_close(true); }
TEST(Dialog, OpenAndCloseWithoutExpandedMemory) { open_and_close(false); }

// A dialog taller than the printer's keeps more than one 64 kB slot of screen under it; a list
// opened over it in the next slot must not overwrite that, or closing both leaves a stripe of the
// list's frame on the screen.
TEST(Dialog, ATallDialogWithAListOverItPutsBackEveryPixel) {
    for (const bool ems : {true, false}) {
        test_support::ProgramDir dir({"Button.img"});
        headless::Options options;
        options.ems = ems;
        Session s(options);
        std::vector<std::uint8_t> before, after;
        s.run([&] {
            window_test::start_screen();
            before = window_test::pixels();
            background_colour = 7;
            // With a frame measured as in open_and_close, 25 rows give 321 by 407 pixels. In the
            // image layout of four planes that is 41 * 4 * 407 = 66748 bytes plus a header of 4,
            // just over the 65536 of one slot.
            open_dialog(17, 2, 40, "Druckerinstallation"_cp, 25);
            background_colour = 3;
            open_nested_frame(20, 7, 40, "Drucker", 10);
            // Frames close in the reverse order of opening, because the screen under the list
            // includes part of the dialog.
            close_nested_frame();
            close_dialog();
            after = window_test::pixels();
            return 0;
        });
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(window_test::differences(before, after), 0) << (ems ? "with" : "without") << " expanded memory";
    }
}

TEST(Dialog, OnAWhiteDialogTheDrawingColourIsRed) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    int colour = -1;
    s.run([&] {
        window_test::start_screen();
        background_colour = 15;
        open_dialog(10, 5, 30, "Drucker"_cp, 8);
        colour = gfx::get_colour();
        close_dialog();
        return 0;
    });
    // Over background 3 the drawing colour was 15; on a white background that would be invisible.
    EXPECT_EQ(colour, 4);
}

// The button of the main screen is drawn two pixels right and up while it is pressed: chosen
// by key for 65 ms of the BIOS wait, chosen by click until the button is released.
TEST(Dialog, PressedBarButtonByKeyAndByClick) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    std::vector<std::uint8_t> before, pressed, after_key, after_click;
    std::uint64_t key_us = 0;
    // The mouse script is set up before the program runs. The point lies inside the button's
    // rectangle set below, and the picture is taken between press and release, while the button is
    // held.
    s.press(50, 450);
    s.check([&] { pressed = window_test::pixels(); });
    s.release();
    window_test::let_program_finish(s);
    s.run([&] {
        window_test::start_screen();
        bar_buttons[0] = ButtonRect{5, 436, 152, 468};
        before = window_test::pixels();
        const std::uint64_t start = platform::host().now_us();
        press_bar_button(0);  // no button held: the key's way
        key_us = platform::host().now_us() - start;
        after_key = window_test::pixels();
        // Waits for the scripted press, so that the next call finds the mouse button down and
        // takes the click's way.
        while (!mouse_button_down()) {
        }
        press_bar_button(0);
        after_click = window_test::pixels();
        return 0;
    });
    // The lower limit is the full wait; the upper one leaves about 14 ms for drawing.
    EXPECT_GE(key_us, 65535u);
    EXPECT_LT(key_us, 80000u);
    EXPECT_EQ(window_test::differences(before, after_key), 0);
    EXPECT_EQ(window_test::differences(before, after_click), 0);
    ASSERT_FALSE(pressed.empty());
    auto px = [](const std::vector<std::uint8_t>& f, int x, int y) { return f[std::size_t(y) * 640 + std::size_t(x)]; };
    // What was at (40, 450) is expected at (42, 448): x grows by 2 and y shrinks by 2.
    EXPECT_EQ(px(pressed, 40 + 2, 450 - 2), px(before, 40, 450)) << "shifted right and up";
    EXPECT_EQ(px(pressed, 100 + 2, 437 - 2), px(before, 100, 437));
    EXPECT_EQ(px(pressed, 3, 450), 7) << "grey where the button was uncovered";
    EXPECT_EQ(px(pressed, 80, 468), 7);
    EXPECT_EQ(px(pressed, 80, 433), 7);
}

TEST(Dialog, CheckBoxCrossComesAndGoes) {
    test_support::ProgramDir dir({"Button.img"});
    Session s;
    std::vector<std::uint8_t> crossed, empty;
    s.run([&] {
        window_test::start_screen();
        text_colour = 0;
        background_colour = 7;
        gfx::set_fill_colour(7);
        // A grey ground around the box, so that the colour expected inside it does not depend on
        // the start screen.
        gfx::bar(90, 90, 130, 130);
        draw_check_box(100, 100, 1);
        crossed = window_test::pixels();
        // Drawn over the crossed box without clearing first: the call itself has to remove the
        // cross.
        draw_check_box(100, 100, 0);
        empty = window_test::pixels();
        draw_check_box(100, 100, 5);
        return 0;
    });
    auto px = [](const std::vector<std::uint8_t>& f, int x, int y) { return f[std::size_t(y) * 640 + std::size_t(x)]; };
    // The box asked for at (100, 100) has its top edge at y = 101, so its diagonal runs through
    // (105, 106), five pixels in both ways.
    EXPECT_EQ(px(crossed, 105, 106), 0) << "a diagonal";
    EXPECT_EQ(px(crossed, 100, 101), 0);
    EXPECT_EQ(px(crossed, 111, 112), 0);
    // The 10 by 10 pixels inside the outline, including those the cross had covered.
    for (int y = 102; y <= 111; ++y)
        for (int x = 101; x <= 110; ++x) EXPECT_EQ(px(empty, x, y), 7) << x << "," << y;
    // Walks all four edges at once; each is 12 pixels long, from 100 to 111 across and 101 to 112
    // down.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(px(empty, 100 + i, 101), 0);
        EXPECT_EQ(px(empty, 100 + i, 112), 0);
        EXPECT_EQ(px(empty, 100, 101 + i), 0);
        EXPECT_EQ(px(empty, 111, 101 + i), 0);
    }
}

}  // namespace
