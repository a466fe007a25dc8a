// The screen of a window test: graphics, mouse, expanded memory, palette and button pictures as
// the program has them after start-up, over a busy background, so that a restore that misses
// or shifts a single pixel shows.
#pragma once

#include <cstdint>
#include <vector>

#include "ems/ems_buffer.h"
#include "frontends/headless/session.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/palette.h"

namespace window_test {

inline void paint_background() {
    for (int y = 0; y < screen::HEIGHT; ++y)
        for (int x = 0; x < screen::WIDTH; ++x)
            screen::at(x, y) = std::uint8_t(((x * 31) ^ (y * 17) ^ (x * y >> 3)) & 15);
    screen::touch();
}

inline void start_screen() {
    ems_setup();
    gfx::init_graph();
    mouse_init();
    load_button_images();
    set_main_palette();
    paint_background();
    show_pointer();
}

inline std::vector<std::uint8_t> pixels() {
    const auto& p = screen::get().pixels;
    return std::vector<std::uint8_t>(p.begin(), p.end());
}

// The harness ends a run as soon as the program asks for input with the steps used up; a
// window that waits for the button's release after its last key needs one more event to return.
inline void let_program_finish(headless::Session& s) { s.move(0, 0); }

// Number of pixels that differ between two frames.
inline long differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace window_test
