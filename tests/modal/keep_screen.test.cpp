// The guard puts back the variables it was given and what its flags name, on every way out of
// its scope, and leaves the rest of the graphics state as the scope left it.
#include "modal/keep_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

// Gives the graphics state one set of values, builds a guard, changes everything inside its scope
// and compares afterwards. set_state derives a whole state from one number, and state() takes the
// snapshot to compare with. One test goes through the flags singly and together, the other leaves
// the scope by an exception.
void set_state(int v) {
    gfx::set_viewport(v, v, v + 100, v + 50);
    gfx::set_text_window(v / 10 + 1, v / 10 + 1, v / 10 + 5, v / 10 + 20);
    gfx::set_colour(v % 16);
    gfx::set_fill_colour((v + 1) % 16);
}

struct State {
    gfx::Viewport viewport;
    gfx::TextWindow window;
    int colour, fill;
};
State state() { return {gfx::get_viewport(), gfx::get_text_window(), gfx::get_colour(), gfx::get_fill_colour()}; }

TEST(KeepScreen, PutsBackWhatItsFlagsName) {
    struct Case {
        unsigned what;
        bool viewport, window, colour, fill;
    };
    for (const Case c : {Case{0, false, false, false, false}, Case{modal::KEEP_VIEWPORT, true, false, false, false},
                         Case{modal::KEEP_TEXT_WINDOW, false, true, false, false},
                         Case{modal::KEEP_DRAWING_COLOUR, false, false, true, false},
                         Case{modal::KEEP_FILL_COLOUR, false, false, false, true},
                         Case{modal::KEEP_VIEWPORT | modal::KEEP_TEXT_WINDOW | modal::KEEP_DRAWING_COLOURS, true, true,
                              true, true}}) {
        // 20 and the later 41 differ in every value compared below, so a restored field cannot be
        // mistaken for an untouched one.
        set_state(20);
        const State before = state();
        std::int16_t text = 15, background = 3;
        int wide = 7;
        {
            // The guard needs a name: an unnamed temporary would be destroyed at the end of this
            // statement, before the changes it has to undo.
            modal::KeepScreen keep{c.what, text, background, wide};
            set_state(41);
            text = 0;
            background = 4;
            wide = -1;
        }
        const State after = state();
        // The variables come back whatever the flags say, even with 0.
        EXPECT_EQ(text, 15);
        EXPECT_EQ(background, 3);
        EXPECT_EQ(wide, 7);
        // The plain numbers are what set_state(41) leaves: bottom 41 + 50 = 91, first row 41 / 10
        // + 1 = 5, last column 4 + 20 = 24, colour 41 % 16 = 9, fill 42 % 16 = 10.
        EXPECT_EQ(after.viewport.left, c.viewport ? before.viewport.left : 41) << c.what;
        EXPECT_EQ(after.viewport.bottom, c.viewport ? before.viewport.bottom : 91) << c.what;
        EXPECT_EQ(after.window.first_row, c.window ? before.window.first_row : 5) << c.what;
        EXPECT_EQ(after.window.last_column, c.window ? before.window.last_column : 24) << c.what;
        EXPECT_EQ(after.colour, c.colour ? before.colour : 9) << c.what;
        EXPECT_EQ(after.fill, c.fill ? before.fill : 10) << c.what;
    }
}

TEST(KeepScreen, PutsBackWhenTheScopeIsLeftByAnException) {
    set_state(10);
    bool flag = false;
    try {
        modal::KeepScreen keep{modal::KEEP_VIEWPORT, flag};
        flag = true;
        set_state(60);
        // Unwinding destroys the guard before the handler is entered, so flag and viewport are
        // already back when the checks run.
        throw std::runtime_error("the program ends");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag);
    EXPECT_EQ(gfx::get_viewport().left, 10);
}

}  // namespace
