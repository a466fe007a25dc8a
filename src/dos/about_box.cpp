#include "dos/about_box.h"

#include "platform/cp437.h"
#include "platform/graphics/graphics.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

// Lines 4-6 and 9-10 continue the line above them, indented by 16 blanks; none is longer than
// the 37 columns of the dialog's text window.
constexpr const char* ABOUT_LINES[10] = {
    "ZEP Version 6.0 vom 10.9.1994"_cp,
    ""_cp,
    "1994-2026       ZEP für Linux"_cp,
    "                Handbuch: HANDBUCH im"_cp,
    "                Programmverzeichnis"_cp,
    "                Quelltext: Repository"_cp,
    ""_cp,
    "Softwaredesign: ZEP-Projekt"_cp,
    "                Entwurf und Umsetzung"_cp,
    "                der Linux-Ausgabe"_cp,
};

constexpr int DIALOG_COLUMN = 19, DIALOG_ROW = 8, DIALOG_WIDTH = 40, DIALOG_HEIGHT = 15;
// The confirm button, centred near the bottom, relative to the dialog's origin.
constexpr int BUTTON_X = (DIALOG_WIDTH / 2) * 8 - 43, BUTTON_Y = 204;

}  // namespace

void show_about_box() {
    const std::int16_t saved_background = background_colour, saved_text = text_colour;
    background_colour = 3;
    text_colour = 15;
    open_dialog(DIALOG_COLUMN, DIALOG_ROW, DIALOG_WIDTH, "Produktinformation"_cp, DIALOG_HEIGHT);
    for (int n = 1; n <= 10; ++n) {
        gfx::set_text_position(n + 1, 1);
        draw_text(ABOUT_LINES[n - 1]);
    }
    gfx::set_colour(background_colour);
    draw_button(BUTTON_X, BUTTON_Y, BUTTON_OK, 0);
    show_pointer();

    for (bool closed = false; !closed;) {
        if (key_waiting()) {
            int key, extended;
            read_key_event(key, extended);
            closed = key == 13 || key == 27 || (key == 0 && extended == KEY_F10);
        }
        const MouseState m = mouse_state();
        const int x = m.x - 8 * DIALOG_COLUMN, y = m.y - 16 * DIALOG_ROW;
        if (!closed && m.left && x >= BUTTON_X && x <= BUTTON_X + 85 && y >= BUTTON_Y && y <= BUTTON_Y + 21)
            closed = true;
    }

    // Ends with the pointer shown again before the frame closes, so the main screen gets its
    // pointer back.
    press_dialog_button(BUTTON_X, BUTTON_Y, BUTTON_OK);
    close_dialog();
    background_colour = saved_background;
    text_colour = saved_text;
}
