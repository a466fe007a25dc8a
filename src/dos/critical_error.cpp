#include "dos/critical_error.h"

#include <cstdint>
#include <cstdio>

#include "ems/ems_buffer.h"
#include "platform/dos/dos.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

// The two answers on the bar row, in screen pixels: the labels "Wiederholen" and "Beenden".
constexpr modal::Button ANSWERS[] = {
    {175, 15, 279, 31, 0, 0, -1, dos::CRITICAL_RETRY},
    {280, 15, 351, 31, 0, 0, -1, dos::CRITICAL_ABORT},
};
constexpr modal::Key ANSWER_KEYS[] = {{'W', 0, 0}, {'B', 0, 1}};

// Keys and clicks until one of the two answers is given. Only the BIOS keyboard and the mouse
// driver may be used while DOS waits in the failing call.
int wait_for_answer() {
    modal::Dialog d{&bios_input, 0, 0, ANSWERS, 2, ANSWER_KEYS, 2};
    d.upper_case = true;
    d.escape = modal::ESC_IS_A_KEY;  // only W and B answer
    return modal::run(d);
}

// After "Beenden" with payments kept: the row names the rescue file until a key or a click, as
// the fatal box does, so that the user knows where the payments went.
void show_kept_block(const char* kept) {
    modal::KeepValues keep{text_colour, background_colour, hot_colour, label_colour};
    begin_menu_bar_row();
    char text[64];
    std::snprintf(text, sizeof text, "Ein-/Ausgabefehler:  Block gesichert in %s", kept);
    draw_text(text);
    show_pointer();
    wait_for_key_or_click();
}

}  // namespace

void install_critical_error_handler() { dos::set_critical_error_handler(critical_error_handler); }

int critical_error_handler(int, int, void*) {
    int answer;
    {
        modal::KeepValues keep{text_colour, background_colour, hot_colour, label_colour};
        begin_menu_bar_row();  // the question covers the titles
        draw_text("Ein-/Ausgabefehler:  ");
        draw_label(0, "Wiederholen  ");
        draw_label(0, "Beenden    ");
        show_pointer();

        answer = wait_for_answer();

        label_colour = 15;
        hide_pointer();
        if (answer == dos::CRITICAL_ABORT) {
            set_text_cell(2, 37);
            draw_label(0, "Beenden");
        } else {
            set_text_cell(2, 24);
            draw_label(0, "Wiederholen");
        }
        show_pointer();
        wait_for_release();
    }
    {
        // The menu titles back over the question, in the colours the failing call had.
        modal::KeepValues keep{text_colour, background_colour, hot_colour, label_colour};
        draw_menu_titles();
    }

    if (answer == dos::CRITICAL_ABORT) {
        // Unsaved payments go to the rescue file before the program ends.
        const char* kept = keep_unsaved_block();
        if (kept) show_kept_block(kept);
        paint::graphics_off();
        if (ems_in_use) ems_release();
        print_kept_block(kept);
    }
    return answer;
}
