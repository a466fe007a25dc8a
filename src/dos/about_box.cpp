#include "dos/about_box.h"

#include "platform/cp437.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

// Lines 4-6 and 9-10 continue the line above them, indented by 16 blanks; none is longer than
// the 37 columns of the dialog's text window. The years end with the release's.
constexpr const char* ABOUT_LINES[10] = {
    "ZEP Version 6.0 vom 10.9.1994"_cp,
    ""_cp,
    "1994-" ZEP_RELEASE_YEAR "       ZEP für Linux"_cp,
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

constexpr modal::Button OK_BUTTON[] = {picture_button(BUTTON_X, BUTTON_Y, BUTTON_OK, 1)};
constexpr modal::Key KEYS[] = {{KEY_ENTER, 0, 0}, {0, KEY_F10, 0}};

}  // namespace

void show_about_box() {
    KeepColours keep;
    background_colour = 3;
    text_colour = 15;
    open_dialog(DIALOG_COLUMN, DIALOG_ROW, DIALOG_WIDTH, "Produktinformation"_cp, DIALOG_HEIGHT);
    for (int n = 1; n <= 10; ++n) text_at(n + 1, 1, ABOUT_LINES[n - 1]);
    draw_dialog_button(BUTTON_X, BUTTON_Y, BUTTON_OK);
    show_pointer();

    // The pressed look ends with the pointer shown again before the frame closes, so the main
    // screen gets its pointer back.
    modal::run(modal::Dialog{&dialog_input, 8 * DIALOG_COLUMN, 16 * DIALOG_ROW, OK_BUTTON, 1, KEYS, 2,
                             press_picture_button});
    close_dialog();
}
