#include "dos/critical_error.h"

#include <cstdint>

#include "dos/ems_buffer.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/text.h"

namespace {

struct Colours {
    std::int16_t text, background, hot, label;
};

Colours save_colours() { return {text_colour, background_colour, hot_colour, label_colour}; }

void restore_colours(const Colours& c) {
    text_colour = c.text;
    background_colour = c.background;
    hot_colour = c.hot;
    label_colour = c.label;
}

// Keys and clicks until one of the two answers is given. Only the BIOS keyboard and the mouse
// driver may be used while DOS waits in the failing call.
int wait_for_answer() {
    for (;;) {
        if (bios::key_ready()) {
            int c = bios::read_keystroke() & 0xFF;
            if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
            if (c == 'B') return dos::CRITICAL_ABORT;
            if (c == 'W') return dos::CRITICAL_RETRY;
        }
        MouseState mouse = mouse_state();
        if (mouse.left && mouse.y >= 15 && mouse.y <= 31) {
            if (mouse.x >= 175 && mouse.x <= 279) return dos::CRITICAL_RETRY;
            if (mouse.x >= 280 && mouse.x <= 351) return dos::CRITICAL_ABORT;
        }
    }
}

}  // namespace

void install_critical_error_handler() { dos::set_critical_error_handler(critical_error_handler); }

int critical_error_handler(int, int, void*) {
    const Colours saved = save_colours();
    begin_menu_bar_row();  // the question covers the titles
    draw_text("Ein-/Ausgabefehler:  ");
    draw_label(0, "Wiederholen  ");
    draw_label(0, "Beenden    ");
    show_pointer();

    const int answer = wait_for_answer();

    label_colour = 15;
    hide_pointer();
    if (answer == dos::CRITICAL_ABORT) {
        gfx::set_text_position(2, 37);
        draw_label(0, "Beenden");
    } else {
        gfx::set_text_position(2, 24);
        draw_label(0, "Wiederholen");
    }
    show_pointer();
    wait_for_release();

    // The menu titles back over the question.
    restore_colours(saved);
    draw_menu_titles();
    restore_colours(saved);

    if (answer == dos::CRITICAL_ABORT) {
        gfx::close_graph();
        if (ems_in_use) ems_release();
    }
    return answer;
}
