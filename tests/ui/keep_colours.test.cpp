// The guard puts back the colour variables and what its flags name, on every way out of its
// scope, and leaves the rest of the graphics state as the scope left it.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "platform/graphics/graphics.h"

namespace {

// Derives the state from one number, and 20 and 41 differ in each value. 41 gives the viewport
// (41, 41)-(141, 91), text rows 5 to 9, text columns 5 to 24, colour 9 and fill colour 10; 20
// gives colour 4 and fill colour 5.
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

// The colour variables have no field in the cases because they come back even with flags 0.
TEST(KeepColours, PutsBackWhatItsFlagsName) {
    struct Case {
        unsigned what;
        bool viewport, window, colour, fill;
    };
    for (const Case c : {Case{0, false, false, false, false}, Case{KEEP_VIEWPORT, true, false, false, false},
                         Case{KEEP_TEXT_WINDOW, false, true, false, false},
                         Case{KEEP_DRAWING_COLOUR, false, false, true, false},
                         Case{KEEP_FILL_COLOUR, false, false, false, true},
                         Case{KEEP_VIEWPORT | KEEP_TEXT_WINDOW | KEEP_DRAWING_COLOURS, true, true,
                              true, true}}) {
        set_state(20);
        const State before = state();
        text_colour = 15;
        background_colour = 3;
        {
            // Has to be a named object in an inner block: its destructor runs at the closing
            // brace, before state() is read again.
            KeepColours keep{c.what};
            set_state(41);
            text_colour = 0;
            background_colour = 4;
        }
        const State after = state();
        EXPECT_EQ(text_colour, 15);
        EXPECT_EQ(background_colour, 3);
        // Where the flag is absent, the value from set_state(41) has to survive, such as 91 for
        // the bottom edge; a guard that put back too much would fail here.
        EXPECT_EQ(after.viewport.left, c.viewport ? before.viewport.left : 41) << c.what;
        EXPECT_EQ(after.viewport.bottom, c.viewport ? before.viewport.bottom : 91) << c.what;
        EXPECT_EQ(after.window.first_row, c.window ? before.window.first_row : 5) << c.what;
        EXPECT_EQ(after.window.last_column, c.window ? before.window.last_column : 24) << c.what;
        EXPECT_EQ(after.colour, c.colour ? before.colour : 9) << c.what;
        EXPECT_EQ(after.fill, c.fill ? before.fill : 10) << c.what;
    }
}

TEST(KeepColours, PutsBackWhenTheScopeIsLeftByAnException) {
    set_state(10);
    text_colour = 15;
    try {
        KeepColours keep{KEEP_VIEWPORT};
        text_colour = 2;
        set_state(60);
        // Unwinding destroys keep before the handler is entered, so the values read below are
        // those put back: 15 and not 2, 10 and not 60.
        throw std::runtime_error("the program ends");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(text_colour, 15);
    EXPECT_EQ(gfx::get_viewport().left, 10);
}

}  // namespace
